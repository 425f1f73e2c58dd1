#include "Scripts/UI/Profile/PibboProfileModalView.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Text.h"
#include "Scripts/Character/PlayerAvatarVisualManager.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Core/PibboCareSystem.h"
#include "Scripts/Core/PibboUsernameRegistry.h"
#include "Scripts/Data/CharacterCreationData.h"
#include "Scripts/UI/Bag/PibboEvolutionModal.h"
#include "Scripts/UI/Hud/MapHUDView.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Scripts/UI/Menu/PibboAerialMapController.h"
#include "Scripts/UI/Toolkit/PibboThemeSystem.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr Color LevelInk{0.06f, 0.54f, 0.44f, 1};
constexpr Color TileOutline{0.7f, 0.8f, 0.88f, 1};
constexpr Color WalkTileFill{1, 0.96f, 0.87f, 1};
constexpr Color QuestTileFill{1, 0.93f, 0.94f, 1};

constexpr auto DefaultName = "PibboExplorer";
constexpr auto FallbackPortrait = "PibboGo/Avatars/Avatar_PIBBO";
// Has to agree with the "25%" text that BuildBars shows when there is no care system.
constexpr float NoCareXpShare = 0.25f;
constexpr int NoCareFullness = 80;
constexpr int NoCareHappiness = 85;

std::string PlayerName()
{
    const AppManager* app = AppManager::Instance();
    return app && app->Player ? Text::OrIfEmpty(Text::Trim(app->Player->Username), DefaultName) : DefaultName;
}
} // namespace

void PibboProfileModalView::BuildAvatarTab(Node& list)
{
    const PibboCareSystem* care = PibboCareSystem::Instance();
    const AppManager* app = AppManager::Instance();
    // The care system's level wins. Without it the player's own level is used, raised to at least
    // 1, so a stored 0 shows as Lv.1.
    const int level = care ? care->Level() : app && app->Player ? std::max(1, app->Player->Level) : 1;

    Node& hero = CreateBox(list, "HeroCard", MintCard, 256).GetNode();
    UiImage& ring = Panel(hero, "PortraitRing", {.color = SunnyGold, .radius = 98, .outline = 4, .hit = false},
                          Ui::Pinned(Anchor::Left, {30, 0}, {196, 196}));
    SpritePtr portrait = PibboThemeSystem::GetCurrentCharacterAvatarSpriteStatic();
    Ui::Icon(ring, "Portrait", portrait ? portrait : PibboAssets::LoadSprite(FallbackPortrait), Ui::Fill(14));
    // The left inset of 252 clears the portrait ring, which ends at 30 + 196 = 226.
    CreateText(hero, "Name", PlayerName(), 46, NavyInk, Ui::Span({0, 0.62f}, {1, 0.92f}, {252, 0}, {-24, 0}));
    CreateText(hero, "Level",
               Format("Lv.{0}  •  {1}", level, care ? care->EvolutionTitle() : std::string("Baby Pibbo")), 36, LevelInk,
               Ui::Span({0, 0.36f}, {1, 0.62f}, {252, 0}, {-24, 0}));
    CreateText(hero, "Identity", "ID " + PibboUsernameRegistry::GetIdentityTag(), 36, DuskInk,
               Ui::Span({0, 0.1f}, {1, 0.36f}, {252, 0}, {-24, 0}), Align::Left, true);

    BuildAvatarSwitcher(list);
    BuildBars(list);
    BuildStatsRow(list);

    // The inner lambda captures nothing, so opening the next modal does not depend on this view
    // still existing.
    OnClick(FooterButton(T("EVOLUTION STAGE", "TAHAP EVOLUSI"), SunnyGold, NavyInk),
            [this] { CloseThen([] { PibboEvolutionModal::Show(); }); });
}

void PibboProfileModalView::BuildAvatarSwitcher(Node& list)
{
    constexpr float Gap = 24;
    Node& box = CreateBox(list, "Switcher", SoftRowBg, 416).GetNode();
    CreateText(box, "Title", T("SWITCH AVATAR (1-TAP)", "GANTI AVATAR (1-KETUK)"), 38, NavyInk,
               Ui::TopBand(56, 14, 24, 24));
    const std::string active = ResolveActiveCharacterId();
    Node& grid = Ui::Box(box, "Tiles", Ui::Fill({Gap, Gap, 82, Gap}));
    // Three columns by two rows, with row 0 in the upper half because y runs upwards. Tile 4 is
    // column 1, row 1: x from 1/3 to 2/3, y from 0 to 0.5. Neighbours each give up half of Gap, 12
    // + 12 = 24, and outer edges give up none. The grid holds six presets; a seventh would land on
    // top of tile 3.
    for (std::size_t i = 0; i < Presets.size(); ++i)
    {
        const AvatarPreset& preset = Presets[i];
        const bool isActive = Text::EqualsIgnoreCase(preset.Id, active);
        const float column = float(i % 3);
        const float row = float(i / 3);
        Button& tile = PlushButton(grid, "Avatar_" + std::string(preset.Name), {}, isActive ? MintAccent : Color::White,
                                   {.radius = 26, .outline = isActive ? 4.0f : 2.5f, .lip = -4},
                                   Ui::Span({column / 3, row == 0 ? 0.5f : 0}, {(column + 1) / 3, row == 0 ? 1 : 0.5f},
                                            {column == 0 ? 0 : Gap / 2, row == 0 ? Gap / 2 : 0},
                                            {column == 2 ? 0 : -Gap / 2, row == 0 ? 0 : -Gap / 2}));
        if (!isActive)
            EnsureCartoonOutline(tile.GetNode(), TileOutline, 2.5f);
        Ui::Icon(tile, "Portrait", PibboThemeSystem::GetAvatarSpriteByCharacterId(preset.Id, preset.Gender),
                 Ui::Fill(10));
        OnClick(tile, [this, preset] { ApplyAvatarSwitch(preset); });
    }
}

