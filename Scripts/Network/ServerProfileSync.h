#pragma once

#include "Scripts/Data/PlayerData.h"

#include <deque>

namespace ZuviQuest::Network
{
/// Replaces the player's level, experience and balance with the server's after a reward, one request at a time.
class ServerProfileSync : public Singleton<ServerProfileSync>
{
public:
    /// True when the profile was applied. It ends with false as soon as the session, `accountKey` or `player` is no
    /// longer the app's current one; only an account keyed "user:" and its id ever takes server progress.
    static Routine<bool> Refresh(std::string accountKey, std::shared_ptr<PlayerData> player);

protected:
    void OnDestroy() override;

private:
    struct Read;

    Routine<> Process();

    std::deque<std::shared_ptr<Read>> _queue;
    bool _running = false;
};
} // namespace ZuviQuest::Network
