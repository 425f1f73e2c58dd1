#include "Scripts/Core/PibboSplashOverlay.h"

#include "Engine/Ui/AlphaGroup.h"
#include "Engine/Ui/Builders.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/UiSystem.h"

namespace ZuviQuest::Core
{
namespace
{
constexpr float FadeSeconds = 0.25f;
constexpr float PulseAmplitude = 0.045f;
constexpr int OwnCanvasOrder = 9999;

constexpr Color ArtworkTint{0.88f, 0.96f, 1, 1};
constexpr Color PlainSky{0.32f, 0.78f, 0.98f, 1};
constexpr Color ScrimColor{0.08f, 0.16f, 0.28f, 0.36f};
} // namespace

void PibboSplashOverlay::OnDestroy()
{
    DrawBeneath(false);
    if (_splashRootObj)
        _splashRootObj->Destroy();
}

void PibboSplashOverlay::BuildSplashCanvas()
{
    Node& root = CreateRoot();
    _splashRootObj = root;
    root.Add<AlphaGroup>();

    const SpritePtr artwork = Sprite::Load(Pictures[0]);
    Ui::Image(root, "Backdrop", {.sprite = artwork, .color = artwork ? ArtworkTint : PlainSky});
    Ui::Image(root, "Scrim", {.color = ScrimColor});
    if (const SpritePtr logo = Sprite::Load(Pictures[1]))
        _logo = Ui::Icon(root, "SplashLogo", logo, Ui::Centered({820, 230}, {0, 140})).GetNode();
}

Node& PibboSplashOverlay::CreateRoot()
{
    if (const Canvas* canvas = FindFirst<Canvas>())
        return Ui::Box(*canvas, "PibboSplashPanel");

    Node& root = GetNode().AddChild("PibboSplashCanvas");
    root.Add<Canvas>(OwnCanvasOrder).SetScaling({1080, 1920}, 0.5f);
    return root;
}

Routine<> PibboSplashOverlay::PlaySplashRoutine()
{
    // The hold starts in the frame in which the pulse has run its time, not a frame later.
    for (float elapsed = Time::UnscaledDelta(); elapsed < PulseSeconds; elapsed += Time::UnscaledDelta())
    {
        ScaleLogo(1 + PulseAmplitude * std::sin(Pi * (elapsed / PulseSeconds)));
        co_await NextFrame();
    }
    ScaleLogo(1);
    // The fade uncovers the screens beneath, which are made ready while the splash still hides them: whatever
    // they come to show during the hold, such as the first particles, is ready when the fade starts.
    DrawBeneath(true);
    co_await RealSeconds(HoldSeconds);
    DrawBeneath(false);

    const Ref<AlphaGroup> group = _splashRootObj->Get<AlphaGroup>();
    group->SetBlocksInput(false);
    group->SetInteractable(false);
    for (float elapsed = 0; elapsed < FadeSeconds;)
    {
        elapsed += Time::UnscaledDelta();
        group->SetAlpha(1 - elapsed / FadeSeconds);
        co_await NextFrame();
    }
    GetNode().Destroy();
}

void PibboSplashOverlay::DrawBeneath(bool isDrawing)
{
    if (std::exchange(_isDrawingBeneath, isDrawing) != isDrawing)
        UiSystem::Get().SetDrawingBeneathCover(isDrawing);
}

void PibboSplashOverlay::ScaleLogo(float scale)
{
    if (_logo)
        Ui::RectOf(_logo).SetScale(scale);
}
} // namespace ZuviQuest::Core
