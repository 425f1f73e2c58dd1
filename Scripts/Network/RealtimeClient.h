#pragma once

#include "Scripts/Game.h"

#include <deque>

namespace Engine
{
class Json;
class WebSocket;
} // namespace Engine

namespace ZuviQuest::Network
{
/// The game server's event socket: Engine.IO and Socket.IO text packets over one WebSocket. It never reconnects by
/// itself; `NetworkBootstrap` makes it at the first frame and connects it for every session.
class RealtimeClient : public Singleton<RealtimeClient>
{
public:
    /// Starts from the settings "api.socketUrl" and "api.socketPingSeconds". It pings at that interval unless the
    /// address asks for Engine.IO 4 ("EIO=4"), whose server does the pinging and only wants answers.
    RealtimeClient();

    /// A server event: its name, and its payload as JSON text.
    Event<std::string, std::string> OnDomainEvent;
    Event<> OnConnected;
    /// With the reason: "open_failed", "read_fault", "server_close", "connect_error", "destroy" or the caller's.
    Event<std::string> OnDisconnected;

    bool IsConnected() const;
    /// Connecting or connected.
    bool HasSocket() const { return _ws != nullptr; }

    /// Ignored when the address is blank or the socket is open.
    void Configure(std::string_view wsUrl);
    /// Ignored while the socket is open. While it is opening, this only replaces the token that it will present.
    void Connect(std::string accessToken);
    /// Raises `OnDisconnected` even when there was no socket.
    void Disconnect(std::string reason);
    /// What cannot go out now waits, across connections, for the next packet that can.
    void Emit(std::string_view eventName, const Json& payload);

    /// Reads the data of a Socket.IO event packet, `["name", payload]`: the name, and the payload as JSON text ("{}"
    /// when there is none). Logs why data that is no JSON array is refused; an array without a name is let go quietly.
    static std::optional<std::pair<std::string, std::string>> ReadEvent(std::string_view data);

protected:
    void OnDestroy() override;

private:
    Routine<> ConnectAndRead();
    Routine<> Ping();
    void HandleFrame(std::string_view frame);
    void HandleSocketIoPacket(char type, std::string_view data);
    void DispatchEvent(std::string_view data);
    void EnqueueSend(std::string frame);
    void TryFlushSync();

    std::string _wsUrl;
    float _pingIntervalSec;
    std::shared_ptr<WebSocket> _ws;
    std::deque<std::string> _sendQueue;
    RoutineHandle _loop;
    RoutineHandle _ping;
    std::string _accessToken;
};
} // namespace ZuviQuest::Network
