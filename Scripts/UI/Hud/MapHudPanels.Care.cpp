/*
 * Fills the shared sheet with either the daily quests or the shop, reading both from
 * PibboCareSystem at the moment of opening. Each sheet starts with Begin, adds its rows and one
 * action, and ends with FitSheetToContent. Claim and purchase handlers fetch the care system again
 * when they run, and on success they reopen their own sheet so that balances and counts are read
 * afresh. Without a care system both sheets still open, with a zero balance and no rows.
 */
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Engine/Core/Format.h"
#include "Scripts/Character/PibboMapInteractions.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Core/PibboCareSystem.h"
#include "Scripts/UI/Hud/HudPanelRow.h"
#include "Scripts/UI/Toolkit/Toolkit.h"
#include "Scripts/UI/Voice/PibboVoiceModal.h"

namespace ZuviQuest::UI
{
namespace
{
// Returns a reference to one of its arguments rather than a copy, so both must outlive the use of
// the result. The result is null when both are.
const SpritePtr& Either(const SpritePtr& first, const SpritePtr& second)
{
    return first ? first : second;
}
} // namespace

void MapHudPanels::OpenQuests()
{
    PibboCareSystem* care = PibboCareSystem::Instance();
    const int completed = care ? care->CountCompletedQuests() : 0;
    const int total = int(PibboCareSystem::DailyQuests.size());
    const int balance = care ? care->Points() : 0;
    Begin("quests", "Daily Quests",
          Format(T("Completed {0}/{1}  •  Balance: {2:N0} PTS", "Selesai {0}/{1}  •  Saldo Anda: {2:N0} PTS"),
                 completed, total, balance));
    if (care)
        for (const PibboCareSystem::QuestDef& quest : PibboCareSystem::DailyQuests)
        {
            const PibboCareSystem::QuestState state = care->GetQuestState(quest.Id);
            // With a target of 3, progress 2 shows "2/3", and progress 3 shows the claim label and
            // makes the row selectable. Once claimed, the row reads as done whatever its progress.
            const bool claimable = !state.Claimed && state.Progress >= quest.Target;
            const std::string value = state.Claimed ? T("DONE", "SELESAI")
                                      : !claimable  ? Format("{0}/{1}", state.Progress, quest.Target)
                                                    : T("CLAIM!", "KLAIM!");
            HudPanelRow* row =
                Row(quest.Title, Format("{0}\n+{1} PTS • +{2} XP", quest.Description, quest.RewardPts, quest.RewardXp),
                    value, Either(XPIcon, QuestIcon));
            if (!row)
                continue;
            // The id and reward are captured by value, so the handler does not depend on the
            // loop's reference.
            row->SetSelectable(
                [this, id = quest.Id, reward = quest.RewardPts] {
                    PibboCareSystem* care = PibboCareSystem::Instance();
                    if (!care)
                        return;
                    const CareResult result = care->ClaimQuest(id);
                    if (!result)
                    {
                        // A refused claim shows the care system's own feedback and leaves the
                        // sheet as it is.
                        Notify(result.Feedback);
                        return;
                    }
                    Notify(Format(T("Quest done! +{0} PTS", "Misi selesai! +{0} PTS"), reward));
                    OpenQuests();
                },
                claimable);
        }
    Action(T("Pet Pibbo", "Elus Pibbo"), [this] {
        Close();
        // Only one branch runs: the care system is petted directly just when the scene has no
        // PibboMapInteractions to play the burst.
        if (auto* interactions = FindFirst<PibboMapInteractions>())
            interactions->TriggerCheerBurst(true);
        else if (PibboCareSystem* care = PibboCareSystem::Instance())
            care->PetPibbo();
    });
    FitSheetToContent();
}

void MapHudPanels::OpenShop()
{
    PibboCareSystem* care = PibboCareSystem::Instance();
    const int balance = care ? care->Points() : 0;
    Begin("shop", "PibboShop",
          Format(T("Balance: {0:N0} PTS  •  Tap an item to add to Bag",
                   "Saldo: {0:N0} PTS  •  Ketuk item untuk beli ke Bag"),
                 balance));
    if (care)
    {
        // The support row is selectable whatever the balance, unlike the item rows below.
        if (HudPanelRow* support =
                Row(T("Shop Customer Service", "CS Toko Online (Gratis)"),
                    T("Ask merchants live about stock, promos & Jastip", "Tanya langsung stok barang, promo & Jastip"),
                    "CHAT CS", Either(ShopIcon, ProfileIcon)))
            support->SetSelectable(
                [this] {
                    PibboSfx::PlayTap();
                    CloseImmediate();
                    PibboVoiceModal::Show(PibboVoiceModal::VoiceTab::TenantCs);
                },
                true);
        for (const PibboCareSystem::ShopItemDef& item : PibboCareSystem::Catalog)
        {
            const int owned = care->GetQuantity(item.Id);
            // The count appears only for items already owned: two give "Name (x2)", none gives the
            // plain name.
            const std::string title = owned > 0 ? Format("{0} (x{1})", item.Name, owned) : item.Name;
            HudPanelRow* row = Row(title, item.Description, Format("{0} PTS", item.CostPts), Either(ShopIcon, XPIcon));
            if (!row)
                continue;
            // Affordability is judged with the balance read when the sheet opened: 100 PTS covers
            // an item costing 100 but not one costing 120. BuyItem still has the final say on tap.
            row->SetSelectable(
                [this, id = item.Id] {
                    PibboCareSystem* care = PibboCareSystem::Instance();
                    if (care && care->BuyItem(id))
                    {
                        PibboSfx::PlayCoin();
                        OpenShop();
                        return;
                    }
                    PibboSfx::PlayError();
                    Notify(T("Not enough PTS", "PTS belum cukup"));
                },
                balance >= item.CostPts);
        }
    }
    Action(T("Open Bag", "Buka Tas"), [this] {
        Close();
        if (AppManager* app = AppManager::Instance())
            app->OpenBag();
    });
    FitSheetToContent();
}
} // namespace ZuviQuest::UI
