#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
/// The voice hub.
class PibboVoiceModal final : public Component
{
public:
    enum class VoiceTab
    {
        Nearby,
        Seminar,
        TenantCs,
        TeamDm,
        Global
    };
    static bool IsOpen();
    static void Show(VoiceTab tab = VoiceTab::Nearby);
};
} // namespace ZuviQuest::UI