void PibboProfileModalView::BuildBars(Node& list)
{
    const PibboCareSystem* care = PibboCareSystem::Instance();
    // The divisor is at least 1, so a next-level cost of 0 can't divide by zero, and the clamp
    // keeps surplus XP from overfilling the bar: 30 of 120 gives 0.25, while 50 of 0 gives 1. The
    // text shows the unclamped numbers.
    const float xpShare =
        care ? Clamp01(float(care->Xp()) / float(std::max(1, care->XpForNextLevel()))) : NoCareXpShare;
    const std::string xpText = care ? Format("{0}/{1}", care->Xp(), care->XpForNextLevel()) : std::string("25%");
    const int fullness = care ? care->Fullness() : NoCareFullness;
    const int happiness = care ? care->Happiness() : NoCareHappiness;

    Node& box = CreateBox(list, "Bars", Color::White, 276).GetNode();
    BuildLargeBar(box, "XpBar", "XP", xpShare, xpText, SkyPrimary, 24);
    BuildLargeBar(box, "FullBar", T("FULL", "KENYANG"), float(fullness) / 100, Format("{0}%", fullness), MintAccent,
                  102);
    BuildLargeBar(box, "HappyBar", T("HAPPY", "SENANG"), float(happiness) / 100, Format("{0}%", happiness), SunnyGold,
                  180);
}

void PibboProfileModalView::BuildStatsRow(Node& list)
{
    const AppManager* app = AppManager::Instance();
    const PlayerData* player = app ? app->Player.get() : nullptr;
    PibboCareSystem* care = PibboCareSystem::Instance();
    Node& row = ButtonRow(list, "Stats", 168);

    const std::string walked = Format("{0:0.0} km", player ? player->TotalDistanceKm : 0.0f);
    Button& walk = BuildActionTile(row, "WalkTile", T("GPS WALK", "JARAK GPS"),
                                   Format("{0}  •  {1:N0} stp", walked, player ? player->DailySteps : 0), WalkTileFill);
    OnClick(walk, [this] { CloseThen([] { PibboAerialMapController::Open(); }); });

    // Both counts drop to 0 without a care system, so the tile reads 0/0.
    const int completed = care ? care->CountCompletedQuests() : 0;
    const int quests = care ? int(PibboCareSystem::DailyQuests.size()) : 0;
    Button& questTile =
        BuildActionTile(row, "QuestTile", T("QUESTS", "MISI"),
                        Format("{0}/{1}  •  {2:N0} PTS", completed, quests, care ? care->Points() : 0), QuestTileFill);
    // The panels are looked up when the callback runs, not when the tile is built, so no pointer
    // is kept that could go stale.
    OnClick(questTile, [this] {
        CloseThen([] {
            if (MapHudPanels* panels = FindFirst<MapHudPanels>())
                panels->OpenQuests();
        });
    });
}

// Writes the choice to the saved record, then passes it to the visuals, the theme and the HUD.
// Without an AppManager nothing is saved, but the other steps still run.
void PibboProfileModalView::ApplyAvatarSwitch(const AvatarPreset& preset)
{
    PibboSfx::PlayEquip();
    AppManager* app = AppManager::Instance();
    if (app)
    {
        // An existing record is edited in place, so its other fields survive the switch; a new one
        // is made only when there is none.
        auto record = app->CharacterData ? app->CharacterData : std::make_shared<CharacterCreationData>();
        record->CharacterId = std::string(preset.Id);
        record->Gender = preset.Gender;
        // Fills in a blank nickname only, so one the player has chosen is kept.
        if (Text::Trim(record->Nickname).empty())
            record->Nickname = PlayerName();
        record->Save();
        app->CompleteCharacterCreation(record);
    }
    if (PlayerAvatarVisualManager* visuals = FindFirst<PlayerAvatarVisualManager>())
        visuals->ApplyCharacter(std::string(preset.Id), preset.Gender, true);
    if (PibboThemeSystem* theme = PibboThemeSystem::Instance())
        theme->ApplyAllThemes();
    if (MapHUDView* hud = FindFirst<MapHUDView>())
        hud->RefreshAllStats(app ? app->Player.get() : nullptr);
    // Comes after the updates above, because the rebuilt tab asks anew for the active character
    // and the current portrait.
    RebuildTabBody();
    AnimateIn(0.62f);
}
} // namespace ZuviQuest::UI
