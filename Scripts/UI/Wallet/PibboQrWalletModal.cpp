/*
 * Runs one modal with three contents: a sheet that shows a QR code, a full-screen camera scanner,
 * and a confirmation sheet for what was scanned. Each content begins by clearing the root, so the
 * cached widget pointers hold just for the content on screen and are tested before later use. A
 * text from the camera or the clipboard goes through HandleDecodedQr, is parsed into a route, and
 * ends at the caller's handler or at the confirmation sheet, whose buttons pay, add a friend or
 * move the active order. The camera belongs to the scanner: clearing the root, closing and
 * destroying the modal all stop it.
 */
#include "Scripts/UI/Wallet/PibboQrWalletModal.h"

#include "Engine/Core/Text.h"
#include "Engine/Input/Input.h"
#include "Engine/Ui/InputField.h"
#include "Engine/Ui/RawImage.h"
#include "Engine/Ui/ScrollView.h"
#include "Engine/Ui/UiLabel.h"
#include "Scripts/Core/Commerce/PibboCommerceEngine.h"
#include "Scripts/Core/Commerce/PibboRideLive.h"
#include "Scripts/Core/PibboFriendsStore.h"
#include "Scripts/Device/MobileCameraService.h"
#include "Scripts/Device/NativeShare.h"
#include "Scripts/Device/PibboQrService.h"
#include "Scripts/Network/KorvaneWalletClient.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Scripts/UI/Menu/PibboMainMenuAndQuickHud.h"
#include "Scripts/UI/Toolkit/PibboThemeSystem.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
namespace
{
// The wait before each look at the camera, so at most five frames a second are read. Reading and
// decoding run inside the coroutine and add their own time to this.
constexpr float ScanIntervalSeconds = 0.2f;
constexpr int QrPixels = 512;
constexpr int QrQuietModules = 3;
// Both sides must reach this: a 640x48 frame is skipped, a 64x64 one is decoded.
constexpr int MinScanFrameSide = 64;
constexpr int RawTextShownCharacters = 42;
constexpr int AmountCharacterLimit = 24;

constexpr float CardWidth = 980;
// Goes both to the scrim's colour and to AnimateIn, as does the confirm value below, so that the
// two agree on the alpha.
constexpr float ShowScrimAlpha = 0.62f;
constexpr float ConfirmScrimAlpha = 0.66f;
constexpr Color ScrimColor{0.05f, 0.1f, 0.2f, 1};
constexpr Color AmountToggleFill{0.92f, 0.98f, 0.95f, 1};

/// The root's height, or a phone's when the root has not been laid out yet.
float RootHeight(const Node& root)
{
    // The cast is there because UiRect::Of wants a mutable node; the height is just read.
    const float height = UiRect::Of(const_cast<Node&>(root)).Height();
    return height > 100 ? height : 2340;
}

// Gives the screen's buttons one look: radius and bold are overwritten whatever the caller asks,
// and the font size is raised to MinFontSize if it is smaller.
Button& QrButton(Ui::NodeArg parent, std::string name, std::string label, Color fill, const ButtonOptions& options = {},
                 const Ui::Slot& slot = {})
{
    ButtonOptions styled = options;
    styled.radius = 26;
    styled.bold = true;
    styled.fontSize = std::max(options.fontSize, MinFontSize);
    // Equality with a default-built ButtonOptions stands for "not set". A caller that passes
    // exactly the default outline therefore gets 3 as well; other values are kept.
    if (options.outline == ButtonOptions{}.outline)
        styled.outline = 3;
    return PlushButton(parent, std::move(name), std::move(label), fill, styled, slot);
}

// The sprite of the player's current character, or the one loaded from the fallback path when
// there is none.
SpritePtr PortraitOr(std::string_view fallback)
{
    if (SpritePtr portrait = PibboThemeSystem::GetCurrentCharacterAvatarSpriteStatic())
        return portrait;
    return PibboAssets::LoadSprite(fallback);
}

// Unknown shares the final return with values outside the enum. Without a default label the
// compiler can still warn when a new kind is added but not titled here.
std::string TitleOf(QrRouteKind kind)
{
    switch (kind)
    {
    case QrRouteKind::Pay: return T("Confirm Payment", "Konfirmasi Bayar");
    case QrRouteKind::Friend: return T("Explorer Found", "Explorer Ditemukan");
    case QrRouteKind::RidePickup: return T("PibboRide Pickup", "Jemput PibboRide");
    case QrRouteKind::JastipHandover: return T("Jastip Handover", "Serah Terima Jastip");
    case QrRouteKind::Unknown: break;
    }
    return T("QR Scanned", "QR Terbaca");
}

// Text of exactly 42 characters stays whole; 43 characters become the first 42 plus three dots.
std::string CutRawText(const std::string& raw)
{
    return Text::Length(raw) > RawTextShownCharacters ? Text::Left(raw, RawTextShownCharacters) + "..." : raw;
}

// Goes to the map HUD and not to the sheet's own message line, because the callers close this
// screen around the call and the line would vanish with it. SetToast is the one for messages
// inside the sheet.
void Toast(const std::string& message)
{
    MapHudPanels::Notify(message);
}

// A frozen dispute counts as over here although the order did not complete. ConfirmHandshake asks
// this for ride pickups alone.
bool IsOver(PibboEscrowStage stage)
{
    return stage == PibboEscrowStage::Completed || stage == PibboEscrowStage::DisputeFrozen;
}
} // namespace

