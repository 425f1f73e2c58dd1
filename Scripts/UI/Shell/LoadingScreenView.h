#pragma once

#include "Scripts/Game.h"

namespace Engine
{
class AlphaGroup;
class Slider;
class UiImage;
class UiLabel;
} // namespace Engine

namespace ZuviQuest::UI
{
/// The full-screen overlay with a logo, a progress bar and two status lines. It stays in the scene, faded out.
class LoadingScreenView final : public Singleton<LoadingScreenView>
{
public:
    struct Widgets
    {
        Ref<UiImage> Background;
        Ref<UiImage> Logo;
        Ref<Slider> ProgressBar;
        Ref<UiImage> ProgressFill;
        Ref<UiLabel> Status;
        Ref<UiLabel> SubStatus;
    };

    explicit LoadingScreenView(Widgets widgets) : _widgets(std::move(widgets)) {}

    /// From `Show` until hiding begins.
    bool IsLoading() const { return _isLoading; }

    /// A fade of 0 seconds or less takes the default time, here and in `Hide`.
    void Show(std::string_view status, std::string_view subStatus, float fadeInSeconds = 0);
    /// An empty sub-status keeps the one shown.
    void SetProgress(float progress, std::string_view subStatus = {});
    void Hide(float fadeOutSeconds = 0, std::function<void()> onHidden = {});
    /// Whether it was loading, visible or blocking.
    bool HideImmediate();

private:
    void OnAwake() override;
    void OnEnable() override { _pulseTimer = 0; }
    void OnUpdate() override;

    void ApplyBranding();
    AlphaGroup& Group() const;
    void FadeTo(float alpha, float seconds, std::function<void()> onDone);
    Routine<> Fade(float alpha, float seconds);
    void EndFade(float alpha);

    Widgets _widgets;
    RoutineHandle _fade;
    float _pulseTimer = 0;
    bool _isLoading = false;
};
} // namespace ZuviQuest::UI
