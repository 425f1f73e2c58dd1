/*
 * Takes a photo from the tap to a saved JPEG within one modal. BuildUI lays out the card, then a
 * snap button starts a routine that gets a Bitmap from the main 3D camera or the device feed and
 * passes it to FinalizeCapturedTexture. That method frames, shows and stores it, then swaps the
 * capture bar for the share bar; ResetToCaptureMode swaps them back. Both routines use _capturing
 * as their lock. The live feed and the last photo share one preview image, so ReleaseCamera has to
 * run before a new photo is shown.
 */
#include "Scripts/UI/Profile/PibboPhotoStudioModal.h"

#include "Engine/Core/DateTime.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Settings.h"
#include "Engine/Core/Text.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Texture.h"
#include "Engine/Ui/RawImage.h"
#include "Platform/Links.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Core/PibboCareSystem.h"
#include "Scripts/Device/MobileCameraService.h"
#include "Scripts/Device/NativeShare.h"
#include "Scripts/UI/Toolkit/PibboToggleSwitch.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

#include <filesystem>
#include <fstream>

namespace ZuviQuest::UI
{
namespace
{
constexpr Color ScrimColor{0.05f, 0.1f, 0.2f, 0.66f};
constexpr Color StatusInk{0.16f, 0.42f, 0.48f, 1};
constexpr Color PreviewFill{0.08f, 0.13f, 0.22f, 1};
constexpr Color StripFill{0.08f, 0.13f, 0.23f, 0.92f};

// Leaves the status two lines between the title row and the preview.
constexpr float PreviewTop = 0.862f;
constexpr int SnapshotWidth = 900;
constexpr int SnapshotHeight = 1120;
constexpr int JpegQuality = 90;
// Frame geometry in pixels, with y counted up from the bottom edge. The extras must match the
// offsets: 72 is 36 on both sides, and 172 is 136 below the photo plus 36 above it. ChinRows stays
// under FrameTop, which leaves 8 cream rows between chin and photo.
constexpr int FrameSide = 36;
constexpr int FrameTop = 136;
constexpr int FrameExtraWidth = 72;
constexpr int FrameExtraHeight = 172;
constexpr int BorderPixels = 6;
constexpr int ChinRows = 128;
constexpr Color32 FrameCream{255, 251, 242, 255};
constexpr Color32 FrameNavy{26, 38, 64, 255};
constexpr int MinLogoAlpha = 10;
constexpr int MinLogoSide = 8;

constexpr auto LogoResource = "PibboGo/PibboGo_Logo";
constexpr auto DefaultName = "PibboExplorer";

std::string PlayerName()
{
    const AppManager* app = AppManager::Instance();
    return app && app->Player ? Text::OrIfEmpty(Text::Trim(app->Player->Username), DefaultName) : DefaultName;
}

// Adds 3 before applying the floor: a style of 30 asks for 33 and gets MinFontSize if that is
// larger.
TextStyle StudioText(TextStyle style)
{
    style.size = std::max(style.size + 3, MinFontSize);
    return Bold(Ellipsis(style));
}

Button& StudioButton(Ui::NodeArg parent, std::string name, std::string label, Color fill, Color ink,
                     const Ui::Slot& slot)
{
    return PlushButton(parent, std::move(name), std::move(label), fill,
                       {.textColor = ink, .fontSize = 38, .bold = true, .radius = 24, .outline = 3}, slot);
}
} // namespace

void PibboPhotoStudioModal::Show(bool openBindingsDrawer)
{
    if (PibboPhotoStudioModal* studio = Open())
        studio->BuildUI(openBindingsDrawer);
}

void PibboPhotoStudioModal::SetStatus(const std::string& text)
{
    if (_status)
        _status->SetText(text);
}

void PibboPhotoStudioModal::BuildUI(bool openDrawer)
{
    AddScrim(ScrimColor);
    Node& card = AddCard("StudioCard", Ui::Span({0.035f, 0.06f}, {0.965f, 0.94f}));
    // The right inset adds up the close button, the 270-wide bind button and the gaps of 24, so a
    // long title ends before it runs under them. A new button width needs a new sum here.
    Ui::Label(card, "Title", "PIBBO PHOTO STUDIO", StudioText(SingleLine(HeadingStyle(42))),
              Ui::TopBand(MinTouchSize, 24, 36, 24 + MinTouchSize + 24 + 270 + 24));
    Button& bind = StudioButton(card, "SocialBind", T("SOCIAL BIND", "IKAT SOSMED"), SunnyGold, NavyInk,
                                Ui::Pinned(Anchor::TopRight, {-(24 + MinTouchSize + 24), -24}, {270, MinTouchSize}));
    OnClick(bind, [this] { ToggleBindingsDrawer(); });
    CloseButton(card, "CloseX", [this] { Close(); });

    _status =
        Ui::Label(card, "Status", T("Camera Ready", "Kamera Siap"), StudioText(BodyStyle(33, StatusInk, Align::Center)),
                  Ui::Span({0.04f, PreviewTop}, {0.96f, PreviewTop}, {0, 6}, {0, 98}));

    UiImage& preview = Panel(card, "PreviewFrame", {.color = PreviewFill, .radius = 28, .outline = 3.5f, .clip = true},
                             Ui::Span({0.04f, 0.25f}, {0.96f, PreviewTop}));
    _preview = Ui::Picture(preview, "Preview", nullptr, Ui::Fill(8));
    BuildBrandStrip(preview.GetNode());
    BuildCaptureControls(card);
    BuildShareControls(card);
    BuildBindingsDrawer(card);
    _drawer->SetActive(openDrawer);
    if (openDrawer)
        RebuildSocialConnectCards();

    Service<Platform::Links>().OnLink.Subscribe(this, [this](const std::string& link) { OnSocialOAuthDeepLink(link); });
    // Comes after the preview and the status label are built: the camera draws into the first, and
    // its state callback writes to the second.
    if (!openDrawer)
        TryStartPhysicalCamera();
    AnimateIn(ScrimColor.A);
}

// The strip lies over the preview and is not part of the picture; a framed photo gets its logo
// from StampOfficialLogo instead. The text inset of 210 clears the logo, which ends at 18 + 180 =
// 198.
void PibboPhotoStudioModal::BuildBrandStrip(Node& preview)
{
    UiImage& strip = Ui::Image(preview, "BrandStrip", {.color = StripFill, .hit = false}, Ui::BottomBand(82));
    _brandStrip = strip.GetNode();
    if (SpritePtr logo = PibboAssets::LoadSprite(LogoResource))
        Ui::Icon(strip, "Logo", logo, Ui::Pinned(Anchor::Left, {18, 0}, {180, 58}));
    Ui::Label(strip, "Line", PlayerName() + "  •  " + T("PibboGo Adventure", "Petualangan PibboGo"),
              StudioText(SingleLine(BodyStyle(30, Color::White, Align::Center))), Ui::Fill({210, 16, 8, 8}));
}

void PibboPhotoStudioModal::BuildCaptureControls(Node& card)
{
    Node& bar = Ui::Box(card, "CaptureBar", Ui::Span({0.04f, 0.025f}, {0.96f, 0.235f}));
    _captureBar = bar;
    UiImage& box =
        Panel(bar, "PolaroidBox", {.color = SoftRowBg, .radius = 24, .outline = 2.5f, .outlineColor = InkOutline},
              Ui::Span({0, 0.52f}, {0.65f, 1}));
    Ui::Label(box, "Label", T("Polaroid Frame", "Frame Polaroid"), StudioText(SingleLine(HeadingStyle(36))),
              Ui::Fill({24, 200, 8, 8}));
    // FinalizeCapturedTexture reads this setting, not the snap button, so a change made while a
    // capture waits for its frame still counts.
    PibboToggleSwitch::Create(
        box, "PolaroidSwitch", _usePolaroidFrame,
        [this](bool on) {
            _usePolaroidFrame = on;
            if (_brandStrip)
                _brandStrip->SetActive(on);
        },
        Ui::Pinned(Anchor::Right, {-20, 0}, {176, 96}));
    OnClick(StudioButton(bar, "Bonus", "+20 PTS", SunnyGold, NavyInk, Ui::Span({0.68f, 0.52f}, {1, 1})),
            [this] { ClaimBonus(); });
    OnClick(StudioButton(bar, "Snap3D", T("SNAP 3D PIBBO", "FOTO DUNIA 3D"), MintAccent, NavyInk,
                         Ui::Span({0, 0}, {0.54f, 0.46f})),
            [this] {
                // Ignores taps while either routine runs, as two at once would compete for the
                // device camera and the preview.
                if (!_capturing)
                    Start(Capture3DWorldRoutine());
            });
    OnClick(StudioButton(bar, "SnapCamera", T("SNAP CAMERA", "FOTO KAMERA"), SkyPrimary, Color::White,
                         Ui::Span({0.57f, 0}, {1, 0.46f})),
            [this] {
                if (!_capturing)
                    Start(CapturePhysicalOrFallbackRoutine());
            });
}

void PibboPhotoStudioModal::ClaimBonus()
{
    PibboCareSystem* care = PibboCareSystem::Instance();
    if (!care)
        return;
    const CareResult result = care->ClaimDailyPhotoBonus();
    if (result.Succeeded)
        PibboSfx::PlayCoin();
    else
        PibboSfx::PlayError();
    SetStatus(result.Feedback);
}

// Photographs the main camera's view at a fixed size. Each early exit has to clear _capturing, or
// both snap buttons would stay dead afterwards.
Routine<> PibboPhotoStudioModal::Capture3DWorldRoutine()
{
    _capturing = true;
    PibboSfx::PlayTap();
    SetStatus(T("Capturing 3D Pibbo snapshot...", "Memotret dunia 3D Pibbo..."));
    // Stops the device feed first, so that its state messages can't replace the status text and
    // the preview is free for the new photo.
    ReleaseCamera();
    Camera* camera = Camera::Main();
    if (!camera)
    {
        SetStatus("Main camera unavailable.");
        _capturing = false;
        co_return;
    }
    // The camera may be destroyed during the wait for the end of the frame, so it is held through
    // a Ref and tested again.
    const Ref<Camera> cameraRef = camera;
    co_await EndOfFrame();
    if (!cameraRef)
    {
        SetStatus("Main camera unavailable.");
        _capturing = false;
        co_return;
    }
    // The camera draws the scene alone: the interface lives on canvases that it never sees.
    Bitmap picture = cameraRef->Capture(SnapshotWidth, SnapshotHeight);
    FinalizeCapturedTexture(std::move(picture));
    _capturing = false;
}

Routine<> PibboPhotoStudioModal::CapturePhysicalOrFallbackRoutine()
{
    _capturing = true;
    PibboSfx::PlayTap();
    Device::MobileCameraService* camera = _camera.IsAlive() ? _camera.Get() : nullptr;
    if (camera && camera->IsReady() && camera->ActiveTexture())
    {
        SetStatus(T("Capturing physical camera JPEG...", "Memotret kamera JPEG..."));
        co_await EndOfFrame();
        Bitmap picture;
        // Tested again because the feed may have stopped during the wait. The picture then stays
        // empty and FinalizeCapturedTexture reports the failure.
        if (_camera && _camera->ActiveTexture())
        {
            const Platform::CameraFeed& feed = *_camera->ActiveTexture();
            picture = Bitmap(feed.Width(), feed.Height());
            const std::vector<Color32> pixels = feed.ReadPixels();
            // Copies only as many pixels as both sides hold, so a feed that returns more than
            // width times height can't overrun the bitmap.
            std::copy_n(pixels.begin(), std::min(pixels.size(), picture.Pixels().size()), picture.Pixels().begin());
        }
        // Has to follow the pixel copy, since stopping the camera may end the feed, and precede
        // the finalizing, which puts the new photo in the preview.
        ReleaseCamera();
        FinalizeCapturedTexture(std::move(picture));
        _capturing = false;
        co_return;
    }
    _capturing = false;
    co_await Capture3DWorldRoutine();
}

// An empty picture or a failed write returns early with the capture bar still up, so the player
// can snap again. The share bar is raised here only after the file has been written.
void PibboPhotoStudioModal::FinalizeCapturedTexture(Bitmap picture)
{
    if (picture.IsEmpty())
    {
        SetStatus(T("Could not take the photo — try again.", "Foto gagal diambil — coba lagi."));
        return;
    }
    // A rendered picture can carry any alpha. JPEG drops it, but the preview would show such
    // pixels as see-through, so all are made opaque.
    for (Color32& pixel : picture.Pixels())
        pixel.A = 255;
    const bool framed = _usePolaroidFrame;
    if (framed)
        picture = ComposeBrandedPolaroid(picture);
    // ShowCapturedPhoto reads _capturedTex, so this is assigned first. The photo is on screen
    // before the file is written and stays there if the write fails.
    _capturedTex = Texture::Create(picture);
    ShowCapturedPhoto();

    // The encoder writes the rows from the top, as JPEG files run.
    const std::string jpeg = picture.EncodeJpeg(JpegQuality);
    const std::filesystem::path folder = NativeShare::GetShareCacheDirectory();
    const std::filesystem::path file =
        folder / ("PibboGo_Snap_" + DateTime::UtcNow().ToString("yyyyMMdd_HHmmss") + ".jpg");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(jpeg.data(), std::streamsize(jpeg.size()));
    out.close();
    // Tested after close, because buffered bytes may fail to reach the disk only then. An empty
    // encoding is tested separately, as writing zero bytes raises no stream error.
    if (jpeg.empty() || !out)
    {
        SetStatus(T("Could not save the JPEG — check storage and try again.",
                    "JPEG gagal disimpan — cek penyimpanan lalu coba lagi."));
        return;
    }
    _capturedJpegPath = file.string();
    _generatedCaption = T("PibboGo Adventure", "Petualangan PibboGo") + " — " + PlayerName() + " #PibboGo " +
                        Settings::Text("photo.captionSiteUrl");
    if (PibboCareSystem* care = PibboCareSystem::Instance())
        care->ClaimDailyPhotoBonus();
    PibboSfx::PlayCoin();
    // A framed photo already has the logo in its chin, so the strip would show the brand twice. An
    // unframed one keeps the strip over it.
    if (_brandStrip)
        _brandStrip->SetActive(!framed);
    if (_captureBar)
        _captureBar->SetActive(false);
    if (_shareBar)
        _shareBar->SetActive(true);
    SetStatus(T("JPEG Saved! Choose Telegram, Threads, TikTok, or Multi-Post.",
                "JPEG Tersimpan! Pilih Telegram, Threads, TikTok, atau Multi-Post."));
}

// Paints from back to front: cream, then the navy border and chin, then the photo, then the logo.
// A 100 by 200 photo gives a 172 by 372 frame, with photo pixel (0, 0) at (36, 136).
Bitmap PibboPhotoStudioModal::ComposeBrandedPolaroid(const Bitmap& photo)
{
    const int width = photo.Width() + FrameExtraWidth;
    const int height = photo.Height() + FrameExtraHeight;
    Bitmap frame(width, height, FrameCream);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (x < BorderPixels || x >= width - BorderPixels || y < BorderPixels || y >= height - BorderPixels ||
                y < ChinRows)
                frame.At(x, y) = FrameNavy;
    for (int y = 0; y < photo.Height(); ++y)
        for (int x = 0; x < photo.Width(); ++x)
            frame.At(FrameSide + x, FrameTop + y) = photo.At(x, y);
    StampOfficialLogo(frame, LogoResource, 48, 22, 260, 82);
    return frame;
}

void PibboPhotoStudioModal::StampOfficialLogo(Bitmap& target, std::string_view resource, int left, int bottom,
                                              int maxWidth, int maxHeight)
{
    const TexturePtr logo = Texture::Load(resource);
    if (!logo || logo->Pixels().IsEmpty())
        return;
    const Bitmap& source = logo->Pixels();
    // Fits the width first and refits by height if the result is too tall. In a 260 by 82 box, a
    // 400 by 100 logo becomes 260 by 65; a 200 by 100 one would be 130 high, so it becomes 164 by
    // 82. A height of 0 counts as 1 to avoid dividing by zero.
    const float aspect = float(source.Width()) / float(source.Height() < 2 ? 1 : source.Height());
    int drawWidth = maxWidth;
    int drawHeight = int(std::nearbyint(float(maxWidth) / aspect));
    if (drawHeight > maxHeight)
    {
        drawHeight = maxHeight;
        drawWidth = int(std::nearbyint(aspect * float(maxHeight)));
    }
    const Bitmap scaled = source.Scaled(std::max(drawWidth, MinLogoSide), std::max(drawHeight, MinLogoSide));
    for (int y = 0; y < scaled.Height(); ++y)
        for (int x = 0; x < scaled.Width(); ++x)
        {
            const int tx = left + x;
            const int ty = bottom + y;
            const Color32 pixel = scaled.At(x, y);
            if (pixel.A < MinLogoAlpha || tx < 0 || ty < 0 || tx >= target.Width() || ty >= target.Height())
                continue;
            Color32& under = target.At(tx, ty);
            // Integer mix weighted by the logo's alpha: at 128, white over a base of 26 gives (255
            // * 128 + 26 * 127) / 255 = 140.
            const auto blend = [a = int(pixel.A)](int over, int base) {
                return std::uint8_t((over * a + base * (255 - a)) / 255);
            };
            under = {blend(pixel.R, under.R), blend(pixel.G, under.G), blend(pixel.B, under.B), 255};
        }
}

// Reverses the bar swap made after a saved photo. _capturedTex is kept, so the last photo returns
// to the preview when the camera is released.
void PibboPhotoStudioModal::ResetToCaptureMode()
{
    PibboSfx::PlayTap();
    if (_brandStrip)
        _brandStrip->SetActive(true);
    if (_shareBar)
        _shareBar->SetActive(false);
    if (_captureBar)
        _captureBar->SetActive(true);
    SetStatus(T("Ready for next PibboGo snap!", "Siap untuk foto PibboGo berikutnya!"));
    TryStartPhysicalCamera();
}

void PibboPhotoStudioModal::TryStartPhysicalCamera()
{
    Device::MobileCameraService* camera = Device::MobileCameraService::Instance();
    if (!camera || !_preview)
        return;
    // Kept so that ReleaseCamera can undo the next two steps. Subscribing comes before starting,
    // so a state raised inside StartCamera is not missed.
    _camera = camera;
    camera->OnCameraStateChanged.Subscribe(this, [this](bool ready) { OnPhysicalCameraState(ready); });
    camera->StartCamera(_preview.Get());
}

void PibboPhotoStudioModal::OnPhysicalCameraState(bool ready)
{
    SetStatus(ready ? T("Camera live! Tap SNAP CAMERA or SNAP 3D PIBBO.",
                        "Kamera aktif! Ketuk FOTO KAMERA atau FOTO DUNIA 3D.")
                    : T("No physical camera — use SNAP 3D PIBBO to capture your 3D world!",
                        "Kamera tidak tersedia — gunakan FOTO DUNIA 3D untuk memotret Pibbo!"));
}

// Undoes TryStartPhysicalCamera. With no camera held it returns at once and leaves the preview as
// it is, so repeated calls do no harm.
void PibboPhotoStudioModal::ReleaseCamera()
{
    if (!_camera)
        return;
    // Unsubscribed first, so that the closing camera raises no message here.
    _camera->OnCameraStateChanged.Unsubscribe(this);
    _camera->StopCamera();
    _camera = nullptr;
    ShowCapturedPhoto();
}

void PibboPhotoStudioModal::ShowCapturedPhoto()
{
    if (!_preview)
        return;
    // The camera fitted and turned the preview to its feed; the photo takes the whole picture area again.
    UiRect& rect = Ui::RectOf(*_preview);
    rect.Place(Ui::Fill(8));
    rect.SetRotation(0);
    _preview->SetTexture(_capturedTex);
    _preview->SetUvRect({0, 0, 1, 1});
}

// The release calls into the camera service and the preview, so it is skipped when the whole world
// is going down with them.
void PibboPhotoStudioModal::OnModalDestroyed()
{
    if (!World::Current().IsShuttingDown())
        ReleaseCamera();
    _capturedTex = nullptr;
}
} // namespace ZuviQuest::UI