// Opening and closing

void PibboQrWalletModal::Open(QrMode mode, std::string overridePayload, std::string overrideTitle,
                              Scanned onCustomScanned)
{
    // When no screen comes back the request is dropped, and the scan callback is not called.
    PibboQrWalletModal* screen = Modal::Open();
    if (!screen)
        return;
    screen->_mode = mode;
    screen->_overridePayload = std::move(overridePayload);
    screen->_overrideTitle = std::move(overrideTitle);
    screen->_onCustomScanned = std::move(onCustomScanned);
    // Must come last: the builders read the mode, payload and title stored above.
    screen->BuildCurrentMode();
}

// A non-empty payload replaces the wallet's payment code and also removes the tabs and the amount
// request. An empty one shows the linked address.
void PibboQrWalletModal::ShowMyQr(std::string overridePayload, std::string overrideTitle)
{
    Open(QrMode::ShowQr, std::move(overridePayload), std::move(overrideTitle));
}

// With a handler, the parsed route goes to it instead of to the confirmation sheet. It gets
// Unknown routes too, so it has to check the kind.
void PibboQrWalletModal::ShowScanner(Scanned onCustomScanned)
{
    Open(QrMode::ScanQr, {}, {}, std::move(onCustomScanned));
}

void PibboQrWalletModal::OnClosing()
{
    // Stops at the start of closing, so the camera does not stay on while a closing animation
    // plays.
    StopCameraScan();
    // The scanner has no card to animate, so it goes at once.
    if (!_cardRt)
        GetNode().Destroy();
}

void PibboQrWalletModal::OnModalDestroyed()
{
    // Covers a destruction that did not pass through OnClosing. After a normal close the ownership
    // flag is already down and the camera is not told to stop a second time.
    StopCameraScan();
    _qrTex.reset();
}

// Rebuilds from nothing. What must survive a rebuild, such as the amount, the token and the
// expanded state, therefore lives in fields and not in widgets.
void PibboQrWalletModal::BuildCurrentMode()
{
    ClearRootChildren();
    if (_mode == QrMode::ScanQr)
        BuildScanQrFullscreen();
    else
        BuildShowQrSheet();
}

void PibboQrWalletModal::ClearRootChildren()
{
    // Comes first because the decode loop and the camera work with the preview and status label
    // that are about to go.
    StopCameraScan();
    // The scanner leaves this null, which is how OnClosing knows that there is no card to animate.
    _cardRt = nullptr;
    _scrimImg = nullptr;
    _qrRawImage = nullptr;
    _qrTex.reset();
    _qrCaptionText = nullptr;
    _toastText = nullptr;
    _camPreview = nullptr;
    _scanStatusText = nullptr;
    const auto children = GetNode().Children();
    // DestroyNow, so that the old content is gone before the next builder adds its own. The button
    // whose handler asked for the rebuild goes too, so such handlers must not touch their captures
    // afterwards.
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        (*child)->DestroyNow();
}

// Leaves the pending scan handler in place: a scanner opened with one still reports to it after a
// visit to My QR and back.
void PibboQrWalletModal::SwitchMode(QrMode mode)
{
    _mode = mode;
    BuildCurrentMode();
}

// The sheets

