/*
 * Brings the network to rest and then the jobs, in that order, because the held requests counted
 * in the first step are the pending work that the second may leave. `SettleNetwork` looks at the
 * unfinished connections, serves or waits for the first that is not at rest, and looks again until
 * none is left.
 */
#include "Tests/Support/Settle.h"

#include "Engine/Core/Scope.h"
#include "Engine/Net/NetActivity.h"
#include "Engine/Scene/World.h"
#include "Sandbox/Server.h"

namespace Testing
{
namespace
{
using Engine::NetActivity;
using Status = Sandbox::Server::PeerStatus;

constexpr double PatienceSeconds = 60;
/// Jobs wake nobody when they finish, so they are looked at this often.
constexpr double JobCheckSeconds = 0.001;

// A connection to another port is at rest only as an open socket, so a plain request there must
// finish. For one to the sandbox the counts at both ends must agree: if it has sent 3 and the
// client has received 2, something is still under way.
bool IsAtRest(const NetActivity::Connection& connection, const Sandbox::Server& server)
{
    if (connection.IsEnding)
        return false;
    if (connection.RemotePort != server.Port())
        return connection.IsOpenSocket;
    const Status status = server.StatusOf(connection.LocalPort);
    if (connection.IsOpenSocket)
        return status.Stage == Status::OpenSocket && status.Received == connection.Sent &&
               status.Sent == connection.Received;
    return status.Stage == Status::Held && status.Sent == connection.Received;
}

/// Gives the number of requests that the sandbox holds.
int SettleNetwork(NetActivity& activity, Sandbox::Server& server)
{
    // Set before the first look, so that no change between a look and the wait is missed.
    activity.SetListener([&server] { server.Wire().Wake(); });
    const Engine::ScopeExit stopListening([&activity] { activity.SetListener({}); });
    while (true)
    {
        const auto connections = activity.Unfinished();
        const auto first = std::ranges::find_if(connections, [&](const auto& one) { return !IsAtRest(one, server); });
        if (first == connections.end())
            return int(std::ranges::count(connections, false, &NetActivity::Connection::IsOpenSocket));
        // Just the first restless connection is served. If it has not arrived yet, the loop waits
        // even when a later one has, which keeps the order.
        const bool isForServer = !first->IsEnding && first->RemotePort == server.Port();
        if (isForServer && server.StatusOf(first->LocalPort).Stage == Status::Arrived)
            server.Serve(first->LocalPort);
        else if (!server.Wire().Wait(PatienceSeconds))
            throw std::runtime_error("The network does not settle.");
    }
}
} // namespace

void Settle(Engine::World& world, Sandbox::Server& server)
{
    server.Tick();
    NetActivity* activity = Engine::FindService<NetActivity>();
    const int held = activity ? SettleNetwork(*activity, server) : 0;
    for (double waited = 0; world.PendingWork() > held; waited += JobCheckSeconds)
    {
        if (waited > PatienceSeconds)
            throw std::runtime_error("The jobs do not settle.");
        server.Wire().Wait(JobCheckSeconds);
    }
}
} // namespace Testing
