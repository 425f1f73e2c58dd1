/*
 * Carries out what the player does with the creature: petting, shopping, feeding, claiming,
 * dressing and receiving prizes. An operation that can be refused makes its checks before it pays
 * or takes anything. It then changes the record in memory, where gaining experience may evolve the
 * creature and supply the feedback text, and finally saves and raises the change event. Rewards
 * and purchases are also posted to the land, which keeps a balance of its own.
 */
#include "Scripts/Core/PibboCareSystem.h"
#include "Engine/Core/DateTime.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Text.h"
#include "Scripts/Character/PibboMapInteractions.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Core/PibboSfx.h"
#include "Scripts/Network/PibboLandOnlineSync.h"

namespace ZuviQuest::Core
{
namespace
{
constexpr double PetCooldownSeconds = 1.2;
constexpr int PetHappiness = 15;
constexpr int PetPts = 10;
constexpr int PetXp = 15;
constexpr int RewardedPetsPerDay = 3;
constexpr int PhotoPts = 20;
constexpr int PhotoXp = 20;
// These two limit only the amounts named to the land; the record receives the full prize.
constexpr int MaxGachaHintPts = 250;
constexpr int MaxGachaHintXp = 120;
constexpr int MaxComboStreak = 99;
constexpr int MaxNeed = 100;

// The day turns at midnight UTC, whatever the device's time zone: at UTC+7 that is seven in the
// morning.
std::string UtcToday()
{
    return DateTime::UtcNow().ToString("yyyy-MM-dd");
}

// Stops at the largest int instead of wrapping to a negative count, and returns the new value so
// that it can serve as quest progress.
int CountOneMore(int& counter)
{
    return counter = SaturatingAdd(counter, 1);
}

// Keeps a need within 0..100: 90 with a gain of 15 becomes 100.
void Satisfy(int& need, int gain)
{
    need = Clamp(SaturatingAdd(need, gain), 0, MaxNeed);
}

// A text that is not empty means the creature evolved, and then the level-up sound replaces the
// ordinary one.
void PlayOutcome(const std::string& evolution, void (*ordinarySound)())
{
    if (evolution.empty())
        ordinarySound();
    else
        PibboSfx::PlayLevelUp();
}
} // namespace

// Without a sync instance the post is dropped, while the local change stands.
void PibboCareSystem::PostToLand(std::string action, std::string_view targetId, int hintPts, int hintXp)
{
    if (auto* land = PibboLandOnlineSync::Instance())
        land->PostEconomyAction(std::move(action), std::string(targetId), hintPts, hintXp);
}

// A pet within 1.2 seconds of the last counted one only gets a text; it changes neither happiness
// nor quest progress. The first three counted pets of a UTC day also pay points and experience,
// and later ones still please the creature and count for the quest.
std::string PibboCareSystem::PetPibbo()
{
    if (Time::UnscaledPrecise() - _lastPetTime < PetCooldownSeconds)
        return Format(T("Pibbo is happy! Happy {0}%", "Pibbo senang! Happy {0}%"), Happiness());
    _lastPetTime = Time::UnscaledPrecise();
    // Must come before the reward check, or yesterday's count of 3 would deny the first reward of
    // a new day.
    if (const std::string today = UtcToday(); _data.LastPetRewardDate != today)
    {
        _data.LastPetRewardDate = today;
        _data.DailyPetRewardCount = 0;
    }
    Satisfy(_data.Happiness, PetHappiness);
    SetQuestProgress("pet_3", CountOneMore(_data.TotalPets));

    std::string evolution;
    // Decided before the count rises: with 2 rewarded pets so far this one still pays, the count
    // becomes 3 and the text shows 3/3.
    const bool isRewarded = _data.DailyPetRewardCount < RewardedPetsPerDay;
    if (isRewarded)
    {
        CountOneMore(_data.DailyPetRewardCount);
        AddPoints(PetPts);
        evolution = AddXp(PetXp);
        PostToLand("apk_pet_care", "pet", PetPts, PetXp);
    }
    PlayOutcome(evolution, PibboSfx::PlayPet);
    SaveMirrorAndNotify();

    if (!isRewarded)
        return Format(T("Pibbo loves it! Happy {0}%", "Pibbo senang banget! Happy {0}%"), Happiness());
    const std::string petted = T("Petted Pibbo! +10 PTS • +15 XP ({0}/3)", "Pibbo dielus! +10 PTS • +15 XP ({0}/3)");
    return Text::OrIfEmpty(evolution, Format(petted, _data.DailyPetRewardCount));
}

// From the starting 150 PTS, a Golden Bento at 80 leaves 70, and a second one is refused because
// 70 is less than 80. A balance equal to the price is enough.
CareResult PibboCareSystem::BuyItem(std::string_view itemId)
{
    const ShopItemDef* item = TryGetItem(itemId);
    if (!item)
        return {false, T("Item not found.", "Item tidak ditemukan.")};
    if (Points() < item->CostPts)
        return {false, Format(T("Not enough PTS! Need {0} PTS (Balance: {1} PTS).",
                                "PTS kurang! Butuh {0} PTS (Saldo: {1} PTS)."),
                              item->CostPts, Points())};

    AddPoints(-item->CostPts);
    AddToBag(item->Id, 1);
    SetQuestProgress("shop_1", CountOneMore(_data.TotalBuys));
    SaveMirrorAndNotify();
    PostToLand("apk_shop_buy", item->Id, item->CostPts, 0);
    return {true, T("Bought ", "Dibeli ") + item->Name + T("! Check PIBBO BAG > Items.", "! Cek di PIBBO BAG > Item.")};
}

// An unknown id and an empty stock get the same refusal. One unit is taken before its gains apply,
// and the text reports the needs after clamping: a Strawberry Pibbo at 70 fullness and 75
// happiness gives 100 and 85.
CareResult PibboCareSystem::UseItemFromBag(std::string_view itemId)
{
    const ShopItemDef* item = TryGetItem(itemId);
    if (!item || GetQuantity(itemId) == 0)
        return {false, T("Out of stock! Buy more in PibboShop.", "Stok habis! Beli lagi di PibboShop.")};

    AddToBag(item->Id, -1);
    Satisfy(_data.Fullness, item->FullnessGain);
    Satisfy(_data.Happiness, item->HappinessGain);
    SetQuestProgress("feed_1", CountOneMore(_data.TotalFeeds));
    const std::string evolution = AddXp(item->XpGain);
    PlayOutcome(evolution, PibboSfx::PlayFeed);
    SaveMirrorAndNotify();
    if (auto* interactions = FindFirst<PibboMapInteractions>())
        interactions->TriggerCheerBurst(false);

    const std::string used =
        T("Used {0}! +{1} XP • Full {2}% • Happy {3}%", "{0} dipakai! +{1} XP • Full {2}% • Happy {3}%");
    return {true, Text::OrIfEmpty(evolution, Format(used, item->Name, item->XpGain, Fullness(), Happiness()))};
}

// Pays a quest once per record, when its progress has reached the target.
CareResult PibboCareSystem::ClaimQuest(std::string_view questId)
{
    const QuestDef* quest = TryGetQuest(questId);
    if (!quest)
        return {false, T("Quest not found.", "Quest tidak ditemukan.")};
    // A copy, good for the checks only; the mark below has to be made through a fresh look-up to
    // reach the record.
    const QuestState state = GetQuestState(quest->Id);
    if (state.Claimed)
        return {false, T("Quest reward already claimed.", "Hadiah quest ini sudah diklaim.")};
    if (state.Progress < quest->Target)
        return {false,
                Format(T("Not completed yet ({0}/{1}).", "Belum selesai ({0}/{1})."), state.Progress, quest->Target)};

    // Set before anything is paid, because AddXp can raise OnEvolved, and a handler that claimed
    // the same quest again must find it taken.
    StateOf(quest->Id).Claimed = true;
    AddPoints(quest->RewardPts);
    const std::string evolution = AddXp(quest->RewardXp);
    PlayOutcome(evolution, PibboSfx::PlayCoin);
    SaveMirrorAndNotify();
    PostToLand("apk_daily_quest", quest->Id, quest->RewardPts, quest->RewardXp);

    const std::string claimed = T("Claimed! +{0} PTS • +{1} XP", "Klaim sukses! +{0} PTS • +{1} XP");
    return {true, Text::OrIfEmpty(evolution, Format(claimed, quest->RewardPts, quest->RewardXp))};
}

CareResult PibboCareSystem::ClaimDailyPhotoBonus()
{
    const std::string today = UtcToday();
    if (_data.LastPhotoRewardDate == today)
        return {false,
                T("Daily photo bonus already claimed (+20 PTS).", "Bonus foto hari ini sudah diklaim (+20 PTS).")};
    // Written first, so that the save inside AwardDirectReward stores the date together with the
    // reward.
    _data.LastPhotoRewardDate = today;
    AwardDirectReward(PhotoPts, PhotoXp);
    PostToLand("photo_snap", "daily_photo", PhotoPts, PhotoXp);
    return {true, T("Pibbo photo saved! Bonus +20 PTS • +20 XP!", "Foto Pibbo tersimpan! Bonus +20 PTS • +20 XP!")};
}

// An empty id takes the worn piece off. Unknown and locked ids are refused with the same text, and
// the record stays as it was.
std::string PibboCareSystem::EquipWardrobe(std::string_view wardrobeId)
{
    const WardrobeDef* item = TryGetWardrobe(wardrobeId.empty() ? NoWardrobe : wardrobeId);
    if (!item || !IsWardrobeUnlocked(item->Id))
        return T("Unlock this Legendary accessory via Mystery Drop Gacha!",
                 "Aksesori Legendary ini terbuka lewat Mesin Gacha Mystery Drop!");
    _data.EquippedWardrobeId = item->Id;
    // Forces the visual to be built anew, even when the same piece was already worn.
    _appliedWardrobeId.clear();
    Save();
    EnsureWardrobeVisualOnAvatar();
    OnCareStateChanged.Raise();
    return T("Equipped: ", "Dipakai: ") + item->Name + "!";
}

// Unlock changes only the record in memory; the save inside EquipWardrobe keeps both steps.
std::string PibboCareSystem::UnlockAndEquipWardrobe(std::string_view wardrobeId)
{
    Unlock(wardrobeId);
    return EquipWardrobe(wardrobeId);
}

// Negative points count as zero, and the bag is touched only for a named item in a positive
// quantity. Saving is left to the caller.
void PibboCareSystem::AddRewards(int points, std::string_view itemId, int itemQuantity)
{
    AddPoints(std::max(0, points));
    if (!itemId.empty() && itemQuantity > 0)
        AddToBag(itemId, itemQuantity);
}

std::string PibboCareSystem::AwardDirectReward(int points, int xp, std::string_view itemId, int itemQuantity)
{
    AddRewards(points, itemId, itemQuantity);
    const std::string evolution = xp > 0 ? AddXp(xp) : "";
    SaveMirrorAndNotify();
    return evolution;
}

// Puts a whole prize into the record, then saves once, refreshes the avatar and tells listeners.
// Posting to the land comes last and is skipped when the prize holds neither points nor
// experience.
std::string PibboCareSystem::GrantGachaReward(int points, int xp, std::string_view itemId, int itemQuantity,
                                              std::string_view wardrobeId, bool postToLand)
{
    const std::string prize(wardrobeId); // Handlers that run below may destroy the caller's text.
    CountOneMore(_data.TotalGachaPulls);
    AddRewards(points, itemId, itemQuantity);
    if (!prize.empty())
    {
        Unlock(prize);
        // Set before AddXp, so that an evolution there already sees the new piece when it decides
        // whether the crown shows.
        _data.EquippedWardrobeId = prize;
        _appliedWardrobeId.clear();
    }
    const std::string evolution = xp > 0 ? AddXp(xp) : "";
    Save();
    SyncToPlayerData();
    EnsureWardrobeVisualOnAvatar();
    OnCareStateChanged.Raise();
    if (postToLand && (points > 0 || xp > 0))
        PostToLand("apk_gacha_pull", prize, std::min(points, MaxGachaHintPts), std::min(xp, MaxGachaHintXp));
    return evolution;
}

void PibboCareSystem::RecordMiniGameResult(bool won)
{
    CountOneMore(_data.TotalDropsOpened);
    // The cap is applied before adding one, so a win at 98 gives 99 and a win at 99 stays there. A
    // loss resets the streak to 0.
    _data.ComboStreak = won ? std::min(ComboStreak(), MaxComboStreak - 1) + 1 : 0;
    SaveAndNotify();
}

void PibboCareSystem::SetAuthoritativeServerPoints(int points)
{
    points = std::max(0, points);
    // The exchange stores the new balance and yields the old one, so an unchanged balance causes
    // no save and no event. Nothing is posted to the land, since the figure came from there.
    if (std::exchange(_data.Points, points) != points)
        SaveMirrorAndNotify();
}
} // namespace ZuviQuest::Core
