#pragma once

#include "Engine/Core/JsonRecord.h"
#include "Engine/Tiles/GeoPoint.h"
#include "Scripts/Game.h"

#include <array>

namespace ZuviQuest::Location
{
struct GpsLocation;
}

namespace ZuviQuest::Core
{
/// What came of a care operation that may be refused, with the text to show the player either way.
struct CareResult
{
    bool Succeeded = false;
    std::string Feedback;

    explicit operator bool() const { return Succeeded; }
};

/// The one owner of the local care economy: PTS, level, needs, care bag, wardrobe and quests, in one record per wallet.
/// Others read its values and change them only through its operations, each of which saves at once. When an operation
/// makes the creature evolve, its feedback is the evolution text.
class PibboCareSystem final : public Singleton<PibboCareSystem>
{
public:
    struct WardrobeDef
    {
        std::string Id;
        std::string Name;
        std::string Description;
        Color PrimaryColor;
        Color AccentColor;
        bool RequiresGachaUnlock = false;
    };

    struct ShopItemDef
    {
        std::string Id;
        std::string Name;
        std::string Description;
        std::string ActionLabel;
        int CostPts = 0;
        int FullnessGain = 0;
        int HappinessGain = 0;
        int XpGain = 0;
        bool IsToy = false;
    };

    struct QuestDef
    {
        std::string Id;
        std::string Title;
        std::string Description;
        int Target = 0;
        int RewardPts = 0;
        int RewardXp = 0;
    };

    struct OwnedItem
    {
        ShopItemDef Item;
        int Quantity = 0;
    };

    struct BagSlotState
    {
        std::string ItemId;
        int Quantity = 0;
        JSON_FIELDS_EXACT(ItemId, Quantity)
    };

    struct QuestState
    {
        std::string Id;
        int Progress = 0;
        bool Claimed = false;
        JSON_FIELDS_EXACT(Id, Progress, Claimed)
    };

    /// The stored record. Dates are UTC days, "yyyy-MM-dd".
    struct CareSaveData
    {
        int Points = 150;
        int Level = 1;
        int Xp = 0;
        int Fullness = 70;
        int Happiness = 75;
        int TotalPets = 0;
        int TotalFeeds = 0;
        int TotalBuys = 0;
        int ComboStreak = 0;
        int TotalDropsOpened = 0;
        int TotalGachaPulls = 0;
        float WalkedMeters = 0;
        std::string EquippedWardrobeId = "none";
        std::string LastPhotoRewardDate;
        std::string LastPetRewardDate;
        int DailyPetRewardCount = 0;
        std::vector<std::string> UnlockedWardrobes;
        std::vector<BagSlotState> Bag;
        std::vector<QuestState> Quests;
        JSON_FIELDS_EXACT(Points, Level, Xp, Fullness, Happiness, TotalPets, TotalFeeds, TotalBuys, ComboStreak,
                          TotalDropsOpened, TotalGachaPulls, WalkedMeters, EquippedWardrobeId, LastPhotoRewardDate,
                          LastPetRewardDate, DailyPetRewardCount, UnlockedWardrobes, Bag, Quests)
    };

    /// The wardrobe id of wearing nothing.
    static constexpr auto NoWardrobe = "none";

    /// In the order in which they are shown. Despite the name, each quest is claimed once per record.
    static const std::array<WardrobeDef, 7> WardrobeCatalog;
    static const std::array<ShopItemDef, 7> Catalog;
    static const std::array<QuestDef, 5> DailyQuests;
    /// Null for an id that is not in the catalogue.
    static const ShopItemDef* TryGetItem(std::string_view itemId);
    static const WardrobeDef* TryGetWardrobe(std::string_view wardrobeId);
    static const QuestDef* TryGetQuest(std::string_view questId);

    /// After every change of the record, and after loading one.
    Event<> OnCareStateChanged;
    /// The new stage and its title. Raised in mid-operation, before the save.
    Event<int, std::string> OnEvolved;

    static void Bootstrap() { Ensure(); }

    // The record

    /// Switches to the record of the signed-in wallet, or to the one that all accounts without a wallet share.
    void LoadForCurrentAccount();
    bool IsLoadedFor(std::string_view walletAddress) const;
    /// Carries wardrobe unlocks and the worn item, and nothing else, to another wallet. True when it wrote anything.
    static bool MigrateLegacyCosmeticsOnly(std::string_view legacyAddress, std::string_view verifiedAddress);

