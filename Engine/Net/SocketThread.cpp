/*
 * Runs WebSocket connections on one thread with Boost.Asio and Beast. The public methods post
 * their work to that thread, which alone touches the connections, so these need no locks. A
 * connection goes through a chain of asynchronous steps: resolve, connect, TLS if asked for,
 * WebSocket handshake, then a loop of reads beside a queue of writes. A failure at any step leads
 * to `End`, which tells the observer once.
 */
#include "Engine/Net/SocketThread.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <thread>

namespace Engine
{
namespace
{
namespace asio = boost::asio;
namespace websocket = boost::beast::websocket;
using Tcp = asio::ip::tcp;
using ErrorCode = boost::system::error_code;
using SecureStream = asio::ssl::stream<Tcp::socket>;

constexpr std::chrono::seconds CloseTimeout(5);
// A close frame carries at most 125 bytes, 2 of which are the code.
constexpr std::size_t MaxReasonBytes = 123;

class Connection
{
public:
    virtual ~Connection() = default;
    virtual void Open() = 0;
    virtual void Send(std::string text) = 0;
    virtual void Close(int code, const std::string& reason) = 0;
};

/// A connection over a plain or an encrypted stream. Its pending operations keep it alive.
template <class Stream>
class ConnectionOver final : public Connection, public std::enable_shared_from_this<ConnectionOver<Stream>>
{
public:
    template <class... Extra>
    ConnectionOver(SocketThread::Target target, std::shared_ptr<SocketThread::Observer> observer, asio::io_context& io,
                   Extra&... extra)
        : _target(std::move(target)), _observer(std::move(observer)), _resolver(io), _socket(io, extra...)
    {}

    void Open() override { _resolver.async_resolve(_target.Host, _target.Port, Then(&ConnectionOver::Connect)); }

    void Send(std::string text) override
    {
        _outbox.push_back(std::move(text));
        WriteNext();
    }

    // Before the handshake is done there is nobody to say goodbye to, so the connection ends at
    // once. Later the farewell waits behind the queued messages.
    void Close(int code, const std::string& reason) override
    {
        if (!_isOpen)
            return End(asio::error::operation_aborted);
        _farewell.emplace(static_cast<websocket::close_code>(code), reason.substr(0, MaxReasonBytes));
        WriteNext();
    }

private:
    /// A completion handler that goes on with `step`, or ends the connection when the operation failed.
    template <class... Results>
    auto Then(void (ConnectionOver::*step)(Results...))
    {
        // The handler owns a reference, which keeps the connection alive while an operation is
        // pending. An operation that succeeds after `End` finds no observer and starts nothing
        // more.
        return [self = this->shared_from_this(), step](ErrorCode error, Results... results) {
            if (error)
                self->End(error);
            else if (self->_observer)
                (self.get()->*step)(results...);
        };
    }

    Tcp::socket& Wire() { return boost::beast::get_lowest_layer(_socket); }

    void Connect(const Tcp::resolver::results_type& addresses)
    {
        asio::async_connect(Wire(), addresses, Then(&ConnectionOver::Secure));
    }

    void Secure(const Tcp::endpoint& remote)
    {
        ErrorCode ignored;
        Wire().set_option(Tcp::no_delay(true), ignored);
        _observer->OnConnected(Wire().local_endpoint(ignored).port(), remote.port());
        if constexpr (std::is_same_v<Stream, SecureStream>)
        {
            SecureStream& stream = _socket.next_layer();
            // Names the host in the handshake, so that a server with several certificates can pick
            // the right one. Like the verification settings, it must be set before the handshake
            // starts.
            SSL_set_tlsext_host_name(stream.native_handle(), _target.Host.c_str());
            stream.set_verify_mode(asio::ssl::verify_peer);
            stream.set_verify_callback(asio::ssl::host_name_verification(_target.Host));
            stream.async_handshake(asio::ssl::stream_base::client, Then(&ConnectionOver::Upgrade));
        }
        else
            Upgrade();
    }

    void Upgrade()
    {
        const bool isUsualPort = _target.Port == (_target.IsSecure ? "443" : "80");
        // The port is added only when it is unusual for the scheme: "example.com" for wss on 443,
        // "example.com:8080" on 8080.
        const std::string host = isUsualPort ? _target.Host : _target.Host + ":" + _target.Port;
        _socket.async_handshake(host, _target.Resource, Then(&ConnectionOver::Opened));
    }

    void Opened()
    {
        _isOpen = true;
        _observer->OnOpened();
        Read();
    }

    void Read() { _socket.async_read(_buffer, Then(&ConnectionOver::Received)); }

    void Received(std::size_t)
    {
        _observer->OnMessage(boost::beast::buffers_to_string(_buffer.data()));
        // A read appends to the buffer, so without this the next message would begin with the last
        // one.
        _buffer.clear();
        Read();
    }

