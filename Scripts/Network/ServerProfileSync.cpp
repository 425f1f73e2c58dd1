/*
 * Queues requests to refresh the player's progress and works through them in a single routine.
 * `Refresh` adds a `Read` and waits on it, while `Process` takes reads from the front, asks
 * `AuthClient::Me` and applies the answer. Each read remembers the account, player and session
 * generation it began with, and is compared with the app's current ones before the request, after
 * it and before success is reported.
 */
#include "Scripts/Network/ServerProfileSync.h"

#include "Scripts/Core/AppManager.h"
#include "Scripts/Network/ApiClient.h"
#include "Scripts/Network/AuthClient.h"

namespace ZuviQuest::Network
{
namespace
{
/// A sign, digits and a point only: no blanks, separators or exponent.
std::optional<Decimal> ParseBalance(std::string_view text)
{
    return text.find_first_not_of("+-.0123456789") == std::string_view::npos ? Decimal::Parse(text) : std::nullopt;
}
} // namespace

// Shared by the waiting `Refresh` and by `Process`, so either may let go of it first.
struct ServerProfileSync::Read
{
    std::string Account;
    std::shared_ptr<PlayerData> Player;
    std::int64_t Generation = 0;
    bool Done = false;
    bool Success = false;

    bool IsCurrent() const
    {
        const ApiClient* api = ApiClient::Instance();
        const AppManager* app = AppManager::Instance();
        return api && api->IsAuthenticated() && api->SessionGeneration() == Generation && app &&
               app->AccountKey == Account && app->Player == Player;
    }

    // All checks come before the one write, so a refused profile leaves the player untouched. Id
    // 42 matches only the account "user:42".
    bool Apply(const UserProfile& profile) const
    {
        const std::optional<Decimal> balance = ParseBalance(profile.ResolvedZuviBalance());
        if (!Player || "user:" + profile.Id != Account)
            return false;
        if (profile.Level <= 0 || profile.ResolvedXp() < 0 || !balance || *balance < 0)
            return false;
        Player->ApplyServerProgress(profile.Level, profile.ResolvedXp(), *balance);
        return true;
    }
};

Routine<bool> ServerProfileSync::Refresh(std::string accountKey, std::shared_ptr<PlayerData> player)
{
    if (!ApiClient::Instance())
        co_return false;
    ServerProfileSync& sync = Existing() ? *Existing() : Node::Create("[ServerProfileSync]").Add<ServerProfileSync>();
    const auto read = std::make_shared<Read>(accountKey, player, ApiClient::Instance()->SessionGeneration());
    sync._queue.push_back(read);
    if (!sync._running)
        sync.Start(sync.Process());
    // A read that went stale ends the wait at once; its entry stays behind for `Process` to skip
    // or discard.
    co_await Until([&read] { return read->Done || !read->IsCurrent(); });
    co_return read->Done && read->Success && read->IsCurrent();
}

Routine<> ServerProfileSync::Process()
{
    const ScopedFlag running(_running);
    while (!_queue.empty())
    {
        const std::shared_ptr<Read> read = _queue.front();
        _queue.pop_front();
        // Runs on every way out of this pass, `continue` included, so no waiter is left hanging.
        // `Success` is already set by then.
        const ScopeExit finish([&read] { read->Done = true; });
        if (!read->IsCurrent())
            continue;
        const auto me = co_await AuthClient::Me();
        // The session may have changed during the request, hence the second check before anything
        // is written.
        read->Success = me.IsSuccess && read->IsCurrent() && read->Apply(*me.Data);
    }
}

void ServerProfileSync::OnDestroy()
{
    for (const auto& read : std::exchange(_queue, {}))
        read->Done = true;
}
} // namespace ZuviQuest::Network
