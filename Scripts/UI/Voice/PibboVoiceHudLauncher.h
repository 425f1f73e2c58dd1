#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
/// The voice status launcher of the map HUD: it would hold a floating voice pill, but no code builds one, so it shows
/// nothing and takes no input; the voice hub opens from the HUD's voice menu and the shop sheet instead. Should a pill
/// ever be set, the launcher keeps it hidden.
class PibboVoiceHudLauncher final : public Singleton<PibboVoiceHudLauncher>
{
public:
    static constexpr auto NodeName = "PibboVoiceHudLauncher";

    /// After the scene has loaded: a hidden persistent node with the launcher, unless one exists.
    static void Bootstrap();

    /// The pill, when there is one.
    Ref<Node> Pill;

private:
    void OnUpdate() override;
};
} // namespace ZuviQuest::UI
