/*
 * Keeps the connections under way in a map guarded by one mutex, keyed by rising ids, which gives
 * `Unfinished` its order. The listener runs with that mutex held.
 */
#include "Engine/Net/NetActivity.h"

namespace Engine
{
std::vector<NetActivity::Connection> NetActivity::Unfinished() const
{
    const std::lock_guard lock(_mutex);
    std::vector<Connection> connections;
    for (const auto& [id, connection] : _connections)
        connections.push_back(connection);
    return connections;
}

void NetActivity::SetListener(std::function<void()> listener)
{
    const std::lock_guard lock(_mutex);
    _listener = std::move(listener);
}

NetActivity::Id NetActivity::Begin()
{
    const std::lock_guard lock(_mutex);
    // Ids start at 1, so the 0 of a new `HttpJob` names no connection.
    _connections[++_lastId] = {};
    return _lastId;
}

// `change` runs under the lock, so it must not call this object.
void NetActivity::Change(Id id, const std::function<void(Connection&)>& change)
{
    const std::lock_guard lock(_mutex);
    if (const auto found = _connections.find(id); found != _connections.end())
        change(found->second);
    if (_listener)
        _listener();
}

void NetActivity::End(Id id)
{
    const std::lock_guard lock(_mutex);
    _connections.erase(id);
    if (_listener)
        _listener();
}
} // namespace Engine