Node& PibboQrWalletModal::BuildSheetCard(float heightShare, float minHeight, float maxHeight, float scrimAlpha,
                                         std::string title)
{
    AddScrim({ScrimColor.R, ScrimColor.G, ScrimColor.B, scrimAlpha});
    // With the unlaid-out height of 2340, the QR sheet's share of 0.84 gives 1965.6 and is cut to
    // its maximum of 1780; a root of 1600 gives 1344, which lies within 1180 to 1780. The minimum
    // must not exceed the maximum, or std::clamp is undefined.
    const float height = std::clamp(heightShare * RootHeight(GetNode()), minHeight, maxHeight);
    Node& card = AddCard("QrCard", Ui::Centered({CardWidth, height}));

    Node& header = Ui::Row(card, "Header", {.spacing = 24, .align = Align::Left, .expandHeight = false},
                           Ui::Floating(Ui::TopBand(MinTouchSize, 24, 28, 28)));
    Ui::Icon(header, "Badge", PortraitOr("PibboGo/Icon_Coin"), {.width = 84, .height = 84});
    Ui::Label(header, "Title", std::move(title), SingleLine(Bold(HeadingStyle(44, NavyInk, Align::Left))),
              {.height = MinTouchSize, .flexibleWidth = 1});
    OnTap(QrButton(header, "Close", "X", CoralPop, {.textColor = Color::White, .fontSize = 42, .outline = 3.2f},
                   {.width = MinTouchSize, .height = MinTouchSize, .flexibleWidth = 0}),
          CloseActive);
    return card;
}

// The large insets keep the scrolling body clear of the floating header and footer, which take no
// part in its layout. They are plain numbers, so a change to MinTouchSize or to the bands needs a
// matching change here.
Node& PibboQrWalletModal::CreateCardScrollContent(Node& card)
{
    // A little room at the sides keeps the outlines of full-width buttons clear of the clip.
    return Ui::Scroll(card, "Body", {.spacing = 24, .padding = {6, 6, 4, 16}, .sensitivity = 36},
                      Ui::Fill({28, 28, 192, 196}))
        .Content();
}

void PibboQrWalletModal::BuildShowQrSheet()
{
    const KorvaneWalletClient* wallet = KorvaneWalletClient::Instance();
    // A snapshot taken at each build. A wallet that connects while the sheet is up shows after the
    // next rebuild; an address without a connected session counts as none.
    _linkedAddress = wallet && wallet->IsConnected() ? wallet->ConnectedAddress() : std::string();
    const bool handedOver = !_overridePayload.empty();

    Node& card = BuildSheetCard(0.84f, 1180, 1780, ShowScrimAlpha,
                                Text::OrIfEmpty(_overrideTitle, T("My QR Code", "Kode QR Saya")));
    Node& list = CreateCardScrollContent(card);

    // A payload from the caller is meant to be shown and nothing else, so there are no tabs to
    // leave for the scanner. The QR tab has no handler because it is the current one.
    if (!handedOver)
    {
        Node& tabs = ButtonRow(list, "Tabs");
        QrButton(tabs, "QrTab", T("QR Code", "Kode QR"), MintAccent);
        OnTap(QrButton(tabs, "ScanTab", T("Scan QR", "Pindai QR"), SoftRowBg, {.outline = 2.8f, .lip = -4}),
              [this] { SwitchMode(QrMode::ScanQr); });
    }

    Node& block = Ui::Box(list, "QrBlock", {.height = 492});
    UiImage& pad = Panel(block, "QrPad", {.color = Color::White, .radius = 30, .outline = 3.5f, .hit = false},
                         Ui::Centered({484, 484}));
    // Starts without a texture; RefreshQrTexture fills it at the end of the build.
    _qrRawImage = Ui::Picture(pad, "Qr", nullptr, Ui::Centered({420, 420}));

    std::string caption = handedOver ? T("Show this QR to confirm handshake", "Tunjukkan QR ini untuk konfirmasi")
                          : _linkedAddress.empty()
                              ? T("Connect wallet to receive payments", "Hubungkan dompet untuk terima pembayaran")
                              : PibboQrService::ShortAddress(_linkedAddress);
    _qrCaptionText =
        Ui::Label(list, "Caption", std::move(caption), Bold(HeadingStyle(36, NavyInk, Align::Center)), {.height = 90});

    // Without a linked address the payload is the placeholder, which could carry no amount.
    if (!handedOver && !_linkedAddress.empty())
        BuildAmountRequest(list);

    _toastText = Ui::Label(list, "Message", "", Bold(BodyStyle(36, JadeInk, Align::Center)), {.height = 56});

    Node& footer = Ui::Row(card, "Footer", {.spacing = 24, .expandHeight = true},
                           Ui::Floating(Ui::BottomBand(MinTouchSize, 28, 28, 28)));
    OnClick(QrButton(footer, "Copy", T("Copy", "Salin"), SoftRowBg), [this] {
        // Resolved at the click and not captured during the build, since typing an amount changes
        // the payload without rebuilding the sheet.
        Input::Get().SetClipboard(ResolveActiveQrPayload());
        PibboSfx::PlayCoin();
        SetToast(T("Copied!", "Disalin!"));
    });
    OnTap(QrButton(footer, "Share", T("Share", "Bagikan"), SkyPrimary),
          [this] { NativeShare::Share(ResolveActiveQrPayload(), T("PibboGo QR", "QR PibboGo"), "Share PibboGo"); });

    // Needs the picture and the caption to exist, as it fills the one and may rewrite the other.
    // After a rebuild this is also what brings a typed amount back into the caption.
    RefreshQrTexture();
    AnimateIn(ShowScrimAlpha);
}

