#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::Core
{
/// The splash over the login screen at start-up: the logo pulses, holds and fades, and the splash removes itself.
class PibboSplashOverlay final : public Singleton<PibboSplashOverlay>
{
public:
    /// The artwork and the logo, which the splash shows from the first frame.
    static constexpr std::array<std::string_view, 2> Pictures{"PibboGo/PibboGo_LoginBG", "PibboGo/PibboGo_Logo"};
    /// The logo's pulse and the hold after it, in real time, during which the splash blocks input.
    static constexpr float PulseSeconds = 0.28f;
    static constexpr float HoldSeconds = 0.25f;

    static void ShowStartupSplash() { Ensure(); }

private:
    void OnAwake() override { BuildSplashCanvas(); }
    void OnStart() override { Start(PlaySplashRoutine()); }
    void OnDestroy() override;

    void BuildSplashCanvas();
    Node& CreateRoot();
    Routine<> PlaySplashRoutine();
    void ScaleLogo(float scale);
    /// Whether the screens beneath the splash are drawn too, unseen.
    void DrawBeneath(bool isDrawing);

    Ref<Node> _splashRootObj;
    Ref<Node> _logo;
    bool _isDrawingBeneath = false;
};
} // namespace ZuviQuest::Core
