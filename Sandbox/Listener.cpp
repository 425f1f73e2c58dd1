/*
 * Serves HTTP requests and WebSocket messages with Asio, on whichever thread calls `Poll` or
 * `Wait`. `Accept` makes one `Connection` per client, and its steps follow one another as
 * completion handlers made by `Then`. Requests, messages and endings go to the delegate; answers
 * come back by peer and queue in an outbox that is written one entry at a time. A connection ends
 * in `Cut`, whether by request, by failure or after its last write.
 */
#include "Sandbox/Listener.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

namespace Sandbox
{
namespace
{
namespace asio = boost::asio;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using Tcp = asio::ip::tcp;
using ErrorCode = boost::system::error_code;

constexpr std::uint64_t MaxBodyBytes = 32 << 20;
} // namespace

struct Listener::State
{
    Delegate& Owner;
    // Declared before `Acceptor`, and so destroyed after it, because the acceptor refers to it.
    asio::io_context Io{1};
    Tcp::acceptor Acceptor{Io};
    std::uint16_t Port = 0;
    std::map<Peer, std::shared_ptr<Connection>> Connections;

    void Accept();

    std::shared_ptr<Connection> Find(Peer peer)
    {
        const auto found = Connections.find(peer);
        return found == Connections.end() ? nullptr : found->second;
    }
};

class Listener::Connection : public std::enable_shared_from_this<Connection>
{
public:
    Connection(State& state, Peer peer, Tcp::socket socket) : _state(state), _peer(peer), _socket(std::move(socket)) {}

    void ReadRequest()
    {
        // A body over the limit fails the read, which cuts the connection: the delegate then gets
        // `OnGone` without an `OnRequest`.
        _parser.body_limit(MaxBodyBytes);
        http::async_read(Wire(), _buffer, _parser, Then(&Connection::OnRequest));
    }

    void Write(std::string bytes)
    {
        _outbox.push_back(std::move(bytes));
        WriteNext();
    }

    void Upgrade()
    {
        // Marking a write as running holds back the outbox until the handshake is out;
        // `OnUpgraded` releases it.
        _isSocket = _isWriting = true;
        _socket.async_accept(_parser.get(), Then(&Connection::OnUpgraded));
    }

    // The stored code also tells `WriteNext` that the connection is to end once the outbox is
    // empty.
    void Finish(int closeCode)
    {
        _closeCode = closeCode;
        WriteNext();
    }

    void Cut()
    {
        // Closing the socket makes the pending operations fail, and their handlers call `Cut`
        // again; only the first call does anything.
        if (std::exchange(_isOver, true))
            return;
        ErrorCode ignored;
        Wire().close(ignored);
        // This may drop the map's last reference, so the caller must hold a `shared_ptr` of its
        // own. It comes before `OnGone` so that the delegate no longer reaches this peer.
        _state.Connections.erase(_peer);
        _state.Owner.OnGone(_peer);
    }

private:
    /// A completion handler that goes on with `step`, or cuts the connection when the operation failed.
    struct Continuation
    {
        // Keeps the connection alive while an operation is pending.
        std::shared_ptr<Connection> Self;
        void (Connection::*Step)();

        void operator()(ErrorCode error, std::size_t = 0) const
        {
            // An operation may still succeed after `Cut`; its step is then skipped.
            if (error)
                Self->Cut();
            else if (!Self->_isOver)
                (Self.get()->*Step)();
        }
    };

    Continuation Then(void (Connection::*step)()) { return {shared_from_this(), step}; }
    Tcp::socket& Wire() { return _socket.next_layer(); }

    void OnRequest()
    {
        auto& request = _parser.get();
        HeaderList headers;
        for (const auto& field : request)
            headers.emplace_back(field.name_string(), field.value());
        // The watch for a hang-up starts before the delegate is called, since the delegate may end
        // the connection within that call.
        Wire().async_wait(Tcp::socket::wait_read, Then(&Connection::OnReadable));
        _state.Owner.OnRequest(_peer, request.method_string(), request.target(), std::move(headers),
                               std::move(request.body()));
    }

    /// A client that waits for its answer sends nothing more, so it has hung up.
    void OnReadable()
    {
        // After an upgrade, incoming bytes are messages for `ReadMessage`, so the watch stops.
        if (_isSocket)
            return;
        char byte = 0;
        // Peeks without waiting. `EAGAIN` means that nothing has come after all, so the watch goes
        // on; end of stream, a byte or another error ends the connection.
        if (::recv(Wire().native_handle(), &byte, 1, MSG_PEEK | MSG_DONTWAIT) < 0 && errno == EAGAIN)
            Wire().async_wait(Tcp::socket::wait_read, Then(&Connection::OnReadable));
        else
            Cut();
    }

