/*
 * Takes a waiting request to its answer and applies injected faults on the way. `Serve` moves a
 * client from `Arrived` to `Held`, and `BeginAnswer` lets the service act and returns the
 * remaining work, which is stored in `Rest`. `ReleasePeer` runs that work at once, from a timer or
 * through `Release`. Each served request is recorded with its status, for `Requests` to search.
 */
#include "Sandbox/Server.h"

namespace Sandbox
{
namespace
{
constexpr std::string_view SocketPath = "/ws";
constexpr int SwitchingProtocols = 101;

std::string HeadOf(const Response& response)
{
    std::string head = fmt::format("HTTP/1.1 {} Sandbox\r\nConnection: close\r\nContent-Length: {}\r\n",
                                   response.Status, response.Body.size());
    if (!response.ContentType.empty())
        head += fmt::format("Content-Type: {}\r\n", response.ContentType);
    for (const auto& [name, value] : response.Headers)
        head += fmt::format("{}: {}\r\n", name, value);
    return head + "\r\n";
}
} // namespace

// Tries the path as it is and then without `ApiRoot`, so a request for "/api/v1/me" matches both
// the pattern "/api/v1/me" and the pattern "/me".
bool Server::Matches(const Pattern& pattern, const Request& request)
{
    const std::string_view path = request.Path;
    return pattern.Match(request.Method, path) ||
           (path.starts_with(ApiRoot) && pattern.Match(request.Method, path.substr(ApiRoot.size())));
}

std::vector<Request> Server::Requests(std::string method, std::string path) const
{
    const Pattern pattern{std::move(method), std::move(path)};
    std::vector<Request> requests;
    for (const Request& request : _record)
        if (Matches(pattern, request))
            requests.push_back(request);
    return requests;
}

void Server::Inject(std::string method, std::string path, Fault fault)
{
    _faults.emplace_back(Pattern{std::move(method), std::move(path)}, std::move(fault));
}

void Server::Answer(std::string method, std::string path, Response answer, int times)
{
    Inject(std::move(method), std::move(path), {.Answer = std::move(answer), .Times = times});
}

void Server::Fail(std::string method, std::string path, int status, std::string_view code, int times)
{
    Answer(std::move(method), std::move(path), Problem(status, code), times);
}

void Server::Hold(std::string method, std::string path, int times)
{
    Inject(std::move(method), std::move(path), {.Hold = true, .Times = times});
}

void Server::Drop(std::string method, std::string path, int times)
{
    Inject(std::move(method), std::move(path), {.Drop = true, .Times = times});
}

void Server::Release(std::string method, std::string path)
{
    const Pattern pattern{std::move(method), std::move(path)};
    // `_clients` is ordered by peer, so sorting by serial is what releases answers in the order
    // their requests arrived. Collecting them first also keeps the loop off `_clients`, which a
    // release may change.
    std::map<std::uint64_t, Peer> inOrder;
    for (const auto& [peer, client] : _clients)
        if (Matches(pattern, client.Asked))
            inOrder[client.Serial] = peer;
    for (const auto& [serial, peer] : inOrder)
        ReleasePeer(peer, serial);
}

int Server::HeldCount()
{
    // Lets the listener report clients that have gone, so that `OnGone` takes them out before the
    // count.
    _listener.Poll();
    const auto isHeld = [](const auto& entry) { return entry.second.Status.Stage == PeerStatus::Held; };
    return int(std::ranges::count_if(_clients, isHeld));
}

Server::PeerStatus Server::StatusOf(Peer peer) const
{
    const auto found = _clients.find(peer);
    return found == _clients.end() ? PeerStatus() : found->second.Status;
}

void Server::Serve(Peer peer)
{
    // `Run` offers each known peer whatever its stage, and one may have gone since the list was
    // made. An unknown peer has the stage `Moving`, so it stops here and `at` finds its client
    // below.
    if (StatusOf(peer).Stage != PeerStatus::Arrived)
        return;
    Client& client = _clients.at(peer);
    const Fault fault = TakeFault(client.Asked);
    // Even an answer that nobody holds passes through this stage, because `ReleasePeer` ignores
    // every other one.
    client.Status.Stage = PeerStatus::Held;
    client.Rest = BeginAnswer(peer, fault);
    // Recorded only now, so that the copy has the status that `BeginAnswer` noted. Dropped
    // requests are recorded too.
    _record.push_back(client.Asked);
    // A delay is looked at before `Hold`, so a fault with both goes out by its timer unless
    // `Release` comes first. The serial is copied because the peer may stand for another client by
    // then.
    if (fault.DelaySeconds > 0)
        After(fault.DelaySeconds, [this, peer, serial = client.Serial] { ReleasePeer(peer, serial); });
    else if (!fault.Hold)
        ReleasePeer(peer, client.Serial);
}

Fault Server::TakeFault(const Request& request)
{
    // A spent fault stays in the list with `Times` at 0 and is passed over, which lets the next
    // match strike.
    for (auto& [pattern, fault] : _faults)
        if (fault.Times > 0 && Matches(pattern, request))
        {
            --fault.Times;
            return fault;
        }
    return {};
}

/// Lets the service act and sends what goes ahead. The result completes the answer.
std::function<void()> Server::BeginAnswer(Peer peer, const Fault& fault)
{
    Client& client = _clients.at(peer);
    const auto cut = [this, peer] { _listener.Cut(peer); };
    if (fault.Drop)
        return cut;
    // Opening the socket is left to `Rest`, so a hold or delay postpones it. A fault with an
    // `Answer` skips this branch and refuses the upgrade with a plain response.
    if (!fault.Answer && client.Asked.Path == SocketPath)
    {
        client.Asked.Status = SwitchingProtocols;
        return [this, peer] { OpenSocket(peer); };
    }

    Response response = fault.Answer ? *fault.Answer : Handle(client.Asked);
    if (fault.Rewrite)
        fault.Rewrite(response);
    client.Asked.Status = response.Status;
    // Must come before `HeadOf`, so that Content-Length states the shortened size and the client
    // sees a complete message.
    if (fault.Garble)
        response.Body.resize(response.Body.size() / 2);
    std::string bytes = HeadOf(response) + response.Body;
    // With a head of 100 bytes, a body of 40 and `BytesFirst` 10, `ahead` is 140 - 40 + 10 = 110,
    // and 30 bytes wait. If `BytesFirst` covers the whole body, nothing goes ahead.
    if (fault.BytesFirst > 0 && fault.BytesFirst < response.Body.size())
    {
        const std::size_t ahead = bytes.size() - response.Body.size() + fault.BytesFirst;
        _listener.Write(peer, bytes.substr(0, ahead));
        bytes.erase(0, ahead);
        client.Status.Sent = fault.BytesFirst;
    }
    // Checked after the service has acted and the first bytes have left, so a client can get part
    // of an answer and then lose the connection.
    if (fault.LoseAnswer)
        return cut;
    return [this, peer, bytes = std::move(bytes)] {
        _listener.Write(peer, bytes);
        _listener.Finish(peer);
    };
}

void Server::ReleasePeer(Peer peer, std::uint64_t serial)
{
    if (StatusOf(peer).Stage != PeerStatus::Held || _clients.at(peer).Serial != serial)
        return;
    Client& client = _clients.at(peer);
    // Cleared before the rest runs, because `OpenSocket` sets a stage of its own that must
    // survive. `exchange` empties `Rest` first, so the work runs once and stays alive even if it
    // leads to the client being erased.
    client.Status = {};
    std::exchange(client.Rest, nullptr)();
}
} // namespace Sandbox
