// Feeds arbitrary bytes to the realtime client as its server would send them: the WebSocket frames that follow the
// upgrade, read by the same stream as the socket thread's, and each message that they make read as an Engine.IO and
// Socket.IO packet. Input that starts with "HTTP/" is the whole answer to the upgrade too, with the handshake's key
// standing in for every "@ACCEPT@".
#include "Engine/Core/Log.h"
#include "Engine/Core/Services.h"
#include "Engine/Core/Text.h"
#include "Scripts/Network/RealtimeClient.h"

#include <boost/beast/_experimental/test/stream.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>

#include <cstdint>
#include <functional>

namespace
{
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using ErrorCode = boost::system::error_code;

constexpr std::string_view Upgrade = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                                     "Sec-WebSocket-Accept: @ACCEPT@\r\n\r\n";

/// The answer that the handshake request written to `server` expects.
std::string AcceptFor(std::string_view request)
{
    constexpr std::string_view Header = "Sec-WebSocket-Key: ";
    const auto start = request.find(Header) + Header.size();
    const auto key = request.substr(start, request.find("\r\n", start) - start);
    websocket::detail::sec_ws_accept_type accept;
    websocket::detail::make_sec_ws_accept(accept, key);
    return std::string(accept.data(), accept.size());
}

/// The client logs what it refuses, which would drown the fuzzer's own report.
struct Quiet final : Engine::LogListener
{
    void OnLine(Engine::LogLevel, std::string_view) override {}
    void OnEscapedException(std::string_view) override {}
};

std::vector<std::string> ReadMessages(std::string_view wire)
{
    boost::asio::io_context io;
    beast::test::stream server(io);
    websocket::stream<beast::test::stream, false> socket(io);
    socket.next_layer().connect(server);

    bool isOpen = false;
    socket.async_handshake("localhost:3000", "/socket.io/?EIO=4&transport=websocket&token=t",
                           [&](ErrorCode error) { isOpen = !error; });
    io.poll();
    std::string answer(wire.starts_with("HTTP/") ? "" : Upgrade);
    answer += wire;
    socket.next_layer().append(Engine::Text::Replace(answer, "@ACCEPT@", AcceptFor(server.str())));
    server.close();
    io.restart();
    io.poll();
    if (!isOpen)
        return {};

    std::vector<std::string> messages;
    beast::flat_buffer buffer;
    std::function<void(ErrorCode, std::size_t)> received = [&](ErrorCode error, std::size_t) {
        if (error)
            return;
        messages.push_back(beast::buffers_to_string(buffer.data()));
        buffer.clear();
        socket.async_read(buffer, received);
    };
    socket.async_read(buffer, received);
    io.restart();
    io.run();
    return messages;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using ZuviQuest::Network::RealtimeClient;
    static const Engine::Services services;
    static const auto& quiet = Engine::Provide<Engine::LogListener, Quiet>();
    static_cast<void>(quiet);
    for (const std::string& message : ReadMessages({reinterpret_cast<const char*>(data), size}))
    {
        // As the client reads a frame: an Engine.IO message ("4") holding a Socket.IO event ("2").
        const std::string frame = Engine::Text::ToValidUtf8(message);
        if (frame.starts_with("42"))
            static_cast<void>(RealtimeClient::ReadEvent(std::string_view(frame).substr(2)));
    }
    return 0;
}
