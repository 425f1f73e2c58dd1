/*
 * Lends the player the follow camera for a look at a planned route. `Open` builds the banner and
 * the bar on a new layer node, then sends the camera aerial and aims it at the framing the route
 * renderer reports. One static slot holds the open peek: `Open` fills it last and `Close` empties
 * it first. `Close` and `OnDestroy` both go through `RestoreCamera`, whose flag lets it act just
 * once.
 */
#include "Scripts/UI/Commerce/PibboRideRoutePeek.h"

#include "Engine/Ui/Canvas.h"
#include "Scripts/Character/CameraFollow.h"
#include "Scripts/Map/PibboRideRouteRenderer.h"
#include "Scripts/UI/Commerce/PibboRideMapPicker.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr int SortingOrder = 168;
constexpr float BannerTop = 110; ///< Below the top edge.
constexpr float BannerBottom = 330;
constexpr float BarBottom = 170; ///< Above the bottom edge.
constexpr float BarTop = 362;
constexpr float TitleSize = 40;
constexpr float BackFlex = 3;

// Local to this file, so `Static<Place>()` names this slot alone; the world picker's type of the
// same name is a different one.
struct Place
{
    Ref<PibboRideRoutePeek> Active;
};

Ref<PibboRideRoutePeek>& ActivePeek()
{
    return Static<Place>().Active;
}

} // namespace

bool PibboRideRoutePeek::IsOpen()
{
    return ActivePeek().IsAlive();
}

void PibboRideRoutePeek::Open(std::string title, std::string summary, std::function<void()> onClosed)
{
    Close();
    Canvas* overlay = PibboModalCoordinator::FindOverlayCanvas();
    if (!overlay)
    {
        if (onClosed)
            onClosed();
        return;
    }
    Node& root = Ui::Layer(*overlay, "PibboRideRoutePeekRoot", SortingOrder);
    root.SetAsLastSibling();
    auto& peek = root.Add<PibboRideRoutePeek>();
    peek._onClosed = std::move(onClosed);
    peek.Build(title, summary);
    peek.FrameRoute();
    ActivePeek() = &peek;
}

void PibboRideRoutePeek::Close()
{
    // Emptied before the callback runs, so a peek opened from there keeps its place in the slot.
    const Ref<PibboRideRoutePeek> peek = std::exchange(ActivePeek(), nullptr);
    if (!peek.IsAlive())
        return;
    // Puts the camera back before the callback runs. When `OnDestroy` calls it again,
    // `_enteredAerial` is already false and nothing happens.
    peek->RestoreCamera();
    // Moved out first: the callback may open another peek.
    std::function<void()> onClosed = std::move(peek->_onClosed);
    peek->GetNode().Destroy();
    if (onClosed)
        onClosed();
}

void PibboRideRoutePeek::OnDestroy()
{
    RestoreCamera();
    // A newer peek may hold the slot by now and must stay in it.
    if (ActivePeek().Get() == this)
        ActivePeek() = nullptr;
}

void PibboRideRoutePeek::Build(const std::string& title, const std::string& summary)
{
    Node& root = GetNode();
    UiImage& banner = PibboRideMapPicker::MakePanel(root, "Banner",
                                                    Ui::Span({0, 1}, {1, 1}, {Gap, -BannerBottom}, {-Gap, -BannerTop}));
    // (330 - 110) / 2 = 110: the title takes the upper half of the banner and the summary the
    // lower.
    const float half = (BannerBottom - BannerTop) / 2;
    Ui::Label(banner, "Title", title, HeadingStyle(TitleSize, NavyInk, Align::Center),
              Ui::Span({0, 1}, {1, 1}, {Gap, -half}, {-Gap, -12}));
    Ui::Label(banner, "Summary", summary, BodyStyle(Font, SlateInk, Align::Center),
              Ui::Span({0, 0}, {1, 0}, {Gap, 12}, {-Gap, half}));

    // 362 - 170 = 192 high; less a gap of 24 above and below, the buttons get the touch height of
    // 144.
    UiImage& bar =
        PibboRideMapPicker::MakePanel(root, "Bar", Ui::Span({0, 0}, {1, 0}, {Gap, BarBottom}, {-Gap, BarTop}));
    Node& row = Ui::Row(bar, "ButtonRow", {.spacing = Gap, .expandWidth = true, .expandHeight = true},
                        Ui::Fill({Gap, Gap, Gap, Gap}));
    // A positive step adds camera distance, so "-" passes +25 and "+" passes -25.
    OnClick(PibboRideMapPicker::MakeButton(row, "ZoomOut", "-", Color::White, 0), [this] { Zoom(ZoomStep); });
    OnClick(PibboRideMapPicker::MakeButton(row, "ZoomIn", "+", Color::White, 0), [this] { Zoom(-ZoomStep); });
    OnClick(PibboRideMapPicker::MakeButton(row, "BackBtn", T("Back to booking", "Kembali ke pesanan"), MintAccent,
                                           BackFlex),
            [] { Close(); });
}

void PibboRideRoutePeek::FrameRoute()
{
    _cam = FindFirst<CameraFollow>();
    if (!_cam)
        return;
    // Only a switch made here is undone on closing; a camera that was aerial already stays aerial.
    if (!_cam->IsAerialMode())
    {
        _cam->EnterAerialMode();
        _enteredAerial = true;
    }
    Vec3 center;
    float radius = 0;
    // A radius of 75 is passed on as 150. Without a framing the aerial view stays as it is.
    if (Map::PibboRideRouteRenderer::TryGetFraming(center, radius, FrameMaxRadius))
        _cam->FocusAerial(center, 2 * radius);
}

void PibboRideRoutePeek::Zoom(float delta)
{
    if (_cam)
        _cam->ZoomAerial(delta);
}

void PibboRideRoutePeek::RestoreCamera()
{
    if (_enteredAerial && _cam)
        _cam->ExitAerialMode();
    _enteredAerial = false;
}
} // namespace ZuviQuest::UI
