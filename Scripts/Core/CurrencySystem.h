#pragma once

#include "Scripts/Data/PlayerData.h"
#include "Scripts/Game.h"

namespace ZuviQuest::Core
{
/// Coins mirrored from the whole part of the current player's Zuvi balance, and gems kept only in memory. It follows
/// the app's current player record, also after a sign-in replaces it.
class CurrencySystem final : public Component
{
public:
    explicit CurrencySystem(int coins = 12450, int gems = 320) : _coins(coins), _gems(gems) {}

    /// With the coins and the gems.
    Event<int, int> CurrencyChanged;

    int Coins() const { return _coins; }
    int Gems() const { return _gems; }

    /// Amounts of 0 or less are ignored; the player record's balance follows.
    void AddCoins(int amount);
    /// False, and nothing changes, for 0 or less or more than there is.
    bool SpendCoins(int amount);
    void AddGems(int amount);
    bool SpendGems(int amount);

    /// The whole part of a balance, toward zero and within the 32-bit range.
    static int CoinsOf(const Decimal& balance);

private:
    void OnStart() override;
    void OnUpdate() override;
    void Follow(std::shared_ptr<PlayerData> player);
    void Announce() { CurrencyChanged.Raise(_coins, _gems); }

    int _coins;
    int _gems;
    std::shared_ptr<PlayerData> _player;
    bool _started = false;
};
} // namespace ZuviQuest::Core
