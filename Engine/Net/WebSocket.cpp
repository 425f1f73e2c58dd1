/*
 * Runs each socket across two threads: the network thread leaves news in a mailbox under a mutex,
 * and the main thread collects it when the world delivers. The link holds what `WebSocket`
 * reports, so the getters read plain fields without a lock. The client keeps a link in its list
 * until it is over, even when the `WebSocket` itself is gone. Sending and closing go the other
 * way, through the client to the thread, under the mailbox's id.
 */
#include "Engine/Net/WebSocket.h"

#include "Engine/Core/Url.h"
#include "Engine/Net/NetActivity.h"
#include "Engine/Net/RefusedCertificates.h"
#include "Engine/Net/SocketThread.h"
#include "Engine/Scene/World.h"

namespace Engine
{
namespace
{
constexpr double ConnectTimeoutSeconds = 30;

/// What the network thread has to tell of one connection.
class Mailbox final : public SocketThread::Observer
{
public:
    struct News
    {
        bool HasOpened = false;
        bool HasEnded = false;
        std::vector<std::string> Messages;
        std::string Error;
        std::string RefusedCertificate;
    };

    // `Id` is declared before `_activity` and so initialised first, which is why it uses the
    // parameter and not the member.
    explicit Mailbox(NetActivity& activity) : Id(activity.Begin()), _activity(activity) {}

    /// Each message is taken once; the rest stays as it is.
    News Take()
    {
        const std::lock_guard lock(_mutex);
        // The flags and texts are copied, not cleared, so a later call still tells of an opening
        // or ending that an earlier one saw.
        return {_news.HasOpened, _news.HasEnded, std::exchange(_news.Messages, {}), _news.Error,
                _news.RefusedCertificate};
    }

    bool IsConnecting()
    {
        const std::lock_guard lock(_mutex);
        return !_news.HasOpened && !_news.HasEnded;
    }

    void OnConnected(std::uint16_t localPort, std::uint16_t remotePort) override
    {
        _activity.Change(Id, [&](auto& connection) {
            connection.LocalPort = localPort;
            connection.RemotePort = remotePort;
        });
    }

    void OnOpened() override
    {
        const std::lock_guard lock(_mutex);
        _news.HasOpened = true;
        _activity.Change(Id, [](auto& connection) { connection.IsOpenSocket = true; });
    }

    void OnMessage(std::string message) override
    {
        const std::lock_guard lock(_mutex);
        _news.Messages.push_back(std::move(message));
        _activity.Change(Id, [](auto& connection) { ++connection.Received; });
    }

    void OnEnded(std::string error, std::string refusedCertificate) override
    {
        const std::lock_guard lock(_mutex);
        _news.HasEnded = true;
        _news.Error = std::move(error);
        _news.RefusedCertificate = std::move(refusedCertificate);
        _activity.End(Id);
    }

    const NetActivity::Id Id;

private:
    NetActivity& _activity;
    std::mutex _mutex;
    News _news;
};
} // namespace

class WebSocketClient;

/// The main thread's side of a connection.
struct WebSocketLink
{
    Ref<WebSocketClient> Client;
    std::shared_ptr<Mailbox> Mail;
    double ConnectDeadline = 0;
    WebSocket::Status State = WebSocket::Status::Connecting;
    bool HasOpened = false;
    std::deque<std::string> Messages;
    std::string Error;
    std::string Host;

    bool IsOver() const { return State == WebSocket::Status::Closed || State == WebSocket::Status::Failed; }
    void Deliver();
    void Close(int code, std::string reason);
};

/// A world's sockets: hands them to the network thread, and brings their news back between frames.
class WebSocketClient : public Object
{
public:
    WebSocketClient()
    {
        World::Current().OnDeliver.Subscribe(this, &WebSocketClient::Deliver);
        World::Current().CountPendingWork(this, [this] {
            // A link that was closed or timed out on this side may have no ending in its mailbox
            // yet. Without `IsOver` it would still count as pending.
            const auto isConnecting = [](const auto& link) { return !link->IsOver() && link->Mail->IsConnecting(); };
            return int(std::ranges::count_if(_links, isConnecting));
        });
    }

