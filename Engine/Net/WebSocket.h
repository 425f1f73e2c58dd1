#pragma once

#include <memory>
#include <optional>
#include <string>

namespace Engine
{

struct WebSocketLink;

/// One ws or wss connection that passes whole messages and never blocks a frame. For wss the certificate and the host
/// name are verified.
///
/// What it reports changes only between frames (or through `Close`). Destroying it closes the connection.
class WebSocket
{
public:
    enum class Status
    {
        Connecting,
        Open,
        /// By either side, with a close message.
        Closed,
        /// It could not be opened, or it broke; see `Error`.
        Failed,
    };

    static constexpr int NormalClosure = 1000;

    /// Starts to connect at once.
    explicit WebSocket(const std::string& url);
    ~WebSocket();
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;

    Status State() const;
    /// Whether the opening handshake succeeded, whatever has happened since.
    bool HasOpened() const;
    /// Why it failed. The text never holds the address.
    const std::string& Error() const;

    /// Queues one text message. False, and nothing is sent, unless the socket is open.
    bool Send(std::string text);

    /// The oldest message not yet taken, text or binary. Those that came before the end can be taken after it.
    std::optional<std::string> Receive();

    /// Sends what is queued and then a close message, in the background.
    void Close(int code = NormalClosure, std::string reason = {});

private:
    std::shared_ptr<WebSocketLink> _link;
};

} // namespace Engine