// The toggle and the token button rebuild the whole sheet, whereas typing just refreshes the code,
// so the input field is not destroyed under the player's fingers.
void PibboQrWalletModal::BuildAmountRequest(Node& list)
{
    OnTap(QrButton(list, "AmountToggle",
                   _amountExpanded ? T("Hide Amount ^", "Tutup Nominal ^") : T("+ Request Amount", "+ Isi Nominal"),
                   AmountToggleFill, {.outline = 2.8f, .lip = -4}),
          [this] {
              // Folding the row away does not clear the amount: the code and the caption keep
              // carrying it.
              _amountExpanded = !_amountExpanded;
              BuildCurrentMode();
          });
    if (!_amountExpanded)
        return;

    Node& row = ButtonRow(list, "AmountRow");
    InputField& input = TextField(row, "AmountInput",
                                  {.text = _reqAmount,
                                   .placeholder = T("Amount (e.g. 2.50)", "Nominal (mis. 2.50)"),
                                   .color = SoftRowBg,
                                   .radius = 22,
                                   .outline = 2.8f,
                                   .kind = InputKind::Decimal,
                                   .limit = AmountCharacterLimit},
                                  {.minHeight = MinTouchSize, .flexibleWidth = 1});
    // Runs at each edit. Typing " 2.50 " stores "2.50"; clearing the field stores an empty string,
    // and the caption falls back to the bare address.
    input.OnValueChanged.Subscribe(this, [this](const std::string& text) {
        _reqAmount = Text::Trim(text);
        RefreshQrTexture();
    });
    OnTap(QrButton(row, "Token", _reqToken, _reqToken == "KVN" ? SunnyGold : MintAccent, {},
                   {.width = 180, .height = MinTouchSize, .flexibleWidth = 0}),
          [this] {
              // Swaps between two tokens; whatever is not KVN becomes KVN. The rebuild is needed
              // because the button's label and colour were set when it was made, and the input
              // takes its text back from _reqAmount.
              _reqToken = _reqToken == "KVN" ? "KUSD" : "KVN";
              BuildCurrentMode();
          });
}

// The one source for the picture, Copy and Share, so the three cannot disagree. The caller's
// payload wins, then comes the placeholder for a missing wallet, then the payment URI with the
// current amount and token.
std::string PibboQrWalletModal::ResolveActiveQrPayload() const
{
    if (!_overridePayload.empty())
        return _overridePayload;
    if (_linkedAddress.empty())
        return PibboQrService::PlaceholderPayload;
    return PibboQrService::BuildPaymentUri(_linkedAddress, _reqAmount, _reqToken);
}

void PibboQrWalletModal::RefreshQrTexture()
{
    if (!_qrRawImage)
        return;
    // The field holds the texture while the picture shows it; each refresh replaces it with a
    // newly encoded one.
    _qrTex = PibboQrService::EncodeQr(ResolveActiveQrPayload(), QrPixels, QrQuietModules);
    _qrRawImage->SetTexture(_qrTex);
    // The captions for a caller's payload and for a missing wallet are fixed at build time and
    // must not be overwritten.
    if (_overridePayload.empty() && !_linkedAddress.empty() && _qrCaptionText)
    {
        const std::string shortAddress = PibboQrService::ShortAddress(_linkedAddress);
        // An amount of 2.50 in KVN reads "2.50 KVN  •  " followed by the short address.
        _qrCaptionText->SetText(_reqAmount.empty() ? shortAddress
                                                   : _reqAmount + " " + _reqToken + "  •  " + shortAddress);
    }
}

// Does nothing while the scanner or the confirmation sheet is up, since clearing the root nulls
// the label.
void PibboQrWalletModal::SetToast(const std::string& text)
{
    if (_toastText)
        _toastText->SetText(text);
}

// The scanner