    void Begin(const std::shared_ptr<WebSocketLink>& link, const std::optional<Url>& url)
    {
        link->Client = this;
        link->Mail = std::make_shared<Mailbox>(Activity);
        link->ConnectDeadline = Time::RealPrecise() + ConnectTimeoutSeconds;
        _links.push_back(link);
        link->Host = url ? url->Host : "";
        // A bad address ends the mailbox by hand and never reaches the thread. The failure arrives
        // with the next delivery, like one from the network, and the state reads Connecting until
        // then.
        if (!url || (url->Scheme != "ws" && url->Scheme != "wss"))
            return link->Mail->OnEnded("Invalid address", {});
        Thread.Open(link->Mail->Id, {url->Scheme == "wss", url->Host, std::to_string(url->Port), url->PathAndQuery()},
                    link->Mail);
    }

    NetActivity& Activity = Static<NetActivity>();
    SocketThread Thread;

private:
    void Deliver()
    {
        // Links that are over on this side are skipped, so messages that come in after a local
        // `Close` are never received.
        for (const auto& link : _links)
            if (!link->IsOver())
                link->Deliver();
        std::erase_if(_links, [](const auto& link) { return link->IsOver(); });
    }

    std::vector<std::shared_ptr<WebSocketLink>> _links;
};

void WebSocketLink::Deliver()
{
    Mailbox::News news = Mail->Take();
    // Messages are taken over whatever the state turns out to be, so those that came together with
    // the ending can still be received.
    std::ranges::move(news.Messages, std::back_inserter(Messages));
    HasOpened = news.HasOpened;
    Error = std::move(news.Error);
    if (news.HasEnded && !news.RefusedCertificate.empty())
        LogRefusedCertificate(Host, news.RefusedCertificate);
    // The ending is tested before the opening: a connection that did both between two deliveries
    // goes straight to Closed or Failed, with `HasOpened` true.
    if (news.HasEnded)
        State = Error.empty() ? WebSocket::Status::Closed : WebSocket::Status::Failed;
    else if (HasOpened)
        State = WebSocket::Status::Open;
    else if (Time::RealPrecise() >= ConnectDeadline)
    {
        // `Close` must come first: it does nothing once the link is over, and it sets Closed,
        // which the next line turns into Failed. A connection begun at second 100 gets here at the
        // first delivery from second 130 on.
        Close(WebSocket::NormalClosure, {});
        State = WebSocket::Status::Failed;
        Error = "Connection timeout";
    }
}

void WebSocketLink::Close(int code, std::string reason)
{
    if (IsOver())
        return;
    // Set before the client is checked, so that a link without one still reads as closed.
    State = WebSocket::Status::Closed;
    if (!Client)
        return;
    // This only marks the activity record; the mailbox ends it in `OnEnded`.
    Client->Activity.Change(Mail->Id, [](auto& connection) { connection.IsEnding = true; });
    Client->Thread.Close(Mail->Id, code, std::move(reason));
}

WebSocket::WebSocket(const std::string& url) : _link(std::make_shared<WebSocketLink>())
{
    Static<WebSocketClient>().Begin(_link, Url::Parse(url));
}

WebSocket::~WebSocket()
{
    Close();
}

WebSocket::Status WebSocket::State() const
{
    return _link->State;
}

bool WebSocket::HasOpened() const
{
    return _link->HasOpened;
}

const std::string& WebSocket::Error() const
{
    return _link->Error;
}

bool WebSocket::Send(std::string text)
{
    // The state is that of the last delivery, so true means that the text was queued, not that it
    // arrived.
    if (State() != Status::Open || !_link->Client)
        return false;
    _link->Client->Activity.Change(_link->Mail->Id, [](auto& connection) { ++connection.Sent; });
    _link->Client->Thread.Send(_link->Mail->Id, std::move(text));
    return true;
}

std::optional<std::string> WebSocket::Receive()
{
    if (_link->Messages.empty())
        return std::nullopt;
    std::string message = std::move(_link->Messages.front());
    _link->Messages.pop_front();
    return message;
}

void WebSocket::Close(int code, std::string reason)
{
    _link->Close(code, std::move(reason));
}
} // namespace Engine
