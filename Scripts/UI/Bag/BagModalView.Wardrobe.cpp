/*
 * Fills the wardrobe tab with one tile for each catalogue accessory and handles taps on them. A
 * refresh reads the worn id from the care system and gives every tile one of three looks: worn,
 * unlocked or locked. A tap asks the care system to equip the accessory, reports the result and
 * rebuilds the grid, so the tiles always show the care system's state rather than a copy kept
 * here. Clearing and laying out the grid is shared with the item tab through PrepareGrid.
 */
#include "Scripts/UI/Bag/BagModalView.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Text.h"

#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Scripts/UI/Toolkit/PibboHoldTapTrigger.h"
#include "Scripts/UI/Toolkit/PibboInfoPopup.h"
#include "Scripts/UI/Toolkit/PibboThemeSystem.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
namespace
{
using WardrobeDef = PibboCareSystem::WardrobeDef;

// PrepareGrid sets the grid's cells from the item tab's own tile size, so the two sizes have to
// stay equal.
constexpr Vec2 TileSize{266, 276};
constexpr float IconSide = 124;
constexpr float TextSize = 36;
constexpr float LockedIconAlpha = 0.45f;

constexpr Color WornTile{1, 0.96f, 0.82f, 1};
constexpr Color LockedTile{0.92f, 0.94f, 0.97f, 0.88f};
constexpr Color LockedBadge{0.84f, 0.88f, 0.94f, 1};
constexpr Color LockedName{0.38f, 0.46f, 0.56f, 1};

constexpr auto FallbackIcon = "PibboGo/Phase2/Game_FeverTrophy";

std::string UnlockLine(const WardrobeDef& item)
{
    return item.RequiresGachaUnlock
               ? T("Unlock by tapping Mystery Drops on the map and spinning the Gacha Machine!",
                   "Terbuka lewat Mystery Drop di peta & putaran Mesin Gacha!")
               : T("Free starter 3D accessory! Tap 1x to equip on your Pibbo avatar.",
                   "Aksesori 3D bawaan gratis! Ketuk 1x untuk langsung dipakai di karakter Pibbo.");
}
} // namespace

// Finds the picture for an accessory id. The entry for wearing nothing shows the current
// character's portrait, or the stock avatar when there is none.
SpritePtr BagModalView::LoadWardrobeSprite(std::string_view wardrobeId)
{
    if (wardrobeId == PibboCareSystem::NoWardrobe)
    {
        if (SpritePtr portrait = PibboThemeSystem::GetCurrentCharacterAvatarSpriteStatic())
            return portrait;
        return PibboAssets::LoadSprite("PibboGo/Avatars/Avatar_PIBBO");
    }
    // Two accessories may share a picture, as star_ribbon and angel_wings do. An id missing from
    // the table gets the evolution star.
    static constexpr std::pair<std::string_view, std::string_view> Icons[] = {
        {"star_ribbon", "PibboGo/Phase3/Icon_EvolutionStar"}, {"explorer_beret", "PibboGo/Icon_Compass"},
        {"quantum_halo", "PibboGo/Phase2/Drop_Bubble"},       {"royal_crown", "PibboGo/Phase2/Game_FeverTrophy"},
        {"angel_wings", "PibboGo/Phase3/Icon_EvolutionStar"}, {"quantum_cape", "PibboGo/Phase4/Icon_EscrowShield"},
    };
    const auto* icon = std::ranges::find(Icons, wardrobeId, &std::pair<std::string_view, std::string_view>::first);
    return PibboAssets::LoadSprite(icon != std::end(Icons) ? icon->second : "PibboGo/Phase3/Icon_EvolutionStar",
                                   FallbackIcon);
}

