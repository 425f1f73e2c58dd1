#pragma once

// Listener.cpp is slow to compile, so this header includes none of ours.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Sandbox
{
/// A connection, named by the client's port.
using Peer = std::uint16_t;
using HeaderList = std::vector<std::pair<std::string, std::string>>;

/// The sandbox's end of the wire: loopback only, one request per connection, and no thread of its own. Nothing happens
/// but inside `Poll` and `Wait`.
class Listener
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void OnRequest(Peer peer, std::string method, std::string target, HeaderList headers,
                               std::string body) = 0;
        virtual void OnSocketMessage(Peer peer, std::string text) = 0;
        /// The connection is over, whoever ended it.
        virtual void OnGone(Peer peer) = 0;
    };

    /// Port 0 takes a free one. Throws when the port is taken.
    Listener(std::uint16_t port, Delegate& delegate);
    ~Listener();

    std::uint16_t Port() const;

    /// Does what can be done without waiting.
    void Poll();
    /// Waits until something happens, at most `seconds`, and polls. False when nothing did.
    bool Wait(double seconds);
    /// Ends a `Wait`. This alone may be called from any thread.
    void Wake();

    /// Queues raw bytes of an answer, or one text message once the connection is a WebSocket.
    void Write(Peer peer, std::string bytes);
    /// Answers the peer's request with the WebSocket handshake.
    void Upgrade(Peer peer);
    /// Ends the connection after what is queued; a WebSocket with a close message of that code.
    void Finish(Peer peer, int closeCode = 1000);
    /// Ends the connection now.
    void Cut(Peer peer);

private:
    class Connection;
    struct State;
    std::unique_ptr<State> _state;
};
} // namespace Sandbox
