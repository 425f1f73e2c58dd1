/*
 * Runs an overlay that is hidden by its alpha and not by switching its node off. `Show` blocks
 * input before its fade begins, while `Hide` lets input through only when its fade has ended. Both
 * go through `FadeTo`, which stops the running fade first, so that two fades never write the alpha
 * in turn.
 */
#include "Scripts/UI/Shell/LoadingScreenView.h"

#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr float DefaultFadeInSeconds = 0.25f;
constexpr float DefaultFadeOutSeconds = 0.35f;
constexpr float FirstProgress = 0.15f;
constexpr float PulseRadiansPerSecond = 1.8f;
constexpr float PulseAmplitude = 0.02f;
constexpr float HiddenAlpha = 0.001f;
} // namespace

void LoadingScreenView::Show(std::string_view status, std::string_view subStatus, float fadeInSeconds)
{
    GetNode().SetActive(true);
    _isLoading = true;
    _widgets.Status->SetText(status);
    _widgets.SubStatus->SetText(subStatus);
    // Passes no sub-status, so the one set just above stays.
    SetProgress(FirstProgress);
    Group().SetInteractable(true);
    Group().SetBlocksInput(true);
    FadeTo(1, fadeInSeconds > 0 ? fadeInSeconds : DefaultFadeInSeconds, {});
}

void LoadingScreenView::SetProgress(float progress, std::string_view subStatus)
{
    _widgets.ProgressBar->SetValue(progress);
    if (!subStatus.empty())
        _widgets.SubStatus->SetText(subStatus);
}

void LoadingScreenView::Hide(float fadeOutSeconds, std::function<void()> onHidden)
{
    // `IsLoading` turns false here, although the overlay still covers the screen and blocks input
    // until the fade is over.
    _isLoading = false;
    SetProgress(1);
    FadeTo(0, fadeOutSeconds > 0 ? fadeOutSeconds : DefaultFadeOutSeconds, std::move(onHidden));
}

bool LoadingScreenView::HideImmediate()
{
    _fade.Stop();
    const AlphaGroup& group = Group();
    // Read before `EndFade` clears these states. A half-faded overlay counts as up even though
    // `Hide` has already ended the loading.
    const bool wasUp = _isLoading || !Approximately(group.Alpha(), 0) || group.IsInteractable() || group.BlocksInput();
    _isLoading = false;
    EndFade(0);
    return wasUp;
}

void LoadingScreenView::OnAwake()
{
    // Starts invisible and lets input through, with the node left active.
    EndFade(0);
    ApplyBranding();
}

void LoadingScreenView::OnUpdate()
{
    _pulseTimer += PulseRadiansPerSecond * Time::UnscaledDelta();
    // Moving the unseen logo would have the whole interface redrawn every frame.
    if (Group().Alpha() > 0)
        _widgets.Logo->Rect().SetScale(1 + PulseAmplitude * std::sin(_pulseTimer));
}

void LoadingScreenView::ApplyBranding()
{
    ShowArtwork(*_widgets.Background, Sprite::Load("PibboGo/PibboGo_LoginBG"), false);
    ShowArtwork(*_widgets.Logo, Sprite::Load("PibboGo/PibboGo_Logo"), true);
    _widgets.ProgressFill->SetColor(MintAccent);
    if (const Font* font = HeadingFont())
    {
        _widgets.Status->SetFont(font);
        _widgets.SubStatus->SetFont(font);
    }
}

AlphaGroup& LoadingScreenView::Group() const
{
    return GetNode().GetOrAdd<AlphaGroup>();
}

void LoadingScreenView::FadeTo(float alpha, float seconds, std::function<void()> onDone)
{
    _fade.Stop();
    // An inactive node gets no fade: it takes the final alpha at once, and the callback still
    // runs.
    if (GetNode().IsActive())
    {
        _fade = Start(Fade(alpha, seconds), std::move(onDone));
        return;
    }
    EndFade(alpha);
    if (onDone)
        onDone();
}

Routine<> LoadingScreenView::Fade(float alpha, float seconds)
{
    // Starting from the current alpha means that a `Hide` in the middle of a `Show` goes on from
    // there without a jump. Unscaled time keeps the fade independent of the game's time scale.
    const float from = Group().Alpha();
    for (float elapsed = 0; elapsed < seconds;)
    {
        elapsed += Time::UnscaledDelta();
        Group().SetAlpha(Lerp(from, alpha, SmoothStep01(elapsed / seconds)));
        co_await NextFrame();
    }
    // Sets the exact target, whatever the last frame's step came to.
    EndFade(alpha);
}

void LoadingScreenView::EndFade(float alpha)
{
    Group().SetAlpha(alpha);
    // Only a fade to nothing releases input. Ending at 1 must leave it blocked, as `Show` set it.
    if (alpha <= HiddenAlpha)
    {
        Group().SetInteractable(false);
        Group().SetBlocksInput(false);
    }
}
} // namespace ZuviQuest::UI
