#pragma once

#include "Scripts/Game.h"
#include "Scripts/Network/Dtos/SafetyDtos.h"

#include <functional>
#include <optional>
#include <vector>

namespace ZuviQuest::Core
{
/// The live safety service: trusted contacts, the open SOS case with its location pings, and trip sharing.
class PibboSafetyLive final : public Singleton<PibboSafetyLive>
{
public:
    using Done = std::function<void(bool ok, const std::string& error)>;
    using LinkDone = std::function<void(bool ok, const std::string& link, const std::string& error)>;

    /// The open SOS case, or none.
    std::optional<Network::SafetyCaseDto> OpenSos;
    std::vector<Network::SafetyContactDto> Contacts;
    bool ContactsLoaded = false;

    void LoadContacts(Done done);
    void ShareTrip(LinkDone done);
};
} // namespace ZuviQuest::Core