    int Points() const { return _data.Points; }
    int Level() const { return std::max(1, _data.Level); }
    /// Experience inside the current level.
    int Xp() const { return _data.Xp; }
    int XpForNextLevel() const;
    /// 0..100.
    int Fullness() const { return Clamp(_data.Fullness, 0, 100); }
    int Happiness() const { return Clamp(_data.Happiness, 0, 100); }
    /// 0..3.
    int EvolutionStage() const;
    std::string EvolutionTitle() const;
    std::string EquippedWardrobeId() const;
    /// Mini-games won in a row.
    int ComboStreak() const { return std::max(0, _data.ComboStreak); }
    bool IsFeverActive() const { return ComboStreak() > 2; }
    int TotalDropsOpened() const { return _data.TotalDropsOpened; }
    int TotalGachaPulls() const { return _data.TotalGachaPulls; }

    int GetQuantity(std::string_view itemId) const;
    /// The items in stock, in catalogue order.
    std::vector<OwnedItem> GetOwnedItems() const;
    /// A copy. An id without a state gets a fresh one, which the next save keeps.
    QuestState GetQuestState(std::string_view questId) { return StateOf(questId); }
    int CountClaimableQuests();
    int CountCompletedQuests();
    bool IsWardrobeUnlocked(std::string_view wardrobeId) const;
    /// Empty when every gacha-only item is unlocked.
    std::string GetNextLockedLegendaryWardrobe() const;

    // Operations

    std::string PetPibbo();
    CareResult BuyItem(std::string_view itemId);
    CareResult UseItemFromBag(std::string_view itemId);
    CareResult ClaimQuest(std::string_view questId);
    CareResult ClaimDailyPhotoBonus();
    std::string EquipWardrobe(std::string_view wardrobeId);
    std::string UnlockAndEquipWardrobe(std::string_view wardrobeId);
    /// These two ignore amounts that are not positive, and answer with the evolution text or an empty one.
    std::string AwardDirectReward(int points, int xp, std::string_view itemId = {}, int itemQuantity = 0);
    std::string GrantGachaReward(int points, int xp, std::string_view itemId, int itemQuantity,
                                 std::string_view wardrobeId, bool postToLand = true);
    void RecordMiniGameResult(bool won);
    /// Takes over the land's balance.
    void SetAuthoritativeServerPoints(int points);

    /// Builds the evolution pieces and the worn item anew; for when the avatar has been replaced.
    void RefreshAvatarVisuals();

private:
    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;
    void HandleAppStateChanged();
    void HandleLocationUpdated(const GpsLocation& location);
    void AddWalkedDistance(float meters);
    void DecayNeeds();
    void CheckWalletQuest();
    void SyncToPlayerData() const;

    void Save() const;
    /// The two ways in which an operation ends.
    void SaveAndNotify() const;
    void SaveMirrorAndNotify() const;
    void AddPoints(int points);
    /// Tells the land of PTS earned or spent here, while the wallet whose record this is stays connected.
    static void PostToLand(std::string action, std::string_view targetId, int hintPts, int hintXp);
    void AddToBag(std::string_view itemId, int delta);
    void AddRewards(int points, std::string_view itemId, int itemQuantity);
    /// The evolution text, or an empty one.
    std::string AddXp(int amount);
    std::string Evolve();
    void Unlock(std::string_view wardrobeId);
    /// Good only until the next look-up.
    QuestState& StateOf(std::string_view questId);
    void SetQuestProgress(std::string_view questId, int progress);

    void EnsureEvolutionVisualOnAvatar();
    void EnsureWardrobeVisualOnAvatar();
    void UpdateVisuals();

    CareSaveData _data;
    std::string _activeSaveKey;
    std::optional<GeoPoint> _lastWalkPosition;
    /// Unscaled seconds.
    double _lastPetTime = -10;
    float _needsTimer = 0;

    /// What the avatar shows; -1 and an empty id force a rebuild.
    int _appliedCrownStage = -1;
    std::string _appliedWardrobeId;
    Ref<Node> _crown;
    Ref<Node> _haloOrbit;
};
} // namespace ZuviQuest::Core