    void OnUpgraded()
    {
        _isWriting = false;
        WriteNext();
        ReadMessage();
    }

    void ReadMessage()
    {
        // A read appends to the buffer, so the last message must go first.
        _buffer.clear();
        _socket.async_read(_buffer, Then(&Connection::OnMessage));
    }

    void OnMessage()
    {
        _state.Owner.OnSocketMessage(_peer, boost::beast::buffers_to_string(_buffer.data()));
        ReadMessage();
    }

    // Starts the next write unless one is running, and closes only when the outbox is empty. After
    // `Write(a)`, `Write(b)` and `Finish(1000)`, `a` is under way; `OnWritten` then starts `b`,
    // and after `b` comes the close.
    void WriteNext()
    {
        if (_isWriting || (_outbox.empty() && !_closeCode))
            return;
        _isWriting = true;
        if (!_outbox.empty() && _isSocket)
            _socket.async_write(asio::buffer(_outbox.front()), Then(&Connection::OnWritten));
        else if (!_outbox.empty())
            asio::async_write(Wire(), asio::buffer(_outbox.front()), Then(&Connection::OnWritten));
        else if (_isSocket)
            _socket.async_close(static_cast<websocket::close_code>(*_closeCode), Then(&Connection::Cut));
        else
            Cut();
    }

    void OnWritten()
    {
        // The entry is removed only now because the write was reading from its memory.
        _outbox.pop_front();
        _isWriting = false;
        WriteNext();
    }

    State& _state;
    Peer _peer;
    websocket::stream<Tcp::socket, false> _socket;
    boost::beast::flat_buffer _buffer;
    http::request_parser<http::string_body> _parser;
    std::deque<std::string> _outbox;
    std::optional<int> _closeCode;
    bool _isSocket = false;
    bool _isWriting = false;
    bool _isOver = false;
};

void Listener::State::Accept()
{
    Acceptor.async_accept([this](ErrorCode error, Tcp::socket socket) {
        // When the accept failed or the client has already left, there is no remote endpoint and
        // the port reads as 0.
        const Peer peer = socket.remote_endpoint(error).port();
        socket.set_option(Tcp::no_delay(true), error);
        if (peer != 0)
        {
            // A client port can come round again before the end of its old connection was noticed.
            // Cutting that one first lets the delegate hear `OnGone` before the new request.
            if (const auto stale = Find(peer))
                stale->Cut();
            Connections[peer] = std::make_shared<Connection>(*this, peer, std::move(socket));
            Connections[peer]->ReadRequest();
        }
        Accept();
    });
}

Listener::Listener(std::uint16_t port, Delegate& delegate) : _state(new State{delegate})
{
    try
    {
        _state->Acceptor = Tcp::acceptor(_state->Io, {asio::ip::address_v4::loopback(), port});
    }
    catch (const boost::system::system_error& error)
    {
        throw std::runtime_error(fmt::format("port {}: {}", port, error.code().message()));
    }
    // Read back from the socket, since for port 0 the system chose the number.
    _state->Port = _state->Acceptor.local_endpoint().port();
    _state->Accept();
}

// Defined here because `unique_ptr` needs the complete `State` to delete it.
Listener::~Listener() = default;

std::uint16_t Listener::Port() const
{
    return _state->Port;
}

void Listener::Poll()
{
    _state->Io.poll();
}

bool Listener::Wait(double seconds)
{
    // Rounded to whole milliseconds: 0.25 waits up to 250, and 0.0004 does not wait. A `Wake`
    // counts as something happening.
    const bool happened = _state->Io.run_one_for(std::chrono::milliseconds(std::lround(seconds * 1000))) > 0;
    Poll();
    return happened;
}

void Listener::Wake()
{
    asio::post(_state->Io, [] {});
}

void Listener::Write(Peer peer, std::string bytes)
{
    // A peer that is gone is ignored. The copied pointer keeps the connection alive even if the
    // call cuts it.
    if (const auto connection = _state->Find(peer))
        connection->Write(std::move(bytes));
}

void Listener::Upgrade(Peer peer)
{
    if (const auto connection = _state->Find(peer))
        connection->Upgrade();
}

void Listener::Finish(Peer peer, int closeCode)
{
    if (const auto connection = _state->Find(peer))
        connection->Finish(closeCode);
}

void Listener::Cut(Peer peer)
{
    if (const auto connection = _state->Find(peer))
        connection->Cut();
}
} // namespace Sandbox