void PibboQrWalletModal::BuildScanQrFullscreen()
{
    // Lets Scan Again work after an earlier result. It has to precede StartCameraScan, whose loop
    // ends at once when the flag is up.
    _scanHandled = false;
    UiImage& background = Ui::Image(*this, "CameraDark", {.color = CameraDark});
    Node& holder =
        Ui::Image(background, "PreviewMask", {.color = CameraDark, .clip = true}, Ui::Centered({1080, 1920})).GetNode();
    RawImage& preview = Ui::Picture(holder, "CameraPreview", nullptr, Ui::Centered({1080, 1920}));
    // Tints the empty preview dark. The decode loop turns the tint white, which shows the picture
    // in its own colours, at the first frame of usable size.
    preview.SetColor(CameraDark);
    _camPreview = preview;

    Node& topBar = Ui::Box(*this, "TopBar", Ui::TopBand(152, 104));
    OnTap(QrButton(topBar, "Back", "<", CoralPop, {.textColor = Color::White, .fontSize = 44, .outline = 3.2f},
                   Ui::Pinned(Anchor::Left, {96 - MinTouchSize / 2, 0}, Vec2(MinTouchSize))),
          CloseActive);
    UiLabel& title =
        Ui::Label(topBar, "Title", T("Scan QR", "Pindai QR"),
                  SingleLine(Bold(HeadingStyle(44, Color::White, Align::Center))), Ui::Centered({440, 80}, {-36, 0}));
    Ui::SetOutline(title, NavyInk, 2.5f);
    // The offset is a centre distance of 134 less half of the 220 width, leaving a margin of 24 at
    // the right.
    OnTap(QrButton(topBar, "MyQr", T("My QR", "QR Saya"), CreamCard, {.fontSize = 36},
                   Ui::Pinned(Anchor::Right, {-(134 - 110), 0}, {220, MinTouchSize})),
          [this] { SwitchMode(QrMode::ShowQr); });

    const Vec2 frameCentre{0.5f, 0.56f};
    Node& frame = Ui::Box(*this, "ScanFrame", Ui::At(frameCentre, {0, 0}, {580, 580}));
    // Draws eight bars, two per corner. The tests on x and y rely on anchors being 0 or positive:
    // the top right corner gives BracketTRH of 68x10 and BracketTRV of 10x68.
    for (const Vec2& corner : {Anchor::TopLeft, Anchor::TopRight, Anchor::BottomLeft, Anchor::BottomRight})
    {
        const std::string side = corner.x > 0 ? "R" : "L";
        const std::string end = corner.y > 0 ? "T" : "B";
        for (const bool across : {true, false})
        {
            UiImage& bar =
                Ui::Image(frame, "Bracket" + end + side + (across ? "H" : "V"), {.color = MintAccent, .hit = false},
                          Ui::At(corner, {0, 0}, across ? Vec2{68, 10} : Vec2{10, 68}, corner));
            Ui::SetOutline(bar, NavyInk, 2);
        }
    }

    // Hangs from the same centre as the frame, so the two move together. The frame reaches 290
    // below it and the label's upper edge sits at 356 - 48 = 308, a gap of 18.
    _scanStatusText =
        Ui::Label(*this, "ScanStatus", T("Point camera at any QR code", "Arahkan kamera ke kode QR"),
                  Bold(HeadingStyle(36, Color::White, Align::Center)), Ui::At(frameCentre, {0, -356}, {920, 96}));
    Ui::SetOutline(*_scanStatusText, NavyInk, 2);

    Node& dock = Panel(*this, "Dock", {.color = CreamCard, .radius = 38, .outline = 4},
                       Ui::Span({0.03f, 0}, {0.97f, 0}, {0, 44}, {0, 44}, Anchor::Bottom))
                     .GetNode();
    Ui::MakeColumn(dock, {.spacing = 24, .padding = {24, 24, 20, 24}, .fitHeight = true});
    Ui::Label(
        dock, "RoutesHint",
        T("Auto-Detect: Pay  •  Friend  •  Ride  •  Jastip", "Deteksi Otomatis: Bayar  •  Teman  •  Ride  •  Jastip"),
        Bold(BodyStyle(36, SlateInk, Align::Center)), {.height = 92});
    Node& row = ButtonRow(dock, "DockButtons");
    OnClick(QrButton(row, "Paste", T("Paste Code", "Tempel Kode"), MintAccent), [this] { PasteCode(); });
    OnTap(QrButton(row, "ShowMine", T("Show My QR", "Tunjuk QR"), SoftRowBg), [this] { SwitchMode(QrMode::ShowQr); });

    // Comes last because it hands over the preview and may write to the status label, both made
    // above.
    StartCameraScan();
}

