#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::Network
{
/// Ties the event socket to the session: makes the `RealtimeClient` at the first frame, connects it whenever tokens
/// are stored and disconnects it when they are cleared.
class NetworkBootstrap : public Singleton<NetworkBootstrap>
{
public:
    /// A diagnostic read of the profile: "OK", "NOT_AUTHED" or the failure's code.
    static Routine<std::string> SanityCheck();

protected:
    void OnStart() override;

private:
    void ConnectSocket();

    /// The session for which the socket was last asked to connect.
    std::int64_t _socketGeneration = 0;
};
} // namespace ZuviQuest::Network