    // Beast allows one write at a time. Of two quick sends, the first starts writing and the
    // second only queues, until `Written` calls here again. The text stays at the front of the
    // queue meanwhile, because the write refers to its bytes. After the farewell `_isWriting`
    // stays true, so nothing follows it.
    void WriteNext()
    {
        if (_isWriting || !_observer || (_outbox.empty() && !_farewell))
            return;
        _isWriting = true;
        if (!_outbox.empty())
            return _socket.async_write(asio::buffer(_outbox.front()), Then(&ConnectionOver::Written));
        // Limits the wait for the peer's answer to the close, which could otherwise last for ever.
        _socket.set_option(websocket::stream_base::timeout{CloseTimeout, websocket::stream_base::none(), false});
        _socket.async_close(*_farewell, Then(&ConnectionOver::Closed));
    }

    void Written(std::size_t)
    {
        _outbox.pop_front();
        _isWriting = false;
        WriteNext();
    }

    void Closed() { End(websocket::error::closed); }

    void End(ErrorCode error)
    {
        // Taking the observer away makes this run once. Closing the socket below cancels the
        // pending operations, whose handlers come back here and stop at the null.
        const auto observer = std::exchange(_observer, nullptr);
        if (!observer)
            return;
        ErrorCode ignored;
        _resolver.cancel();
        Wire().close(ignored);
        // Once the peer has sent a close code, say 1001, the error of a cancelled operation is not
        // reported.
        const bool closedByPeer = error == websocket::error::closed || _socket.reason().code != 0;
        observer->OnEnded(closedByPeer ? "" : error.message(), RefusedCertificate(error));
    }

    /// Why the handshake refused the server's certificate, or empty when it did not.
    std::string RefusedCertificate(ErrorCode error)
    {
        if constexpr (std::is_same_v<Stream, SecureStream>)
        {
            const long verified = SSL_get_verify_result(_socket.next_layer().native_handle());
            // Both tests are needed: TLS can also fail for reasons that have nothing to do with
            // the certificate, which leave the result at `X509_V_OK`.
            if (error.category() == asio::error::get_ssl_category() && verified != X509_V_OK)
                return X509_verify_cert_error_string(verified);
        }
        return {};
    }

    SocketThread::Target _target;
    /// Null once the connection has ended.
    std::shared_ptr<SocketThread::Observer> _observer;
    Tcp::resolver _resolver;
    websocket::stream<Stream, false> _socket;
    boost::beast::flat_buffer _buffer;
    std::deque<std::string> _outbox;
    std::optional<websocket::close_reason> _farewell;
    bool _isOpen = false;
    bool _isWriting = false;
};
} // namespace

struct SocketThread::State
{
    /// Made with the first wss connection, because reading the system's certificates takes a while.
    std::optional<asio::ssl::context> Tls;
    asio::io_context Io{1};
    // Without it `Io.run` would return as soon as there was no work, and the thread would end
    // before the first connection.
    asio::executor_work_guard<asio::io_context::executor_type> KeepRunning{Io.get_executor()};
    // Weak, so that a connection goes away with its last pending operation; `Open` sweeps out the
    // expired entries.
    std::map<std::uint64_t, std::weak_ptr<Connection>> Connections;
    // Declared last, because it starts running `Io` at once.
    std::thread Thread{[this] { Io.run(); }};

    std::shared_ptr<Connection> Make(const Target& target, const std::shared_ptr<Observer>& observer)
    {
        if (!target.IsSecure)
            return std::make_shared<ConnectionOver<Tcp::socket>>(target, observer, Io);
        if (!Tls)
        {
            ErrorCode ignored;
            Tls.emplace(asio::ssl::context::tls_client);
            Tls->set_default_verify_paths(ignored);
        }
        return std::make_shared<ConnectionOver<SecureStream>>(target, observer, Io, *Tls);
    }

    void With(std::uint64_t id, std::function<void(Connection&)> action)
    {
        asio::post(Io, [this, id, action = std::move(action)] {
            // An unknown or ended connection gives null here, and the order is dropped.
            if (const auto connection = Connections[id].lock())
                action(*connection);
        });
    }
};

SocketThread::SocketThread() : _state(std::make_unique<State>()) {}

SocketThread::~SocketThread()
{
    // Posted rather than called directly, so that orders posted earlier run first. Operations
    // still pending are then abandoned, and their observers hear no `OnEnded`.
    asio::post(_state->Io, [this] { _state->Io.stop(); });
    _state->Thread.join();
}

void SocketThread::Open(std::uint64_t id, Target target, std::shared_ptr<Observer> observer)
{
    asio::post(_state->Io, [&state = *_state, id, target = std::move(target), observer = std::move(observer)] {
        std::erase_if(state.Connections, [](const auto& entry) { return entry.second.expired(); });
        const auto connection = state.Make(target, observer);
        state.Connections[id] = connection;
        connection->Open();
    });
}

void SocketThread::Send(std::uint64_t id, std::string text)
{
    _state->With(id, [text = std::move(text)](Connection& connection) { connection.Send(text); });
}

void SocketThread::Close(std::uint64_t id, int code, std::string reason)
{
    _state->With(id, [code, reason = std::move(reason)](Connection& connection) { connection.Close(code, reason); });
}
} // namespace Engine
