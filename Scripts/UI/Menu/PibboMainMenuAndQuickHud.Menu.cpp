/*
 * Builds, opens and closes the tool grid, and turns a tool's id into its action. ShowMainMenu
 * announces itself to the modal coordinator, builds a scrim and a card and springs the card open;
 * a tile's tap goes to ExecuteTool, which closes the menu before it starts anything else. The grid
 * and ExecuteTool both read the web tiles from the settings, where an entry's position matters as
 * well as its id. CloseMainMenu lets go of the nodes before their closing animation, so the menu
 * counts as closed at once.
 */
#include "Scripts/UI/Menu/PibboMainMenuAndQuickHud.h"
#include "Engine/Core/Settings.h"
#include "Engine/Ui/Ui.h"
#include "Platform/Links.h"
#include "Scripts/Character/PibboMapInteractions.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Core/PibboCareSystem.h"
#include "Scripts/Core/PibboNftMusicManager.h"
#include "Scripts/Network/KorvaneWalletClient.h"
#include "Scripts/UI/Bag/PibboEvolutionModal.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"
#include "Scripts/UI/Hud/MapHUDView.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Scripts/UI/Menu/PibboAerialMapController.h"
#include "Scripts/UI/Music/PibboNftMusicPlayerModal.h"
#include "Scripts/UI/Profile/PibboPhotoStudioModal.h"
#include "Scripts/UI/Profile/PibboProfileModalView.h"
#include "Scripts/UI/Toolkit/PibboSoftIconPop.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

// The main menu: the tool grid that grows out of the rail's toggle, and the dispatcher behind the rail and the grid.