void PibboQrWalletModal::StartCameraScan()
{
    // Ends an earlier loop first, so that two of them cannot run side by side.
    StopCameraScan();
    MobileCameraService* camera = MobileCameraService::Instance();
    if (!camera)
    {
        if (_scanStatusText)
            _scanStatusText->SetText(
                T("Camera unavailable — tap Paste Code", "Kamera tidak tersedia — ketuk Tempel Kode"));
        // Without a camera service no loop starts and no ownership is taken; the paste button
        // still works.
        return;
    }
    camera->StartCamera(_camPreview.Get());
    _ownsCamera = true;
    _scanLoop = Start(CameraDecodeLoopRoutine());
}

// May be called at any time and repeatedly. The flag is raised in StartCameraScan alone, so a
// camera that this screen did not start is left running.
void PibboQrWalletModal::StopCameraScan()
{
    _scanLoop.Stop();
    // Whatever state it is in, a camera that this screen started stops with it, also while it still asks.
    if (std::exchange(_ownsCamera, false))
        if (MobileCameraService* camera = MobileCameraService::Instance())
            camera->StopCamera();
}

// Each pass waits, checks that the camera delivers a usable frame, and tries to decode it. It ends
// with the first decoded code, when a result was handled elsewhere, or when the screen begins to
// close.
Routine<> PibboQrWalletModal::CameraDecodeLoopRoutine()
{
    while (!_scanHandled && !IsClosing())
    {
        // Stands at the top so that each continue below passes through it. At the bottom, a
        // skipped frame would start the next pass without yielding.
        co_await RealSeconds(ScanIntervalSeconds);
        // Looked up again after each wait, because the service may have changed or gone in the
        // meantime.
        MobileCameraService* camera = MobileCameraService::Instance();
        if (!camera)
            continue;
        Platform::CameraFeed* feed = camera->ActiveTexture();
        if (camera->IsReady() && camera->IsCameraActive() && feed)
        {
            if (feed->Width() < MinScanFrameSide || feed->Height() < MinScanFrameSide)
                continue;
            // True once per build, at the first usable frame. The text is reset with the tint
            // because earlier passes may have replaced it with the camera's status.
            if (_camPreview && _camPreview->Color() != Color::White)
            {
                _camPreview->SetColor(Color::White);
                if (_scanStatusText)
                    _scanStatusText->SetText(T("Point camera at any QR code", "Arahkan kamera ke kode QR"));
            }
            std::vector<Color32> pixels;
            // A failed read costs one frame and not the scan: it is logged, and the loop tries
            // again after the next wait.
            try
            {
                pixels = feed->ReadPixels();
            }
            catch (const std::exception& error)
            {
                Log::Warning("[PibboQrWalletModal] Frame read skipped: {}", error.what());
                continue;
            }
            if (const auto text = PibboQrService::TryDecodeFrame(pixels, feed->Width(), feed->Height()))
            {
                HandleDecodedQr(*text);
                co_return;
            }
        }
        else if (!camera->Status().empty() && _scanStatusText)
            _scanStatusText->SetText(camera->Status());
    }
}

void PibboQrWalletModal::PasteCode()
{
    PibboSfx::PlayTap();
    // Trimmed first, so a clipboard with nothing but spaces or line breaks counts as empty and the
    // scanner stays up.
    const std::string text = Text::Trim(Input::Get().Clipboard());
    if (!text.empty())
    {
        HandleDecodedQr(text);
        return;
    }
    if (_scanStatusText)
        _scanStatusText->SetText(T("Clipboard is empty", "Clipboard masih kosong"));
    PibboSfx::PlayError();
}

void PibboQrWalletModal::HandleDecodedQr(const std::string& text)
{
    // The first result wins. A paste and a camera frame can both arrive here, and the second one
    // returns without effect.
    if (std::exchange(_scanHandled, true))
        return;
    StopCameraScan();
    PibboSfx::PlayCoin();
    const QrPayloadRoute route = PibboQrService::ParsePayload(text);
    // Taken out of the field, so it fires once, and held in a local, so it outlives the screen.
    // Closing comes before the call, which lets the handler open another screen without having it
    // closed behind it.
    if (const Scanned handler = std::exchange(_onCustomScanned, {}))
    {
        CloseActive();
        handler(route);
        return;
    }
    BuildConfirmationSheet(route);
}

// The confirmation sheet

