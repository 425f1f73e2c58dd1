// The scene radial menu, the profile dossier, and the profile card and token pill toggles: the parts of the view
// that fade or slide.

#include "Scripts/UI/Hud/MapHUDView.h"
#include "Engine/Core/Time.h"
#include "Engine/Ui/Ui.h"
#include "Scripts/UI/Hud/MapHudPanels.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr float RadialOpenSeconds = 0.24f;
constexpr float RadialCloseSeconds = 0.16f;
constexpr float DossierCloseSeconds = 0.18f;
constexpr float ToggleSeconds = 0.26f;
// The pill's background stays slightly see-through when open, while the profile card's goes to
// full alpha.
constexpr float TokenBackgroundAlpha = 0.9f;

// Fast at first, then slowing: t = 0.5 already gives 0.875.
float EaseOutCubic(float t)
{
    return 1 - (1 - t) * (1 - t) * (1 - t);
}

/// The end state of a card or pill toggle.
void SetToggleAtOnce(const Ref<Node>& rect, const Ref<AlphaGroup>& info, const Ref<UiImage>& background, float width,
                     bool expand, float backgroundAlpha)
{
    // Each part is optional, so a scene that lacks one still gets the others set.
    if (rect)
        UiRect::Of(*rect).SetWidth(width);
    if (info)
    {
        info->SetAlpha(expand ? 1 : 0);
        // A folded info group must not catch presses meant for what lies beneath it.
        info->SetBlocksInput(expand);
        info->GetNode().SetActive(expand);
    }
    if (background)
        background->SetAlpha(expand ? backgroundAlpha : 0);
}
} // namespace

void MapHUDView::ToggleRadialMenu()
{
    if (_isRadialOpen)
        CloseRadialMenu();
    else
        OpenRadialMenu();
}

void MapHUDView::OpenRadialMenu()
{
    if (!_radialMenuRoot)
        return;
    // The two overlays are not meant to be open together, so the dossier gives way first.
    if (_isDossierOpen)
        CloseProfileDossier();
    _isRadialOpen = true;
    _radialMenuRoot->SetActive(true);
    // A closing fade left running would end by deactivating the root that was just opened.
    _radialFade.Stop();
    _radialFade = Start(FadeGroup(_radialCanvasGroup, _radialMenuRoot, true, RadialOpenSeconds));
}

void MapHUDView::CloseRadialMenu()
{
    // The root stays active while it fades out, so a second call during the fade passes this test
    // and restarts the fade from the current alpha.
    if (!_radialMenuRoot || !_radialMenuRoot->IsActiveSelf())
        return;
    _isRadialOpen = false;
    _radialFade.Stop();
    // An inactive view cannot run the fade, so the menu is hidden directly.
    if (!GetNode().IsActive())
    {
        _radialMenuRoot->SetActive(false);
        return;
    }
    _radialFade = Start(FadeGroup(_radialCanvasGroup, _radialMenuRoot, false, RadialCloseSeconds));
}

void MapHUDView::ToggleProfileDossier()
{
    OpenProfileAvatar();
}

void MapHUDView::OpenProfileDossier()
{
    OpenProfileAvatar();
}

void MapHUDView::CloseProfileDossier()
{
    // With panels present they take the close request, and the scene's own dossier is left alone.
    if (_panels)
    {
        _panels->Close();
        return;
    }
    if (!_profileDossierRoot || !_profileDossierRoot->IsActiveSelf())
        return;
    _isDossierOpen = false;
    _dossierFade.Stop();
    _dossierFade = Start(FadeGroup(_profileDossierCanvasGroup, _profileDossierRoot, false, DossierCloseSeconds));
}

