/*
 * Keeps a dock of at most five tabs whose type, title, icon and accent come from a fixed table.
 * `ConfigureFixedFiveTabDock` turns the spawned items into active slots, and `LayoutItems` then
 * derives position, scale and focus from those slots and the current index. Since the layout runs
 * again on each update, changes to the index, the viewport width or the order state show without
 * further calls. Taps, `SelectType` and `SnapToIndex` all move the same index, but only a tap
 * raises the event and opens a target.
 */
#include "Scripts/UI/Shell/CarouselScaleNavBar.h"

#include "Engine/Core/Time.h"
#include "Engine/Render/Texture.h"
#include "Engine/Ui/Ui.h"
#include "Scripts/Core/Commerce/PibboCommerceEngine.h"
#include "Scripts/UI/Hud/MapHUDView.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

#include <cmath>

namespace ZuviQuest::UI
{
namespace
{
constexpr int TabCount = 5;
constexpr float FallbackViewportWidth = 960;
constexpr float MinSpacing = 148;
constexpr float MaxSpacing = 198;
constexpr float HeroRaise = 18;
constexpr float HeroScale = 1.18f;
constexpr float HeroPulseBase = 1.22f;
constexpr float HeroPulseDepth = 0.045f;
constexpr float HeroPulseRate = 4.5f;
} // namespace

// The order is the order on screen, left to right. RIDE sits third so that it lands in the middle
// of five, and the array needs one entry for each of the `TabCount` tabs.
const std::array<CarouselScaleNavBar::DockSpec, 5> CarouselScaleNavBar::FixedDockSpec = {{
    {NavItemType::Map, "MAP", "PibboGo/Icon_Map", MintAccent},
    {NavItemType::Quest, "QUEST", "PibboGo/Icon_Coin", SunnyGold},
    {NavItemType::Ride, "RIDE", "PibboGo/Phase4/Icon_PibboRideMotor", MintAccent},
    {NavItemType::Bag, "BAG", "PibboGo/Icon_Bag", SkyPrimary},
    {NavItemType::Profile, "PROFILE", "PibboGo/Icon_Profile", CoralPop},
}};

// The 96 is kept free across the whole width. A width of 960 with five tabs gives (960 - 96) / 5 =
// 172.8. A width of 700 gives 120.8, raised to 148, and 1200 gives 220.8, cut to 198. A count of
// zero is treated as one to avoid dividing by zero.
float CarouselScaleNavBar::SlotSpacing(float viewportWidth, int count)
{
    const float width = viewportWidth > 200 ? viewportWidth : FallbackViewportWidth;
    return Clamp((width - 96) / float(std::max(count, 1)), MinSpacing, MaxSpacing);
}

NavItemType CarouselScaleNavBar::CurrentType() const
{
    if (_currentCenterIndex < 0 || _currentCenterIndex >= int(_activeSlots.size()) ||
        !_activeSlots[_currentCenterIndex])
        return NavItemType::Map;
    return _activeSlots[_currentCenterIndex]->ItemType();
}

void CarouselScaleNavBar::OnAwake()
{
    _hud = GetNode().GetInParents<MapHUDView>();
    if (!_viewportRect)
        if (Node* viewport = GetNode().FindChild("Viewport"); viewport && viewport->Get<UiRect>())
            _viewportRect = viewport;
    if (!_contentRect && _viewportRect)
        if (Node* content = _viewportRect->FindChild("Content"); content && content->Get<UiRect>())
            _contentRect = content;
    // Inactive items count too, so tabs that are switched off in the scene can still become slots.
    // A list set by the scene is taken as it is.
    if (_spawnedItems.empty() && _contentRect)
        for (CarouselNavItemUI* item : _contentRect->GetAllInChildren<CarouselNavItemUI>(Inactive::Include))
            _spawnedItems.emplace_back(item);
    ConfigureFixedFiveTabDock();
    LayoutItems();
}

void CarouselScaleNavBar::OnEnable()
{
    // Configuring resets the focus to the first tab, so a dock that is already set up must skip it
    // here to keep its focus when enabled again.
    if (!_configuredFixedDock)
        ConfigureFixedFiveTabDock();
    LayoutItems();
}

void CarouselScaleNavBar::OnUpdate()
{
    if (!_activeSlots.empty() && _contentRect)
        LayoutItems();
}

SpritePtr CarouselScaleNavBar::LoadSprite(std::string_view path)
{
    if (SpritePtr sprite = Sprite::Load(path))
        return sprite;
    // With no sprite at the path, one is made from the texture of the same path.
    return Sprite::Create(Texture::Load(path));
}

void CarouselScaleNavBar::ConfigureFixedFiveTabDock()
{
    _activeSlots.clear();
    if (_spawnedItems.empty())
        return;
    const int configured = std::min(TabCount, int(_spawnedItems.size()));
    for (int i = 0; i < int(_spawnedItems.size()); ++i)
    {
        CarouselNavItemUI* item = _spawnedItems[i].Get();
        if (!item)
            continue;
        // Items beyond the table have no entry to show, so they are hidden and get no slot.
        if (i >= configured)
        {
            item->GetNode().SetActive(false);
            continue;
        }
        const DockSpec& tab = FixedDockSpec[std::size_t(i)];
        item->GetNode().SetActive(true);
        item->Setup({.Type = tab.Type, .Title = tab.Title, .Icon = LoadSprite(tab.IconPath), .AccentColor = tab.Accent},
                    Guarded([this, i] { OnItemClicked(i); }));
        item->GetNode().SetName(std::string("DockTab_") + tab.Title);
        _activeSlots.emplace_back(item);
    }
    _currentCenterIndex = 0;
    // Stays false when no live item was found, which lets `OnEnable` try again.
    _configuredFixedDock = !_activeSlots.empty();
}

// No engine or no active order counts as not under way, and so does an order that has reached the
// completed stage.
bool CarouselScaleNavBar::IsOrderUnderWay()
{
    const PibboCommerceEngine* commerce = PibboCommerceEngine::Instance();
    return commerce && commerce->ActiveOrder() && commerce->ActiveOrder()->Stage != PibboEscrowStage::Completed;
}

void CarouselScaleNavBar::LayoutItems()
{
    if (_activeSlots.empty() || !_contentRect)
        return;
    // The content goes back to its origin on each pass, so the slot offsets alone decide where the
    // tabs stand.
    UiRect::Of(*_contentRect).SetPosition({0, 0});
    const int count = int(_activeSlots.size());
    const float spacing = SlotSpacing(_viewportRect ? UiRect::Of(*_viewportRect).Width() : 0, count);
    const bool underWay = IsOrderUnderWay();
    for (int i = 0; i < count; ++i)
    {
        CarouselNavItemUI* item = _activeSlots[std::size_t(i)].Get();
        if (!item)
            continue;
        const bool hero = item->ItemType() == NavItemType::Ride;
        // Offsets are centred on zero: five tabs at a spacing of 172.8 stand at -345.6, -172.8, 0,
        // 172.8 and 345.6. With an even count, no tab is at zero.
        UiRect::Of(item->GetNode()).SetPosition({spacing * (float(i) - float(count - 1) / 2), hero ? HeroRaise : 0});
        const bool focused = i == _currentCenterIndex;
        if (hero)
        {
            // During an order the scale swings between 1.175 and 1.265, about once every 1.4
            // seconds. The hero ignores the focus scales, so focusing it changes only its colours.
            const float scale =
                underWay ? HeroPulseBase + HeroPulseDepth * std::sin(HeroPulseRate * Time::Real()) : HeroScale;
            item->SetScaleAndAlpha(scale, 1, focused, true);
            item->SetNotificationVisible(underWay);
        }
        else
            item->SetScaleAndAlpha(focused ? _maxScale : _minScale, 1, focused, false);
    }
}

void CarouselScaleNavBar::OnItemClicked(int index)
{
    if (index < 0 || index >= int(_activeSlots.size()))
        return;
    // The focus moves before the event is raised, so a listener that asks for `CurrentType`
    // already gets the tapped tab.
    _currentCenterIndex = index;
    LayoutItems();
    PibboSfx::PlayTap();
    const NavItemType type =
        _activeSlots[std::size_t(index)] ? _activeSlots[std::size_t(index)]->ItemType() : NavItemType::Map;
    OnItemSelected.Raise(type);
    // The HUD is looked up again when the search in `OnAwake` found none, for example because the
    // dock was attached to it later.
    if (!_hud)
        _hud = GetNode().GetInParents<MapHUDView>();
    if (_hud)
        _hud->OpenNavigation(type);
}

// Moves the focus without sound, event or navigation, so code that has already opened a screen can
// mark its tab without opening it again.
void CarouselScaleNavBar::SelectType(NavItemType type)
{
    for (int i = 0; i < int(_activeSlots.size()); ++i)
        if (_activeSlots[std::size_t(i)] && _activeSlots[std::size_t(i)]->ItemType() == type)
        {
            _currentCenterIndex = i;
            LayoutItems();
            return;
        }
}

void CarouselScaleNavBar::SnapToIndex(int index, bool)
{
    if (_activeSlots.empty())
        return;
    // With five slots, 9 becomes 4 and -1 becomes 0. The unnamed flag has no effect, as the focus
    // changes at once in either case.
    _currentCenterIndex = Clamp(index, 0, int(_activeSlots.size()) - 1);
    LayoutItems();
}

void CarouselScaleNavBar::InitializeItems(const std::vector<NavItemData>& items, Node* itemTemplate)
{
    if (!_contentRect || !itemTemplate || items.empty())
        return;
    _contentRect->DestroyChildren();
    _spawnedItems.clear();
    for (const NavItemData& data : items)
    {
        Node& copy = Clone(*itemTemplate, *_contentRect);
        copy.SetActive(true);
        if (CarouselNavItemUI* item = copy.Get<CarouselNavItemUI>())
        {
            // This content is provisional: `ConfigureFixedFiveTabDock` writes the table's entry
            // and the tap over it for the first five items, and hides the rest. What the caller's
            // list really decides is how many tabs there are.
            item->Setup(data, nullptr);
            _spawnedItems.emplace_back(item);
        }
    }
    ConfigureFixedFiveTabDock();
    LayoutItems();
}
} // namespace ZuviQuest::UI
