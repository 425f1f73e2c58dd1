/*
 * Runs the server's side of the event socket as text packets. A released answer calls
 * `OpenSocket`; from then on `OnSocketMessage` replies to pings and sign-ins, and the push methods
 * reach the peers in the stage `OpenSocket`. Outgoing packets pass through `SendPacket`, which
 * keeps the `Sent` count right.
 */
#include "Sandbox/Server.h"

namespace Sandbox
{
namespace
{
std::string EventPacket(std::string_view event, const Json& payload)
{
    // The event "fed" with the payload {"id":1} becomes 42["fed",{"id":1}].
    return "42" + Json::Array({event, payload}).Dump();
}
} // namespace

void Server::OpenSocket(Peer peer)
{
    _clients.at(peer).Status.Stage = PeerStatus::OpenSocket;
    _listener.Upgrade(peer);
    SendPacket(peer, R"(0{"sid":"sandbox","upgrades":[],"pingInterval":25000,"pingTimeout":60000})");
}

void Server::OnSocketMessage(Peer peer, std::string text)
{
    Client& client = _clients.at(peer);
    ++client.Status.Received;
    if (text == "2")
        SendPacket(peer, "3");
    else if (text.starts_with("40"))
    {
        // What follows "40" is a JSON object with the token. A failed sign-in also clears an
        // earlier user, so user events stop, but the socket stays open.
        const User* user = Users().FindByAccessToken(Json::ParseOrNull(text.substr(2))["token"].Text(), Now());
        client.SocketUser = user ? user->Id : "";
        SendPacket(peer, user ? R"(40{"sid":"sandbox"})" : R"(44{"message":"unauthorized"})");
    }
    _socketPackets.push_back(std::move(text));
}

void Server::SendPacket(Peer peer, std::string packet)
{
    ++_clients.at(peer).Status.Sent;
    _listener.Write(peer, std::move(packet));
}

// Gives a copy, so callers can send or close while `_clients` changes.
std::vector<Peer> Server::OpenSockets() const
{
    std::vector<Peer> peers;
    for (const auto& [peer, client] : _clients)
        if (client.Status.Stage == PeerStatus::OpenSocket)
            peers.push_back(peer);
    return peers;
}

void Server::Push(const std::string& userId, std::string_view event, const Json& payload)
{
    // Sockets that have not signed in have an empty user, which an empty `userId` would otherwise
    // match.
    for (const Peer peer : OpenSockets())
        if (!userId.empty() && _clients.at(peer).SocketUser == userId)
            SendPacket(peer, EventPacket(event, payload));
}

void Server::PushToAll(std::string_view event, const Json& payload)
{
    for (const Peer peer : OpenSockets())
        if (!_clients.at(peer).SocketUser.empty())
            SendPacket(peer, EventPacket(event, payload));
}

void Server::PushPacket(const std::string& packet)
{
    for (const Peer peer : OpenSockets())
        SendPacket(peer, packet);
}

void Server::CloseSockets(int code)
{
    for (const Peer peer : OpenSockets())
    {
        // Takes the socket out of `OpenSockets` at once, so later pushes skip it even while its
        // connection is still closing.
        _clients.at(peer).Status = {};
        _listener.Finish(peer, code);
    }
}

void Server::CutSockets()
{
    for (const Peer peer : OpenSockets())
        _listener.Cut(peer);
}

std::vector<std::string> Server::SocketUsers()
{
    _listener.Poll();
    std::vector<std::string> users;
    for (const Peer peer : OpenSockets())
        users.push_back(_clients.at(peer).SocketUser);
    return users;
}
} // namespace Sandbox