namespace ZuviQuest::UI
{
namespace
{
constexpr std::string_view MenuId = "main_menu";
constexpr int MenuSortingOrder = 172;
constexpr Color MenuScrim{0.05f, 0.1f, 0.2f, 0.56f};
constexpr float CardWidth = 960;
constexpr float CardHeightShare = 0.62f;
constexpr float CardMinHeight = 1080;
constexpr float CardMaxHeight = 1400;
constexpr float TinyRootHeight = 100; ///< A root this low has not been laid out yet.
constexpr float AssumedRootHeight = 2340;
// The card's resting place and the point it grows from and shrinks back to. The bottom inset is
// added to both.
constexpr Vec2 CardRest{-60, 148};
constexpr Vec2 CardOrigin{-24, 102};
constexpr Color CardTop{1, 0.995f, 0.97f, 1};
constexpr Color CardBottom{1, 0.95f, 0.985f, 1};
constexpr float OpenSeconds = 0.28f;
constexpr float CloseSeconds = 0.18f;
constexpr float TileStagger = 0.015f;
constexpr float TilePopSeconds = 0.22f;

/// The grid's web-app tiles come from the setting "menu.webTiles", in grid order; the second is the presale tile.
constexpr std::size_t PresaleTileIndex = 1;

// Tints go to the web tiles by position, and their number is also the limit on how many web tiles
// the grid shows.
const std::array<Color, 6> WebTileTints = {
    {SkyTint, HoneyTint, DoneFill, HoneyTint, {0.92f, 0.95f, 1, 1}, {1, 0.92f, 0.94f, 1}}};

struct WebTile
{
    std::string Id;
    std::string LabelEn;
    std::string LabelId;
    std::string Icon;
    std::string Page;
};

// Read anew on each call and kept in the order of the setting, because the position picks the tint
// and marks the presale tile.
std::vector<WebTile> WebTiles()
{
    std::vector<WebTile> tiles;
    for (const Json& entry : Settings::Value("menu.webTiles").Items())
        tiles.push_back({entry["id"].Text(), entry["labelEn"].Text(), entry["labelId"].Text(), entry["icon"].Text(),
                         entry["page"].Text()});
    return tiles;
}

/// A page of the game's web host.
std::string WebPageUrl(const WebTile& tile)
{
    return KorvaneWalletClient::GameWebUrl() + tile.Page;
}
} // namespace

// Built once and shared. Both languages are stored, so the choice between them is left to whoever
// shows the label. None of these ids is repeated in AllTools.
const std::vector<PibboMainMenuAndQuickHud::MenuItemDef>& PibboMainMenuAndQuickHud::PrimaryExplorerTools()
{
    static const std::vector<MenuItemDef> tools = {
        {"pet", "Pet", "Elus", "PibboGo/Icon_Pet", Color::White},
        {"feed", "Feed", "Makan", "PibboGo/Icon_Feed", Color::White},
        {"ride", "Ride", "Ride", "PibboGo/Phase4/Icon_PibboRideMotor", Color::White},
        {"map3d", "Map", "Peta", "PibboGo/Icon_Map", Color::White},
        {"compass", "Center", "Kompas", "PibboGo/Icon_Compass", Color::White},
    };
    return tools;
}

std::vector<PibboMainMenuAndQuickHud::MenuItemDef> PibboMainMenuAndQuickHud::AllTools()
{
    std::vector<MenuItemDef> tools = {
        {"bag", "Items", "Barang", "PibboGo/Icon_Items", PeachTint},
        {"quests", "Quests", "Misi", "PibboGo/Phase2/Game_FeverTrophy", HoneyTint},
        {"music", "Music", "Musik", "PibboGo/Icon_Music", SoftMintCard},
        {"market", "Market", "Toko", "PibboGo/VirtualWorld/Icon_VirtualShopTenant", {0.9f, 0.98f, 0.94f, 1}},
        {"photo", "Photo", "Kamera", "PibboGo/Icon_Photo", {1, 0.92f, 0.95f, 1}},
        {"jastip", "Jastip", "Jastip", "PibboGo/Phase4/Icon_PibboJastipBag", {1, 0.95f, 0.88f, 1}},
        {"evo", "Evo", "Evolusi", "PibboGo/Phase3/Icon_EvolutionStar", ButterFill},
    };
    const std::vector<WebTile> web = WebTiles();
    // Stops at the shorter of the two lists, so a setting with eight entries adds six tiles.
    for (std::size_t i = 0; i < web.size() && i < WebTileTints.size(); ++i)
        tools.push_back({web[i].Id, web[i].LabelEn, web[i].LabelId, web[i].Icon, WebTileTints[i]});
    tools.push_back({"radar", "Radar", "Radar", "PibboGo/Phase3/Icon_NearbyRadar", {0.89f, 0.98f, 0.96f, 1}});
    tools.push_back({"profile", "Profile", "Profil", "PibboGo/Icon_Profile", {0.91f, 0.96f, 1, 1}});
    return tools;
}

// Already false while the card is still shrinking, since CloseMainMenu clears the root first.
bool PibboMainMenuAndQuickHud::IsMainMenuOpen()
{
    const PibboMainMenuAndQuickHud* shell = Instance();
    return shell && shell->_mainMenuRoot.IsAlive();
}

void PibboMainMenuAndQuickHud::ShowMainMenu(bool animateOpen)
{
    HideAvatarStrip();
    // Comes before anything is built, and hands the coordinator the way to close this menu when
    // another screen takes over.
    PibboModalCoordinator::PrepareExclusiveOpen(std::string(MenuId), Guarded([this] { CloseMainMenu(); }));
    // A menu that is still open is removed at once, so the old and new roots never stand side by
    // side.
    if (_mainMenuRoot.IsAlive())
        _mainMenuRoot->DestroyNow();
    // A previous close may still be animating. Without this reset CloseMainMenu would take the new
    // menu for one already closing and leave it open.
    _mainMenuClosing = false;
    Canvas* overlay = PibboModalCoordinator::FindOverlayCanvas();
    if (!overlay)
    {
        // Nothing was built, so nothing would ever report the menu closed.
        PibboModalCoordinator::NotifyClosed(MenuId);
        return;
    }
    EnsureAssets();
    const float bottomInset = ComputeBottomInset(HudLayoutRoot());

    Node& root = Ui::Layer(*overlay, "PibboMainMenuModalRoot", MenuSortingOrder);
    // Attached before the card is made, so the card lies above it and only taps beside the card
    // reach it.
    _mainMenuScrimImg =
        &PibboModalCoordinator::AttachBackdropScrim(root, MenuScrim, Guarded([this] { CloseMainMenu(); }));
    BuildMainMenuCard(root, bottomInset);
    _mainMenuRoot = &root;
    if (!animateOpen)
        return;
    // The card was built at its resting place, so without animation nothing more is needed. With
    // it, that place is read back as the end of the spring.
    const Vec2 rest = _mainMenuCardRt->Position();
    PibboSpringMotion::OpenFromOrigin(_mainMenuCardRt, _mainMenuCardRt->GetNode().Get<AlphaGroup>(), _mainMenuOriginPos,
                                      rest, _mainMenuScrimImg, MenuScrim.A, OpenSeconds);
    if (Node* grid = root.FindDescendant("MenuGrid"))
        PibboSpringMotion::StaggerPopChildren(grid, TileStagger, TilePopSeconds);
}

void PibboMainMenuAndQuickHud::BuildMainMenuCard(Node& root, float bottomInset)
{
    float rootHeight = Ui::RectOf(root).Height();
    if (rootHeight <= TinyRootHeight)
        rootHeight = AssumedRootHeight;
    // For example, a root 2000 high gives 1240, one of 1600 gives 992 and is raised to 1080, and
    // one of 2340 gives 1451 and is cut to 1400.
    const float height = Clamp(rootHeight * CardHeightShare, CardMinHeight, CardMaxHeight);
    const Vec2 rest = CardRest + Vec2(0, bottomInset);
    _mainMenuOriginPos = CardOrigin + Vec2(0, bottomInset);

    UiImage& card = Ui::Image(root, "MenuCard", {.sprite = UiSprites::RoundedGradient(44, CardTop, CardBottom, true)},
                              Ui::Pinned(Anchor::BottomRight, rest, {CardWidth, height}));
    card.GetNode().Add<AlphaGroup>();
    AddOutline(card, NavyInk, 4.5f);
    AddSoftShadow(card);
    _mainMenuCardRt = &Ui::RectOf(card);

    CreateText(card, "Title", T("Menu", "Menu"), 48, _fredoka, NavyInk, Align::Left, {0, 1}, {1, 1}, {36, -120},
               {-192, -32});
    CreateAnchoredBtn(card, "X", "X", CoralPop, Color::White, 48, {1, 1}, {1, 1}, {-96, -96}, {144, 144}, [this] {
        PibboSfx::PlayTap();
        CloseMainMenu();
    });

    ScrollView& scroll = Ui::Scroll(card, "MenuScroll", {.column = false}, Ui::Fill({28, 28, 192, 192}));
    Node& grid = scroll.Content();
    grid.SetName("MenuGrid");
    // Three cells and two gaps take 900 units, which fits the 904 left between the scroll view's
    // side margins. Widening a cell or the spacing needs a wider card.
    Ui::MakeGrid(
        grid,
        {.columns = 3, .cellSize = {284, 248}, .spacing = {24, 24}, .padding = {0, 0, 6, 16}, .align = Align::Top},
        true);
    for (const MenuItemDef& item : AllTools())
        BuildMenuTile(grid, item);

    // The scroll view leaves 192 units free at the bottom for this button, which is 144 high. The
    // menu is closed before the confirmation is asked for.
    CreateAnchoredBtn(card, "AccountBtn", T("Switch Account / Exit", "Ganti Akun / Keluar"), SoftRowBg, CoralPop, 36,
                      {0.5f, 0}, {0.5f, 0}, {0, 96}, {884, 144}, [this] {
                          PibboSfx::PlayTap();
                          CloseMainMenu();
                          PibboModalCoordinator::ShowExitToWalletConfirm();
                      });
}

// The harbor theme does not count, so the music tile is not highlighted while only that plays.
bool PibboMainMenuAndQuickHud::IsNftMusicPlaying()
{
    const PibboNftMusicManager* music = PibboNftMusicManager::Instance();
    return music && music->IsPlaying() && music->ActiveSource() != MusicPlaybackSource::HarborTheme;
}

void PibboMainMenuAndQuickHud::BuildMenuTile(Node& grid, const MenuItemDef& item)
{
    // Decided when the tile is built; music that starts or stops later shows only the next time
    // the menu is opened.
    const bool highlighted = item.Id == "music" && IsNftMusicPlaying();
    const LabelledButton made =
        PlushButton(grid, "MenuTile_" + item.Id, T(item.LabelEn, item.LabelId), highlighted ? LiveMint : item.Tint,
                    {.fontSize = 36,
                     .bold = true,
                     .radius = 30,
                     .outline = highlighted ? 4.5f : 3,
                     .outlineColor = highlighted ? MintAccent : NavyInk,
                     .lip = 0,
                     .bounce = false});
    Button& tile = made.button;
    // The name sits along the bottom, under the icon.
    if (made.label)
        Ui::RectOf(*made.label).Place(Ui::Span({0, 0}, {1, 0}, {8, 10}, {-8, 94}));
    if (highlighted)
        Panel(tile, "PlayingDot", {.color = MintAccent, .radius = 12, .outline = 2, .hit = false},
              Ui::At(Anchor::TopRight, {-30, -30}, {24, 24}));

    // Only the music tile has a generated substitute, which is white and therefore tinted. Any
    // other tile without a sprite hides its icon and shows its name alone.
    SpritePtr icon = LoadSprite(item.IconPath);
    const bool generatedNote = !icon && item.Id == "music";
    if (generatedNote)
        icon = _musicIconSprite;
    Ui::Image(tile, "Icon",
              {.sprite = icon, .color = generatedNote ? NavyInk : Color::White, .keepAspect = true, .hit = false},
              Ui::At({0.5f, 0.68f}, {}, {116, 116}))
        .GetNode()
        .SetActive(icon != nullptr);

    tile.GetNode().Add<PibboSoftIconPop>();
    // The id is copied into the callback because the item belongs to a temporary list that is gone
    // once the grid is built.
    tile.OnClick.Subscribe(this, [this, id = item.Id] {
        PibboSfx::PlayTap();
        ExecuteTool(id);
    });
}

// With no menu open, or one already closing, this still reports the menu closed, so callers need
// not check first.
void PibboMainMenuAndQuickHud::CloseMainMenu()
{
    if (!_mainMenuRoot.IsAlive() || _mainMenuClosing)
    {
        PibboModalCoordinator::NotifyClosed(MenuId);
        return;
    }
    _mainMenuClosing = true;
    // The members are emptied before the animation starts. A menu opened meanwhile sets its own
    // nodes and does not destroy the ones still shrinking.
    const Ref<Node> root = std::exchange(_mainMenuRoot, nullptr);
    const Ref<UiRect> card = std::exchange(_mainMenuCardRt, nullptr);
    const Ref<UiImage> scrim = std::exchange(_mainMenuScrimImg, nullptr);
    // The map is the player's again while the card shrinks away.
    if (auto* canvas = root->Get<Canvas>())
        canvas->SetTakesInput(false);
    // Reported before the animation, so the next screen need not wait for the card to finish
    // shrinking.
    PibboModalCoordinator::NotifyClosed(MenuId);
    const Ref<AlphaGroup> group = card ? card->GetNode().Get<AlphaGroup>() : nullptr;
    // The callback holds its own reference to this root and tests it, since the node may be gone
    // before the animation ends.
    PibboSpringMotion::CloseToOrigin(card, group, _mainMenuOriginPos, scrim, Guarded([this, root] {
                                         _mainMenuClosing = false;
                                         if (root.IsAlive())
                                             root->Destroy();
                                     }),
                                     CloseSeconds);
}

// The menu closes first, whatever the id; from the rail, with no menu open, that only reports it
// closed. An unknown id then does nothing and plays no sound.
void PibboMainMenuAndQuickHud::ExecuteTool(const std::string& id)
{
    CloseMainMenu();
    const std::vector<WebTile> web = WebTiles();
    // Looked up for every id but used last, so a web tile whose id matches a built-in tool runs
    // that tool instead.
    const auto webTile = std::ranges::find(web, id, &WebTile::Id);
    if (id == "pet")
    {
        // The cheer burst on the map comes first; the care system is asked only when no map
        // interactions are found.
        if (auto* interactions = FindFirst<PibboMapInteractions>())
            interactions->TriggerCheerBurst(true);
        else if (PibboCareSystem* care = PibboCareSystem::Instance())
            care->PetPibbo();
        return;
    }
    if (id == "feed")
    {
        FeedFromBagOrOpenBag();
        return;
    }
    if (id == "ride")
    {
        PibboSfx::PlayRideHonk();
        PibboCommerceHubModal::Show(PibboServiceType::Ride);
        return;
    }
    // Pet, feed and ride have returned by now, because they handle their own sounds. A tool added
    // below must be added to this list too, or ExecuteTool plays no tap for it.
    if (id == "map3d" || id == "compass" || id == "bag" || id == "quests" || id == "music" || id == "market" ||
        id == "photo" || id == "jastip" || id == "evo" || id == "radar" || id == "profile" || webTile != web.end())
        PibboSfx::PlayTap();

    if (id == "map3d")
        PibboAerialMapController::Open();
    else if (id == "compass")
    {
        if (auto* hud = FindFirst<MapHUDView>())
            hud->RecenterGpsAndNorth();
    }
    else if (id == "bag")
    {
        if (AppManager* app = AppManager::Instance())
            app->OpenBag();
    }
    else if (id == "quests" || id == "market")
    {
        if (MapHudPanels* panels = Hud())
            id == "quests" ? panels->OpenQuests() : panels->OpenShop();
    }
    else if (id == "music")
        PibboNftMusicPlayerModal::Show(PibboNftMusicPlayerModal::Tab::MyMusic);
    else if (id == "photo")
        PibboPhotoStudioModal::Show(false);
    else if (id == "jastip")
        PibboCommerceHubModal::Show(PibboServiceType::Jastip);
    else if (id == "evo")
        PibboEvolutionModal::Show();
    else if (id == "radar")
        ShowSocialHalfSheet(SocialTab::Nearby);
    else if (id == "profile")
        PibboProfileModalView::Show(PibboProfileModalView::ProfileTab::Avatar);
    else if (webTile != web.end() && webTile - web.begin() == static_cast<std::ptrdiff_t>(PresaleTileIndex))
    {
        // The presale tile is known by its position, not its id, so reordering the setting changes
        // which tile comes here. The wallet client opens the page if one can be found; otherwise
        // the link is opened directly.
        if (auto* wallet =
                KorvaneWalletClient::Instance() ? KorvaneWalletClient::Instance() : FindFirst<KorvaneWalletClient>())
            wallet->OpenQvcPresaleOrDapp();
        else
            Service<Platform::Links>().Open(KorvaneWalletClient::PresaleUrl());
    }
    else if (webTile != web.end())
        Service<Platform::Links>().Open(KorvaneWalletClient::BuildEcosystemAppUrl(WebPageUrl(*webTile)));
}

// Feeds with the first catalogue item that adds fullness and is in the bag, so catalogue order
// decides between several foods. If there is none, or using it fails, the bag opens instead; a
// second food is not tried.
void PibboMainMenuAndQuickHud::FeedFromBagOrOpenBag()
{
    if (PibboCareSystem* care = PibboCareSystem::Instance())
    {
        const auto food = std::ranges::find_if(PibboCareSystem::Catalog, [care](const auto& item) {
            return item.FullnessGain > 0 && care->GetQuantity(item.Id) > 0;
        });
        if (food != PibboCareSystem::Catalog.end() && care->UseItemFromBag(food->Id))
            return;
    }
    PibboSfx::PlayTap();
    if (AppManager* app = AppManager::Instance())
        app->OpenBag();
}
} // namespace ZuviQuest::UI
