/*
 * Keeps coins in step with the current player's Zuvi balance, and gems in memory alone. A coin
 * change goes to the local count first, then to the player record, whose balance event sets the
 * count again from the balance itself. Each update checks whether the app has another player
 * record and, if so, follows that one.
 */
#include "Scripts/Core/CurrencySystem.h"

#include "Scripts/Core/AppManager.h"

namespace ZuviQuest::Core
{
namespace
{
std::shared_ptr<PlayerData> CurrentPlayer()
{
    const AppManager* app = AppManager::Instance();
    return app ? app->Player : nullptr;
}
} // namespace

int CurrencySystem::CoinsOf(const Decimal& balance)
{
    // 12.9 gives 12, and 3,000,000,000 gives the largest int, 2,147,483,647.
    return ClampToInt(balance.Truncate().ToInt64());
}

void CurrencySystem::AddCoins(int amount)
{
    if (amount <= 0)
        return;
    _coins = SaturatingAdd(_coins, amount);
    Announce();
    if (_player)
        _player->AddZuviTokens(amount);
}

bool CurrencySystem::SpendCoins(int amount)
{
    if (amount <= 0 || _coins < amount)
        return false;
    _coins -= amount;
    Announce();
    if (_player)
        _player->AddZuviTokens(-Decimal(amount));
    return true;
}

void CurrencySystem::AddGems(int amount)
{
    if (amount <= 0)
        return;
    _gems = SaturatingAdd(_gems, amount);
    Announce();
}

bool CurrencySystem::SpendGems(int amount)
{
    if (amount <= 0 || _gems < amount)
        return false;
    _gems -= amount;
    Announce();
    return true;
}

void CurrencySystem::OnStart()
{
    _started = true;
    Follow(CurrentPlayer());
}

void CurrencySystem::OnUpdate()
{
    if (std::shared_ptr<PlayerData> player = CurrentPlayer(); _started && player != _player)
        Follow(std::move(player));
}

void CurrencySystem::Follow(std::shared_ptr<PlayerData> player)
{
    // The handler captures this, so an old record left subscribed could go on overwriting the
    // coins of the new one.
    if (_player)
        _player->OnZuviBalanceChanged.Unsubscribe(this);
    _player = std::move(player);
    // Without a player the last coin count stays.
    if (_player)
    {
        _player->OnZuviBalanceChanged.Subscribe(this, [this](const Decimal& balance) {
            _coins = CoinsOf(balance);
            Announce();
        });
        _coins = CoinsOf(_player->ZuviTokenBalance);
    }
    Announce();
}
} // namespace ZuviQuest::Core
