#include "Scripts/UI/Commerce/PibboCommerceHubModal.Jastip.Evidence.h"
#include "Engine/Core/Crypto.h"
#include "Engine/Core/DateTime.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Render/Bitmap.h"
#include "Engine/Render/Texture.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/Folders.h"
#include "Scripts/Device/MobileCameraService.h"
#include "Scripts/Location/GPSLocationService.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.State.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

#include <filesystem>

// The proof cameras of a live personal-shopper order and the buyer's receipt photo.
namespace ZuviQuest::UI
{
namespace
{
constexpr Color CeilingInk{0.1f, 0.44f, 0.42f, 1};
constexpr int CameraSortingOrder = 167;
constexpr int MinReadyFrameWidth = 64;
constexpr float WatchIntervalSeconds = 0.2f;
constexpr int ParcelMaxSide = 1280;
constexpr int ParcelJpegQuality = 70;
constexpr int LiveJpegQuality = 80;
constexpr auto ParcelFolder = "ParcelProof";
constexpr auto ReceiptFolder = "Receipts";
constexpr auto NoCameraPhoto = "nocam";
constexpr double KusdUnitsPerKusd = 1'000'000;
/// The prefilled receipt amount sits this far under the ceiling, and never under the floor.
constexpr std::int64_t PrefillBelowCeilingUnits = 500'000;
constexpr std::int64_t PrefillFloorUnits = 1'000'000;
constexpr Vec2 ParcelPreviewSize{1080, 1440};
constexpr Vec2 LivePreviewSize{1080, 1920};
constexpr float DockLift = 64;
constexpr float TopBarHeight = 144;
constexpr float TopBarGap = 104;

/// Writes the photo, making its folder; throws on failure so that the capture reports it.
void WriteFile(const std::filesystem::path& file, const std::string& bytes)
{
    if (!Files::Write(file.string(), bytes))
        throw std::runtime_error("could not write " + file.string());
}

/// The dock at the bottom of a camera overlay, as high as its content.
Node& MakeCameraDock(Node& overlay, std::string name, const CardOptions& options)
{
    Node& dock = Card(overlay, std::move(name), options,
                      Ui::Span({0.03f, 0}, {0.97f, 0}, {0, DockLift}, {0, DockLift}, Anchor::Bottom));
    Ui::MakeColumn(dock, {.spacing = options.spacing, .padding = options.padding, .fitHeight = true});
    return dock;
}
} // namespace

void PibboCommerceHubModal::EvidenceCameras::StartLoadReceiptPhoto(PibboCommerceEngine& engine,
                                                                   const std::string& orderId,
                                                                   const std::string& evidenceId)
{
    if (_state.LoadingReceiptPhoto || orderId.empty() || evidenceId.empty())
        return;
    _state.LoadingReceiptPhoto = true;
    engine.FetchLiveReceiptPhoto(
        orderId, evidenceId,
        _hub.Guarded([this, evidenceId](bool ok, const std::string& bytes, const std::string& message) {
            _state.LoadingReceiptPhoto = false;
            // A failed load is remembered too, so that the card offers a retry instead of trying on every rebuild.
            _state.LoadedReceiptEvidenceId = evidenceId;
            std::optional<Bitmap> pixels = ok ? Bitmap::Decode(bytes) : std::nullopt;
            _state.LoadedReceiptTex = pixels ? Texture::Create(std::move(*pixels)) : nullptr;
            if (!pixels)
                _hub.LiveToast(false,
                               ok ? T("Receipt photo could not be read.", "Foto struk tidak terbaca.") : message);
            _hub.RebuildAll();
        }));
}

Node* PibboCommerceHubModal::EvidenceCameras::OpenCameraOverlayBase(std::string name, Vec2 previewSize,
                                                                    Vec2 previewAnchor, bool clipPreview)
{
    CloseLiveReceiptCameraOverlay();
    if (!_hub.HasScreen())
        return nullptr;
    Node& layer = Ui::Layer(_hub, std::move(name), CameraSortingOrder);
    layer.SetAsLastSibling();
    // A button without an action, so that no tap reaches the hub below.
    Node& overlay = Ui::Button(layer, "Scrim", {.color = CameraDark}).GetNode();
    _state.ReceiptCamera = layer;
    Node& holder = clipPreview
                       ? Ui::Image(overlay, "CamHolder", {.color = CameraDark, .hit = false, .clip = true}).GetNode()
                       : overlay;
    RawImage& preview = Ui::Picture(holder, "CamPreview", nullptr, Ui::At(previewAnchor, {}, previewSize));
    preview.SetColor(CameraDark);
    _receiptCamPreview = preview;
    return &overlay;
}

void PibboCommerceHubModal::EvidenceCameras::OpenLiveEvidenceCameraOverlay(const OrderPtr& order,
                                                                           JastipCameraPurpose purpose)
{
    if (!order)
        return;
    Node* overlay = OpenCameraOverlayBase("LiveReceiptCameraScrim", LivePreviewSize, Anchor::Center, true);
    if (!overlay)
        return;
    _camPurpose = purpose;

    Node& bar = Ui::Box(*overlay, "TopBar", Ui::TopBand(TopBarHeight, TopBarGap));
    Button& back = PlushButton(bar, "BackBtn", {}, CoralPop, {.radius = 28, .outline = 3.2f, .lip = -5},
                               Ui::At(Anchor::Left, {96, 0}, {TouchMin, TouchMin}));
    MakeStretchText(back, "<", 48, HeadingFont(), Color::White, Align::Center);
    OnClick(back, [this] {
        PibboSfx::PlayTap();
        CloseLiveReceiptCameraOverlay();
    });
    const std::string title = purpose == JastipCameraPurpose::Receipt ? T("Live Receipt Proof", "Foto Struk Live")
                              : purpose == JastipCameraPurpose::Dropoff
                                  ? T("Live Drop-off Proof", "Foto Bukti Antar")
                                  : T("Dispute Evidence Photo", "Foto Bukti Sengketa");
    UiLabel& hdr = MakeAnchoredText(bar, "Hdr", title, 44, HeadingFont(), Color::White, Anchor::Center, {640, 72});
    AddOutline(hdr, NavyInk, 2.5f);

    Node& dock =
        MakeCameraDock(*overlay, "ReceiptDock",
                       {.color = CreamCard, .radius = 40, .outline = 4.5f, .spacing = 24, .padding = {28, 28, 24, 28}});
    const std::string tag = LiveGpsTag();
    if (purpose == JastipCameraPurpose::Receipt)
    {
        const std::int64_t ceiling = order->ItemCeilingKusdUnits;
        _hub.MakeBlockText(dock, "CeilInfo",
                           T("Max Ceiling: ", "Batas Maks: ") + PibboCommerceEngine::FormatKusd(ceiling), 36,
                           HeadingFont(), CeilingInk, 56, Align::Center);
        std::string amount = _state.LiveReceiptAmount;
        if (Text::Trim(amount).empty())
            amount = FormatNumber(static_cast<double>(std::max(PrefillFloorUnits, ceiling - PrefillBelowCeilingUnits)) /
                                      KusdUnitsPerKusd,
                                  "F2");
        InputField& input =
            _hub.MakeTallInput(dock, "ActualReceiptInput", amount,
                               T("Enter receipt total (KUSD)...", "Nominal struk asli (KUSD)..."), TouchMin, true);
        input.SetKind(InputKind::Decimal);
        _receiptAmountInput = input;
    }
    else
    {
        _hub.MakeBlockText(
            dock, "PurposeInfo",
            purpose == JastipCameraPurpose::Dropoff
                ? T("Capture parcel at drop-off point (GPS tagged).", "Foto paket di titik antar (dengan GPS).")
                : T("Capture clear evidence of item or damage.", "Foto bukti barang atau kerusakan secara jelas."),
            36, HeadingFont(), NavyInk, 64, Align::Center);
    }
    _receiptCamStatus =
        _hub.MakeBlockText(dock, "Status", T("Camera initializing...  •  ", "Menyiapkan kamera...  •  ") + tag, 36,
                           BodyFont(), SlateInk, 88, Align::Center);
    const std::string capture =
        purpose == JastipCameraPurpose::Receipt   ? T("Capture & Verify Receipt", "Foto & Verifikasi Struk")
        : purpose == JastipCameraPurpose::Dropoff ? T("Capture & Mark Delivered", "Foto & Tandai Terkirim")
                                                  : T("Capture Dispute Proof", "Ambil Foto Bukti");
    Button& shoot = _hub.MakeFlexBtn(
        dock, "CaptureReceiptBtn", capture, MintAccent, NavyInk, CtaFontSize, TouchMin,
        [this, order, tag] { CaptureAndUploadLiveEvidence(order, tag); }, CtaPlush);
    shoot.SetInteractable(false);
    _receiptCapBtn = shoot;

    Device::MobileCameraService* camera = Device::MobileCameraService::Instance();
    if (!camera)
    {
        ShowCameraStatus(T("Camera service unavailable.", "Layanan kamera tidak tersedia."), CoralPop);
        return;
    }
    camera->StartCamera(_receiptCamPreview.Get());
    _receiptCamWatchRoutine = _hub.Start(WatchReceiptCameraReady(tag));
}

void PibboCommerceHubModal::EvidenceCameras::OpenLiveReceiptCameraOverlay(const OrderPtr& ord)
{
    OpenLiveEvidenceCameraOverlay(ord, JastipCameraPurpose::Receipt);
}

void PibboCommerceHubModal::EvidenceCameras::CloseLiveReceiptCameraOverlay()
{
    _receiptCamWatchRoutine.Stop();
    Device::MobileCameraService* camera = Device::MobileCameraService::Instance();
    if (camera && camera->IsCameraActive() && _state.ReceiptCamera.IsAlive())
        camera->StopCamera();
    if (Node* overlay = _state.ReceiptCamera.Get())
        overlay->Destroy();
    _state.ReceiptCamera = nullptr;
    _receiptCamPreview = nullptr;
    _receiptAmountInput = nullptr;
    _receiptCamStatus = nullptr;
    _receiptCapBtn = nullptr;
}

void PibboCommerceHubModal::EvidenceCameras::OpenParcelProofCamera(const OrderPtr& ord, bool pickup)
{
    if (!ord)
        return;
    Node* overlay = OpenCameraOverlayBase("ParcelProofCameraScrim", ParcelPreviewSize, {0.5f, 0.55f}, false);
    if (!overlay)
        return;
    Node& dock = MakeCameraDock(*overlay, "ProofDock",
                                {.color = CreamCard,
                                 .radius = 30,
                                 .outline = 2.8f,
                                 .outlineColor = NavyInk,
                                 .spacing = 24,
                                 .padding = {32, 32, 28, 32}});
    _hub.MakeBlockText(dock, "Title",
                       pickup ? T("Pickup photo", "Foto paket (ambil)") : T("Drop-off photo", "Foto paket (antar)"), 40,
                       HeadingFont(), NavyInk, 52, Align::Center);
    _receiptCamStatus = _hub.MakeBlockText(
        dock, "Guide",
        T("Photo the parcel only, no faces. Camera only.", "Foto paketnya saja, jangan wajah orang. Hanya kamera."), 36,
        BodyFont(), SlateInk, 104, Align::Center);
    Node& buttons = MakeHRow(dock, "Buttons", TouchMin, 24, true);
    _hub.MakeFlexBtn(
        buttons, "ProofBack", T("Back", "Kembali"), SoftRowBg, NavyInk, 38, TouchMin,
        [this] {
            PibboSfx::PlayTap();
            CloseLiveReceiptCameraOverlay();
        },
        QuietPlush);
    _hub.MakeFlexBtn(
        buttons, "ProofShoot", T("Take Photo", "Ambil Foto"), MintAccent, NavyInk, CtaFontSize, TouchMin,
        [this, ord, pickup] { CaptureParcelProof(ord, pickup); }, CtaPlush);

    if (Device::MobileCameraService* camera = Device::MobileCameraService::Instance())
    {
        camera->StartCamera(_receiptCamPreview.Get());
        _receiptCamWatchRoutine = _hub.Start(WatchReceiptCameraReady({}));
    }
}

Routine<> PibboCommerceHubModal::EvidenceCameras::WatchReceiptCameraReady(std::string gpsTag)
{
    while (_state.ReceiptCamera.IsAlive())
    {
        if (IsCameraReady())
        {
            if (_receiptCamPreview.IsAlive())
                _receiptCamPreview->SetColor(Color::White);
            if (_receiptCapBtn.IsAlive())
                _receiptCapBtn->SetInteractable(true);
            if (!gpsTag.empty())
                ShowCameraStatus(T("Live Camera Ready  •  ", "Kamera Live Siap  •  ") + gpsTag, OkInk);
            co_return;
        }
        co_await RealSeconds(WatchIntervalSeconds);
    }
}

bool PibboCommerceHubModal::EvidenceCameras::IsCameraReady()
{
    const Device::MobileCameraService* camera = Device::MobileCameraService::Instance();
    return camera && camera->IsReady() && camera->ActiveTexture() &&
           camera->ActiveTexture()->Width() >= MinReadyFrameWidth;
}

Bitmap PibboCommerceHubModal::EvidenceCameras::CaptureUprightFrame()
{
    const Device::MobileCameraService* camera = Device::MobileCameraService::Instance();
    const Platform::CameraFeed* feed = camera ? camera->ActiveTexture() : nullptr;
    if (!feed)
        throw std::runtime_error("no camera frame");
    const std::vector<Color32> pixels = feed->ReadPixels();
    return Device::MobileCameraService::OrientFrame(pixels, feed->Width(), feed->Height(), feed->RotationAngle(),
                                                    feed->IsVerticallyMirrored());
}

std::string PibboCommerceHubModal::EvidenceCameras::LiveGpsTag()
{
    const std::string time = Format("{0:HH:mm}", DateTime::FromUnixSeconds(Now()));
    const GPSLocationService* gps = GPSLocationService::Instance();
    if (gps && gps->HasRealFix())
        return Format("GPS ±{0:F0}m • {1} UTC", gps->CurrentAccuracy(), time);
    return "LIVE CAM • " + time + " UTC";
}

Bitmap PibboCommerceHubModal::DownscaleTo(Bitmap source, int maxSide)
{
    const int longer = std::max(source.Width(), source.Height());
    if (longer <= maxSide)
        return source;
    const double scale = static_cast<double>(maxSide) / longer;
    const int width = std::max(1, RoundToInt(source.Width() * scale));
    const int height = std::max(1, RoundToInt(source.Height() * scale));
    return source.Scaled(width, height);
}

std::string PibboCommerceHubModal::ComputeSha256Hex(std::string_view data)
{
    return Sha256Hex(data);
}

std::string PibboCommerceHubModal::FileSafeOrderId(const std::string& orderId)
{
    // The id carries characters of the server's id, which may hold "/" or "..".
    std::string safe = orderId;
    for (char& c : safe)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-')
            c = '_';
    return safe;
}

void PibboCommerceHubModal::EvidenceCameras::ShowCameraStatus(const std::string& text, Color color)
{
    if (!_receiptCamStatus.IsAlive())
        return;
    _receiptCamStatus->SetText(text);
    _receiptCamStatus->SetColor(color);
}

void PibboCommerceHubModal::EvidenceCameras::CaptureParcelProof(const OrderPtr& order, bool pickup)
{
    PibboSfx::PlayTap();
    std::string path = NoCameraPhoto;
    if (IsCameraReady())
    {
        try
        {
            const Bitmap picture = DownscaleTo(CaptureUprightFrame(), ParcelMaxSide);
            const std::filesystem::path file =
                std::filesystem::path(Folders::Data(ParcelFolder)) /
                (FileSafeOrderId(order->OrderId) + (pickup ? "_pickup" : "_dropoff") + ".jpg");
            WriteFile(file, picture.EncodeJpeg(ParcelJpegQuality));
            path = file.string();
        }
        catch (const std::exception& e)
        {
            Log::Warning("[PibboSend] Parcel photo failed: {}", e.what());
            ShowCameraStatus(T("Photo failed, try again.", "Foto gagal, coba lagi."), CoralPop);
            return;
        }
    }
    std::string message;
    PibboCommerceEngine* engine = PibboCommerceEngine::Instance();
    if (!engine || !engine->RecordParcelProof(pickup, path, message))
    {
        ShowCameraStatus(T("Photo not accepted at this step.", "Foto tidak diterima di tahap ini."), CoralPop);
        return;
    }
    CloseLiveReceiptCameraOverlay();
    _hub.SetToast(message, false);
}

void PibboCommerceHubModal::EvidenceCameras::CaptureAndUploadLiveEvidence(const OrderPtr& order,
                                                                          const std::string& gpsTag)
{
    if (!order)
        return;
    const JastipCameraPurpose purpose = _camPurpose;
    std::int64_t actualUnits = 0;
    if (purpose == JastipCameraPurpose::Receipt)
    {
        const std::string typed = _receiptAmountInput.IsAlive() ? _receiptAmountInput->Text() : std::string();
        const std::optional<double> kusd = ParseDouble(Text::Replace(Text::Trim(typed), ",", "."));
        if (!kusd || !(*kusd > 0) || *kusd * KusdUnitsPerKusd >= 9.2e18)
        {
            PibboSfx::PlayError();
            ShowCameraStatus(T("Enter a valid receipt KUSD amount!", "Masukkan nominal KUSD yang valid!"), CoralPop);
            return;
        }
        actualUnits = RoundToInt64(*kusd * KusdUnitsPerKusd);
    }
    const std::string notReady = T("Camera initializing... Please wait for live preview.",
                                   "Kamera sedang disiapkan... Tunggu pratinjau kamera aktif.");
    if (!IsCameraReady())
    {
        PibboSfx::PlayError();
        ShowCameraStatus(notReady, CoralPop);
        return;
    }
    std::string jpeg;
    try
    {
        jpeg = CaptureUprightFrame().EncodeJpeg(LiveJpegQuality);
        if (jpeg.empty())
            throw std::runtime_error("empty JPEG");
        if (purpose == JastipCameraPurpose::Receipt)
        {
            const std::string name = Format("Receipt_{0}_{1:yyyyMMdd_HHmmss}.jpg", FileSafeOrderId(order->OrderId),
                                            DateTime::FromUnixSeconds(Now()));
            const std::filesystem::path file = std::filesystem::path(Folders::Data(ReceiptFolder)) / name;
            WriteFile(file, jpeg);
            if (PibboCommerceEngine* owner = PibboCommerceEngine::Instance())
                owner->NoteReceiptPhoto(file.string());
        }
    }
    catch (const std::exception& e)
    {
        Log::Warning("[PibboJastip] Live camera capture failed: {}", e.what());
        PibboSfx::PlayError();
        ShowCameraStatus(notReady, CoralPop);
        return;
    }
    std::string digest = ComputeSha256Hex(jpeg);

    PibboCommerceEngine* engine = PibboCommerceEngine::Instance();
    const bool live = order->ServiceType == PibboServiceType::Jastip && !order->ServerOrderId.empty() && engine &&
                      engine->JastipBackendLive();
    if (live)
    {
        UploadLiveEvidence(order, std::move(jpeg), std::move(digest), actualUnits, gpsTag);
        return;
    }
    // A drop-off or dispute photo of an order that is not live has nothing to prove; only a demonstration receipt is
    // checked here.
    std::string message;
    if (purpose == JastipCameraPurpose::Receipt && engine &&
        engine->SubmitLiveReceiptProofKusd(actualUnits, gpsTag, message))
    {
        CloseLiveReceiptCameraOverlay();
        _hub.SetToast(message, false);
        return;
    }
    PibboSfx::PlayError();
    ShowCameraStatus(T("REJECTED! Exceeds ceiling (", "DITOLAK! Melebihi batas (") +
                         PibboCommerceEngine::FormatKusd(order->ItemCeilingKusdUnits) + ").",
                     CoralPop);
}

void PibboCommerceHubModal::EvidenceCameras::UploadLiveEvidence(const OrderPtr& order, std::string jpeg,
                                                                std::string digest, std::int64_t actualUnits,
                                                                const std::string& gpsTag)
{
    const JastipCameraPurpose purpose = _camPurpose;
    std::optional<double> lat, lon, accuracy;
    if (const GPSLocationService* gps = GPSLocationService::Instance(); gps && gps->HasRealFix())
    {
        lat = gps->CurrentLatitude();
        lon = gps->CurrentLongitude();
        accuracy = gps->CurrentAccuracy();
    }
    const std::string kind = purpose == JastipCameraPurpose::Receipt   ? "receipt"
                             : purpose == JastipCameraPurpose::Dropoff ? "dropoff"
                                                                       : "dispute";
    const std::string note = purpose == JastipCameraPurpose::Receipt ? _state.LiveReceiptNote : gpsTag;
    ShowCameraStatus(T("Uploading photo evidence...", "Mengunggah bukti foto..."), NavyInk);
    if (_receiptCapBtn.IsAlive())
        _receiptCapBtn->SetInteractable(false);
    _hub.SetLoading(T("Uploading evidence...", "Mengunggah bukti..."));
    const std::string serverId = order->ServerOrderId;
    PibboCommerceEngine::Instance()->UploadLiveJastipEvidence(
        serverId, kind, std::move(jpeg), lat, lon, accuracy, note,
        _hub.Guarded([this, purpose, serverId, digest, actualUnits, lat, lon](
                         bool ok, const std::optional<Network::JastipEvidenceDto>& evidence, const std::string& error) {
            if (!ok || !evidence || evidence->Id.empty())
            {
                const std::string message = error.empty() ? T("Evidence upload failed.", "Unggah bukti gagal.") : error;
                FinishLiveEvidenceAction(false, message);
                return;
            }
            const std::string hash = evidence->Sha256.empty() ? digest : evidence->Sha256;
            PibboCommerceEngine* engine = PibboCommerceEngine::Instance();
            if (purpose == JastipCameraPurpose::Dispute)
            {
                _state.DisputeEvidenceId = evidence->Id;
                _state.DisputeEvidenceHash = hash;
                CloseLiveReceiptCameraOverlay();
                _hub.RebuildAll();
                _hub.LiveToast(true, T("Dispute evidence photo attached!", "Foto bukti sengketa dilampirkan!"));
                return;
            }
            if (!engine)
                return;
            auto done = _hub.Guarded(
                [this](bool actionOk, const std::string& message) { FinishLiveEvidenceAction(actionOk, message); });
            if (purpose == JastipCameraPurpose::Receipt)
                engine->SubmitLiveJastipReceiptWithEvidence(serverId, actualUnits, _state.LiveReceiptNote, hash,
                                                            evidence->Id, std::move(done));
            else
                engine->MarkLiveJastipDeliveredWithEvidence(serverId, hash, evidence->Id, lat, lon, std::move(done));
        }));
}

void PibboCommerceHubModal::EvidenceCameras::FinishLiveEvidenceAction(bool ok, const std::string& message)
{
    if (ok)
        CloseLiveReceiptCameraOverlay();
    else
    {
        if (_receiptCapBtn.IsAlive())
            _receiptCapBtn->SetInteractable(true);
        ShowCameraStatus(message, CoralPop);
    }
    _hub.LiveToast(ok, message);
}
} // namespace ZuviQuest::UI