// The references are taken by value because the routine lives on across frames after its caller
// has returned.
Routine<> MapHUDView::FadeGroup(Ref<AlphaGroup> group, Ref<Node> root, bool opening, float seconds)
{
    if (group)
    {
        // Switched at the start, so a closing menu ignores presses while it is still visible.
        group->SetInteractable(opening);
        group->SetBlocksInput(opening);
    }
    // Starting from the present alpha lets an interrupted fade reverse without a jump.
    const float from = group ? group->Alpha() : 0;
    const float to = opening ? 1 : 0;
    for (float elapsed = 0;;)
    {
        elapsed += Time::UnscaledDelta();
        const float t = Clamp(elapsed / seconds, 0.0f, 1.0f);
        // Opening starts fast and closing starts slowly: halfway through, an opening from 0 is at
        // 0.875 and a closing from 1 is still at 0.75.
        const float eased = opening ? EaseOutCubic(t) : t * t;
        if (group)
            group->SetAlpha(from + (to - from) * eased);
        if (t >= 1)
            break;
        co_await NextFrame();
    }
    if (group)
        group->SetAlpha(to);
    // Deactivated only after the last step, or the fade-out would not be seen.
    if (!opening && root)
        root->SetActive(false);
}

// Profile card and token pill

void MapHUDView::ToggleProfileCard()
{
    SetProfileExpanded(!_isProfileExpanded);
}

void MapHUDView::ToggleTokenPill()
{
    SetTokenExpanded(!_isTokenExpanded);
}

void MapHUDView::SetProfileExpanded(bool expand, bool instant)
{
    // The flag changes even when there is no card to resize, so the next toggle still flips the
    // state.
    _isProfileExpanded = expand;
    // Stopped before either path, so an older animation cannot overwrite the new width.
    _profileToggle.Stop();
    const float width = expand ? _expandedWidth : _collapsedWidth;
    if (instant)
    {
        SetToggleAtOnce(_topLeftCardRect, _infoContainerCanvasGroup, _capsuleBackgroundImage, width, expand, 1);
        return;
    }
    if (_topLeftCardRect)
        _profileToggle =
            Start(AnimateWidth(_topLeftCardRect, _infoContainerCanvasGroup, _capsuleBackgroundImage, width, expand, 1));
}

void MapHUDView::SetTokenExpanded(bool expand, bool instant)
{
    _isTokenExpanded = expand;
    _tokenToggle.Stop();
    const float width = expand ? _expandedTokenWidth : _collapsedTokenWidth;
    if (instant)
    {
        SetToggleAtOnce(_tokenPillRect, _tokenInfoCanvasGroup, _tokenPillBackground, width, expand,
                        TokenBackgroundAlpha);
        return;
    }
    if (_tokenPillRect)
        _tokenToggle = Start(AnimateWidth(_tokenPillRect, _tokenInfoCanvasGroup, _tokenPillBackground, width, expand,
                                          TokenBackgroundAlpha));
}

Routine<> MapHUDView::AnimateWidth(Ref<Node> rect, Ref<AlphaGroup> info, Ref<UiImage> background, float width,
                                   bool expand, float backgroundAlpha)
{
    // The rect must be set when the routine begins; both callers check it before starting. Reading
    // the current width, and the alphas below, lets a toggle reversed midway carry on from where
    // it was.
    const float fromWidth = UiRect::Of(*rect).Width();
    const float fromInfo = info ? info->Alpha() : (expand ? 0.0f : 1.0f);
    const float fromBackground = background ? background->Color().A : (expand ? 0.0f : backgroundAlpha);
    const float toInfo = expand ? 1 : 0;
    const float toBackground = expand ? backgroundAlpha : 0;
    // Must be active before its alpha rises. When folding it stays active until the end state is
    // applied.
    if (expand && info)
        info->GetNode().SetActive(true);
    for (float elapsed = 0;;)
    {
        elapsed += Time::UnscaledDelta();
        const float t = Clamp(elapsed / ToggleSeconds, 0.0f, 1.0f);
        // The node may have gone while the routine waited for the next frame.
        if (!rect)
            co_return;
        // The width eases while the alphas run linearly: going from 100 to 300, the halfway width
        // is 275 and the info alpha is 0.5.
        UiRect::Of(*rect).SetWidth(fromWidth + (width - fromWidth) * EaseOutCubic(t));
        if (info)
            info->SetAlpha(fromInfo + (toInfo - fromInfo) * t);
        if (background)
            background->SetAlpha(fromBackground + (toBackground - fromBackground) * t);
        if (t >= 1)
            break;
        co_await NextFrame();
    }
    // Input blocking, and hiding the folded info, change only here, once the movement is over.
    SetToggleAtOnce(rect, info, background, width, expand, backgroundAlpha);
}
} // namespace ZuviQuest::UI