void PibboQrWalletModal::BuildConfirmationSheet(const QrPayloadRoute& route)
{
    // Removes the scanner. The sheet is not a mode of its own, so the way back is SwitchMode,
    // which builds the scanner afresh.
    ClearRootChildren();
    Node& card = BuildSheetCard(0.62f, 780, 1140, ConfirmScrimAlpha, TitleOf(route.Kind));
    Node& list = CreateCardScrollContent(card);

    const std::string shortAddress = PibboQrService::ShortAddress(route.Address);
    std::string line1;
    std::string line2;
    switch (route.Kind)
    {
    case QrRouteKind::Pay:
        line1 = route.Amount.empty() ? T("Enter amount in Wallet", "Isi nominal di Wallet")
                                     : route.Amount + " " + route.Token;
        line2 = shortAddress;
        break;
    case QrRouteKind::Friend:
        // Without a display name both lines show the short address, and that address is also the
        // name under which the friend is stored.
        line1 = route.DisplayName.empty() ? shortAddress : route.DisplayName;
        line2 = shortAddress;
        break;
    case QrRouteKind::RidePickup:
        line1 = T("Order ", "Pesanan ") + route.OrderId;
        line2 = T("Confirm passenger pickup handshake", "Konfirmasi jemput penumpang");
        break;
    case QrRouteKind::JastipHandover:
        line1 = T("Order ", "Pesanan ") + route.OrderId;
        line2 = T("Verify parcel & release escrow", "Verifikasi barang & lepas dana");
        break;
    case QrRouteKind::Unknown:
        line1 = T("Unrecognized QR", "QR Tidak Dikenal");
        line2 = CutRawText(route.RawText);
        break;
    }

    Node& well = Card(list, "InfoWell", {.color = WellFill, .outline = 3, .spacing = 24, .padding = {22, 22, 18, 18}},
                      {.height = 200});
    Ui::MakeRow(well, {.spacing = 24, .padding = {22, 22, 18, 18}, .align = Align::Left});
    Ui::Icon(well, "Portrait", PortraitOr("PibboGo/Avatars/Avatar_PIBBO"), {.width = 120, .height = 120});
    // The two lines and their spacing take 54 + 8 + 84 = 146 of these 152 units; with the padding
    // of 18 above and below, the column needs 188 of the well's 200.
    Node& lines = Ui::Column(well, "Lines", {.spacing = 8, .align = Align::Left}, {.height = 152, .flexibleWidth = 1});
    const bool isAmount = route.Kind == QrRouteKind::Pay && !route.Amount.empty();
    Ui::Label(lines, "Line1", line1, SingleLine(Bold(HeadingStyle(isAmount ? 38 : 36, NavyInk, Align::Left))),
              {.height = 54});
    Ui::Label(lines, "Line2", line2, Ellipsis(Bold(BodyStyle(36, SlateInk, Align::Left))), {.height = 84});

    if (route.Kind == QrRouteKind::Pay && !route.Memo.empty())
        Ui::Label(list, "Memo", T("Note: ", "Catatan: ") + route.Memo,
                  Ellipsis(Bold(BodyStyle(36, SlateInk, Align::Center))), {.height = 76});

    // The first line doubles as the friend's name; the other kinds ignore it.
    BuildConfirmationFooter(card, route, line1);
    AnimateIn(ConfirmScrimAlpha);
}

// The handlers capture the route by value, because the one passed in belongs to a call that has
// returned long before a button is tapped.
void PibboQrWalletModal::BuildConfirmationFooter(Node& card, const QrPayloadRoute& route, const std::string& name)
{
    Node& footer = Ui::Row(card, "Footer", {.spacing = 24, .expandHeight = true},
                           Ui::Floating(Ui::BottomBand(MinTouchSize, 28, 28, 28)));
    const ButtonOptions confirm{.outline = 3.5f, .lip = -6};
    switch (route.Kind)
    {
    case QrRouteKind::Pay:
        OnTap(QrButton(footer, "PayInWallet", T("Pay in Wallet", "Bayar via Wallet"), MintAccent, confirm),
              [this, route] { ConfirmPay(route); });
        break;
    case QrRouteKind::Friend:
        OnTap(QrButton(footer, "Add", T("Add", "Tambah"), MintAccent, {.outline = 3.2f}),
              [this, route, name] { AddFriend(route, name, false); });
        OnTap(QrButton(footer, "Chat", T("Chat", "Chat"), SkyPrimary, {.outline = 3.2f}),
              [this, route, name] { AddFriend(route, name, true); });
        OnTap(QrButton(footer, "Pay", T("Pay", "Bayar"), SunnyGold, {.outline = 3.2f}), [this, route] {
            // A local copy, since rebuilding the sheet destroys this button together with the
            // route it captured. With the kind changed, the same address comes back as a payment
            // sheet, asking for the amount in the wallet if the code had none.
            QrPayloadRoute payment = route;
            payment.Kind = QrRouteKind::Pay;
            BuildConfirmationSheet(payment);
        });
        break;
    case QrRouteKind::RidePickup:
        OnTap(QrButton(footer, "StartTrip", T("Start Trip", "Mulai Jalan"), MintAccent, confirm),
              [this, route] { ConfirmHandshake(route); });
        break;
    case QrRouteKind::JastipHandover:
        OnTap(QrButton(footer, "Release", T("Release Escrow", "Lepas Dana"), MintAccent, confirm),
              [this, route] { ConfirmHandshake(route); });
        break;
    case QrRouteKind::Unknown:
        OnTap(QrButton(footer, "ScanAgain", T("Scan Again", "Pindai Ulang"), MintAccent, {.outline = 3.2f}),
              [this] { SwitchMode(QrMode::ScanQr); });
        break;
    }
}

