/*
 * Holds one WebSocket and speaks Engine.IO and Socket.IO text frames over it. Connect starts a
 * routine that opens the socket, sends the Socket.IO connect packet and then handles received
 * frames until the connection ends; events leave through OnDomainEvent. Other outgoing frames pass
 * through a queue that is flushed only while the socket is open. A failed opening, a read fault, a
 * close by the server and a refused connect all end in Disconnect, and nothing here reconnects by
 * itself.
 */
#include "Scripts/Network/RealtimeClient.h"

#include "Engine/Core/Settings.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Url.h"
#include "Engine/Net/WebSocket.h"

namespace ZuviQuest::Network
{
namespace
{
/// Engine.IO 4, which an address asks for with "EIO=4", turned the heartbeat round: the server pings and drops a
/// client that pings it. Earlier versions, a server's default, wait for the client's pings.
bool ServerPings(std::string_view wsUrl)
{
    const auto address = Url::Parse(wsUrl);
    return address && address->Parameter("EIO") == "4";
}
} // namespace

RealtimeClient::RealtimeClient()
    : _wsUrl(Settings::Text("api.socketUrl")), _pingIntervalSec(float(Settings::Number("api.socketPingSeconds")))
{}

bool RealtimeClient::IsConnected() const
{
    return _ws && _ws->State() == WebSocket::Status::Open;
}

void RealtimeClient::Configure(std::string_view wsUrl)
{
    if (!Text::IsBlank(wsUrl) && !IsConnected())
        _wsUrl = wsUrl;
}

void RealtimeClient::Connect(std::string accessToken)
{
    if (IsConnected())
        return;
    _accessToken = std::move(accessToken);
    if (!_loop.IsRunning())
        _loop = Start(ConnectAndRead());
}

void RealtimeClient::Disconnect(std::string reason)
{
    // Each member is emptied before its old value is stopped or closed, so a repeated call finds
    // nothing left to end, though it still raises the event. As the event comes last, a handler
    // may call Connect at once.
    std::exchange(_loop, {}).Stop();
    std::exchange(_ping, {}).Stop();
    if (const auto socket = std::exchange(_ws, nullptr))
        socket->Close(WebSocket::NormalClosure, reason);
    OnDisconnected.Raise(reason);
}

void RealtimeClient::Emit(std::string_view eventName, const Json& payload)
{
    // "4" is an Engine.IO message and "2" a Socket.IO event: the name "move" with {"x":1} is sent
    // as 42["move",{"x":1}].
    EnqueueSend("42" + Json::Array({eventName, payload}).Dump());
}

void RealtimeClient::OnDestroy()
{
    Disconnect("destroy");
}

Routine<> RealtimeClient::ConnectAndRead()
{
    // The address holds the token: never log it.
    const char* separator = Text::Contains(_wsUrl, "?") ? "&" : "?";
    // The local copy keeps this socket alive and tells it from a later one that may take its place
    // in _ws.
    const auto socket = _ws = std::make_shared<WebSocket>(_wsUrl + separator + "token=" + Url::Escape(_accessToken));
    co_await Until([&socket] { return socket->State() != WebSocket::Status::Connecting; });
    if (!socket->HasOpened())
    {
        Log::Warning("[RealtimeClient] Offline; realtime connection unavailable: {}", socket->Error());
        co_return Disconnect("open_failed");
    }
    // Sent past the queue, so that the connect packet goes ahead of frames already waiting there.
    socket->Send("40" + Json{{"token", _accessToken}}.Dump());
    Log::Message("[RealtimeClient] WS connected. Awaiting Engine.IO open.");

    while (true)
    {
        while (const auto frame = socket->Receive())
        {
            HandleFrame(Text::ToValidUtf8(*frame));
            // Handling a frame may have disconnected, or even connected anew; the members then no
            // longer belong to this routine.
            if (_ws != socket)
                co_return;
        }
        // Tested only after the received frames are drained, so those that came before a close are
        // still handled.
        if (!IsConnected())
            break;
        co_await NextFrame();
    }
    const bool hasFailed = socket->State() == WebSocket::Status::Failed;
    if (hasFailed)
        Log::Warning("[RealtimeClient] Read fault: {}", socket->Error());
    Disconnect(hasFailed ? "read_fault" : "server_close");
}

Routine<> RealtimeClient::Ping()
{
    while (IsConnected())
    {
        // Queuing the ping also flushes frames that were waiting for the socket to open.
        EnqueueSend("2");
        co_await RealSeconds(_pingIntervalSec);
    }
}

void RealtimeClient::HandleFrame(std::string_view frame)
{
    if (frame.empty())
        return;
    switch (frame[0])
    {
    case '0':
        Log::Message("[RealtimeClient] Engine.IO open.");
        // A repeated open frame must not leave two heartbeats running.
        _ping.Stop();
        if (!ServerPings(_wsUrl))
            _ping = Start(Ping());
        return OnConnected.Raise();
    // Answers the server's ping with a pong; a server that pings drops a client that stays silent.
    case '2': return EnqueueSend("3");
    case '3': return;
    case '4':
        // 42["move",{}] is split into the type '2' and the data ["move",{}].
        if (frame.size() > 1)
            HandleSocketIoPacket(frame[1], frame.substr(2));
        return;
    default: Log::Message("[RealtimeClient] Unhandled engine frame type {0}", Text::Left(frame, 1));
    }
}

void RealtimeClient::HandleSocketIoPacket(char type, std::string_view data)
{
    switch (type)
    {
    case '0': return Log::Message("[RealtimeClient] Socket.IO CONNECT ack.");
    case '2': return DispatchEvent(data);
    case '4': Log::Warning("[RealtimeClient] CONNECT_ERROR: {}", data); return Disconnect("connect_error");
    case '5': return Log::Warning("[RealtimeClient] BINARY_EVENT not supported, ignoring.");
    default: Log::Message("[RealtimeClient] Unhandled Socket.IO packet type {0}", type);
    }
}

std::optional<std::pair<std::string, std::string>> RealtimeClient::ReadEvent(std::string_view data)
{
    const Parsed<Json> packet = Json::Parse(data);
    if (!packet || !packet->IsArray())
    {
        Log::Warning("[RealtimeClient] Failed to parse event JSON: {}", packet ? "not an array" : packet.Error);
        return std::nullopt;
    }
    const std::vector<Json>& items = packet->Items();
    if (items.empty() || !items[0].IsText())
        return std::nullopt;
    // Listeners get JSON text even without a payload: ["tick"] gives "tick" and "{}". Items after
    // the second are ignored.
    return std::pair(items[0].Text(), items.size() > 1 ? items[1].Dump() : "{}");
}

void RealtimeClient::DispatchEvent(std::string_view data)
{
    if (const auto event = ReadEvent(data))
        OnDomainEvent.Raise(event->first, event->second);
}

void RealtimeClient::EnqueueSend(std::string frame)
{
    _sendQueue.push_back(std::move(frame));
    TryFlushSync();
}

void RealtimeClient::TryFlushSync()
{
    // Until the socket is open, frames stay queued in order and leave with the first send that
    // finds it open.
    if (!IsConnected())
        return;
    // The queue is emptied before sending, so a frame that fails is logged and not tried again.
    for (std::string& frame : std::exchange(_sendQueue, {}))
        if (!_ws->Send(std::move(frame)))
            Log::Warning("[RealtimeClient] Send failed: {}", _ws->Error());
}
} // namespace ZuviQuest::Network
