#include "Scripts/Network/Points/ZuviPointCheckinManager.h"

namespace ZuviQuest::Network
{
struct ZuviPointCheckinManager::Step
{};

ZuviPointCheckinManager& ZuviPointCheckinManager::Ensure()
{
    if (auto* existing = Existing())
        return *existing;
    return Node::Create(NodeName).Add<ZuviPointCheckinManager>();
}

ZuviPointCheckinManager::AttemptPtr ZuviPointCheckinManager::State(const std::string& /*pointId*/)
{
    // TODO
    return {};
}

void ZuviPointCheckinManager::Act(const std::string& /*pointId*/)
{
    // TODO
}

void ZuviPointCheckinManager::Clear()
{
    // TODO
}

void ZuviPointCheckinManager::OnSession(const AuthSession& /*session*/)
{
    // TODO
}

std::string_view ZuviPointCheckinManager::Indonesian(std::string_view /*message*/)
{
    // TODO
    return {};
}

std::string ZuviPointCheckinManager::FlagMessage(const std::vector<std::string>* /*codes*/)
{
    // TODO
    return {};
}

void ZuviPointCheckinManager::OnAwake() {}
void ZuviPointCheckinManager::OnPause(bool /*paused*/) {}
void ZuviPointCheckinManager::OnDestroy() {}
} // namespace ZuviQuest::Network
