#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

namespace Engine
{
/// What a world's network threads are busy with, for whoever steps that world by hand and must know when they have come
/// to rest. It is made with the world's first connection. Any thread may call it.
class NetActivity
{
public:
    using Id = std::uint64_t;

    struct Connection
    {
        /// Both 0 until it has connected.
        std::uint16_t LocalPort = 0;
        std::uint16_t RemotePort = 0;
        /// A WebSocket after its handshake.
        bool IsOpenSocket = false;
        /// Given up by its owner, and about to end.
        bool IsEnding = false;
        /// Messages of a socket.
        std::uint64_t Sent = 0;
        /// Messages of a socket, body bytes of a transfer.
        std::uint64_t Received = 0;
    };

    /// In the order in which they began.
    std::vector<Connection> Unfinished() const;

    /// `listener` is called after every change, on the thread that made it, and must not call back. Empty removes it.
    void SetListener(std::function<void()> listener);

    Id Begin();
    /// Does nothing once the connection has ended.
    void Change(Id id, const std::function<void(Connection&)>& change);
    void End(Id id);

private:
    mutable std::mutex _mutex;
    std::map<Id, Connection> _connections;
    Id _lastId = 0;
    std::function<void()> _listener;
};
} // namespace Engine