void BagModalView::RefreshWardrobeGrid()
{
    // Uses the dedicated container if there is one, otherwise the whole wardrobe panel, whose
    // other children PrepareGrid then hides. With neither, the pointer is null and the refresh
    // ends below.
    UiRect* container = _w.WardrobeGridContainer ? _w.WardrobeGridContainer.Get()
                        : _w.PanelWardrobe       ? &Ui::RectOf(*_w.PanelWardrobe)
                                                 : nullptr;
    Node* grid = PrepareGrid(container, _wardrobeRows);
    if (!grid)
        return;
    const PibboCareSystem* care = PibboCareSystem::Existing();
    // Without a care system nothing counts as worn except the entry for no accessory.
    const std::string equipped = care ? care->EquippedWardrobeId() : PibboCareSystem::NoWardrobe;
    for (const WardrobeDef& item : PibboCareSystem::WardrobeCatalog)
        AddWardrobeTile(*grid, item, equipped);
}

void BagModalView::AddWardrobeTile(Node& grid, const WardrobeDef& item, const std::string& equipped)
{
    const PibboCareSystem* care = PibboCareSystem::Existing();
    // Without a care system every accessory is drawn as unlocked, the opposite of the item tab,
    // which then shows everything as out of stock.
    const bool unlocked = !care || care->IsWardrobeUnlocked(item.Id);
    const bool worn = item.Id == equipped;

    // Worn is tested before unlocked here, and for the badge as well, so the worn accessory keeps
    // its gold look whatever its lock state.
    const Color tint = worn ? WornTile : unlocked ? OwnedTile : LockedTile;
    UiImage& tile =
        Panel(grid, "WardrobeTile_" + item.Id,
              {.color = tint, .radius = 30, .outline = worn ? 4.0f : 3.0f, .outlineColor = worn ? SunnyGold : NavyInk},
              {.width = TileSize.x, .height = TileSize.y});
    _wardrobeRows.emplace_back(&tile.GetNode());

    Ui::Icon(tile, "Icon", LoadWardrobeSprite(item.Id), Ui::Centered({IconSide, IconSide}, {0, 26}))
        .SetAlpha(unlocked ? 1 : LockedIconAlpha);

    const Color badgeColor = worn ? SunnyGold : unlocked ? MintAccent : LockedBadge;
    // Wider than the 96 units of an item's badge, because it holds a word instead of a count.
    UiImage& badge = Panel(tile, "Badge", {.color = badgeColor, .radius = 22, .outline = 2, .hit = false},
                           Ui::Pinned(Anchor::TopRight, {-8, -6}, {138, 54}));
    const std::string badgeText = worn ? "ON" : unlocked ? T("USE", "PAKAI") : "GACHA";
    Ui::Label(badge, "State", badgeText, Bold(SingleLine(HeadingStyle(TextSize, NavyInk, Align::Center))));
    Ui::Label(tile, "Name", ShortTileName(item.Name),
              Bold(SingleLine(HeadingStyle(TextSize, unlocked ? NavyInk : LockedName, Align::Center))),
              Ui::Span({0, 0}, {1, 0.28f}, {8, 0}, {-8, 0}));

    auto& trigger = tile.GetNode().Add<PibboHoldTapTrigger>();
    // Only the id is kept, since TapWardrobe looks up everything else when the tap comes.
    trigger.OnShortTap.Subscribe(this, [this, id = item.Id] { TapWardrobe(id); });
    trigger.OnLongPress.Subscribe(this, [item] {
        PibboSfx::PlayCoin();
        PibboInfoPopup::Show(Text::ToUpper(item.Name), item.Description + "\n\n" + UnlockLine(item));
    });
}

// The care system is asked to equip the accessory whatever its lock state. The check that follows
// only chooses between the equip sound and the locked notice.
void BagModalView::TapWardrobe(const std::string& wardrobeId)
{
    PibboCareSystem* care = PibboCareSystem::Existing();
    if (!care)
        return;
    care->EquipWardrobe(wardrobeId);
    if (care->IsWardrobeUnlocked(wardrobeId))
        PibboSfx::PlayEquip();
    else
    {
        PibboSfx::PlayError();
        MapHudPanels::Notify(T("Item still locked", "Item masih terkunci"));
    }
    // The rebuild destroys the tapped tile, whose handler holds the id, so wardrobeId must not be
    // used after this call.
    RefreshWardrobeGrid();
}
} // namespace ZuviQuest::UI