// Hands the payment to the wallet and closes whatever the outcome. The feedback text tells how the
// launch went; no result of the payment itself is awaited here.
void PibboQrWalletModal::ConfirmPay(const QrPayloadRoute& route)
{
    std::string feedback;
    PibboQrService::LaunchWalletPayIntent(route.Address, route.Amount, route.Token, route.Memo, feedback);
    Toast(feedback);
    CloseActive();
}

void PibboQrWalletModal::AddFriend(const QrPayloadRoute& route, const std::string& name, bool thenChat)
{
    // Stored in both cases, so Chat also adds the friend.
    PibboFriendsStore::AddFriend(route.Address, name);
    if (!thenChat)
    {
        PibboSfx::PlayCoin();
        Toast(name + T(" added", " ditambahkan"));
        CloseActive();
        return;
    }
    // Closed before the social sheet is opened, so that the close falls on this screen and not on
    // the new one.
    CloseActive();
    if (PibboMainMenuAndQuickHud* menu = PibboMainMenuAndQuickHud::Instance())
        menu->ShowSocialHalfSheet(PibboMainMenuAndQuickHud::SocialTab::Friends);
}

void PibboQrWalletModal::ConfirmHandshake(const QrPayloadRoute& route)
{
    PibboCommerceEngine* engine = PibboCommerceEngine::Instance();
    // Null also when there is no engine. The refusal below therefore covers both, and the later
    // calls can use the engine without another test.
    const PibboCommerceEngine::OrderView order = engine ? engine->ActiveOrder() : nullptr;
    const auto refuse = [](const std::string& message) {
        PibboSfx::PlayError();
        Toast(message);
        CloseActive();
    };
    // The engine passes over a pickup without an order or after its end; the hand-over refuses with its own words.
    if (!order || (route.Kind == QrRouteKind::RidePickup && IsOver(order->Stage)))
        return refuse(T("No active order.", "Tidak ada order aktif."));
    // Somebody else's code must not move this order, nor spend one of its PIN tries.
    if (!route.OrderId.empty() && route.OrderId != order->OrderId && route.OrderId != order->ServerOrderId)
        return refuse(T("This QR belongs to another order.", "QR ini milik order lain."));

    if (route.Kind == QrRouteKind::RidePickup && PibboCommerceEngine::IsLive(order))
    {
        // The server starts a live trip; its answer comes after this screen has gone.
        if (PibboRideLive* live = PibboRideLive::Instance())
            live->StartTrip(route.Pin, [](bool ok, const std::string& message) {
                // Captures nothing of the screen, so it can run after the modal is destroyed. On
                // failure the message it was given is shown as it stands.
                Toast(ok ? T("Trip started", "Perjalanan dimulai") : message);
            });
        CloseActive();
        return;
    }
    if (route.Kind == QrRouteKind::RidePickup)
    {
        // An order that is not live is moved by the engine directly, so there is no answer to wait
        // for.
        engine->CourierScanMerchantQrOrVerifyPickup();
        PibboSfx::PlayCoin();
        Toast(T("Pickup confirmed", "Penjemputan dikonfirmasi"));
    }
    else
    {
        std::string message;
        // Reached for a Jastip hand-over alone. If the engine refuses, its message is shown and
        // the screen closes all the same, so another try needs a new scan.
        if (engine->ConfirmPinHandshakeAndRelease(route.Pin, message))
        {
            PibboSfx::PlayCoin();
            Toast(T("Handover confirmed", "Serah terima dikonfirmasi"));
        }
        else
            Toast(message);
    }
    CloseActive();
}
} // namespace ZuviQuest::UI
