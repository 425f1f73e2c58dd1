#pragma once

// SocketThread.cpp is slow to compile, so this header includes none of ours.
#include <cstdint>
#include <memory>
#include <string>

namespace Engine
{
/// The thread that runs a world's WebSocket connections. Game code uses WebSocket.h.
class SocketThread
{
public:
    struct Target
    {
        bool IsSecure = false;
        std::string Host;
        std::string Port;
        /// The path with its query.
        std::string Resource;
    };

    /// Hears what happens to one connection, on the network thread.
    class Observer
    {
    public:
        virtual ~Observer() = default;
        virtual void OnConnected(std::uint16_t localPort, std::uint16_t remotePort) = 0;
        virtual void OnOpened() = 0;
        virtual void OnMessage(std::string message) = 0;
        /// The last call. `error` is empty after a close message, whatever its code. `refusedCertificate` says why
        /// the server's certificate was refused, and is empty unless it was.
        virtual void OnEnded(std::string error, std::string refusedCertificate) = 0;
    };

    SocketThread();
    /// Does what was asked so far as far as that needs no waiting, and then cuts every connection.
    ~SocketThread();

    /// `id` is the caller's name for the connection.
    void Open(std::uint64_t id, Target target, std::shared_ptr<Observer> observer);
    void Send(std::uint64_t id, std::string text);
    /// Closes an open connection after what is queued; cuts one that is not open yet.
    void Close(std::uint64_t id, int code, std::string reason);

private:
    struct State;
    std::unique_ptr<State> _state;
};
} // namespace Engine
