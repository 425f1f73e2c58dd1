#pragma once

#include "Engine/Ui/Pointer.h"
#include "Scripts/Game.h"
#include "Scripts/UI/Shell/CarouselNavItemUI.h"

#include <array>

namespace ZuviQuest::UI
{
class MapHUDView;

/// What the scene sets.
struct CarouselScaleNavBarFields
{
    Ref<Node> _viewportRect;
    Ref<Node> _contentRect;
    float _minScale = 0.92f;
    float _maxScale = 1.06f;
    std::vector<Ref<CarouselNavItemUI>> _spawnedItems;
};

/// The map's bottom dock: five fixed tabs, MAP, QUEST, RIDE, BAG and PROFILE, laid out every frame. The focused tab
/// is larger, and RIDE stands raised as the hero, pulsing with a dot while an order is under way. A tap focuses the
/// tab and has the HUD view open its target. Drags and scrolls over it are swallowed: the tabs never scroll.
class CarouselScaleNavBar final : public Component,
                                  private CarouselScaleNavBarFields,
                                  public DragHandler,
                                  public ScrollHandler
{
public:
    struct DockSpec
    {
        NavItemType Type;
        const char* Title;
        const char* IconPath;
        Color Accent;
    };
    static const std::array<DockSpec, 5> FixedDockSpec;

    /// Left empty, the viewport is the child "Viewport", its content "Content", and the items those under it.

    CarouselScaleNavBar() = default;
    using Fields = CarouselScaleNavBarFields;
    explicit CarouselScaleNavBar(Fields fields) : CarouselScaleNavBarFields(std::move(fields)) {}

    /// On every tap, before the navigation.
    Event<NavItemType> OnItemSelected;

    Node* ViewportRect() const { return _viewportRect.Get(); }
    void SetViewportRect(Node* node) { _viewportRect = node; }
    Node* ContentRect() const { return _contentRect.Get(); }
    void SetContentRect(Node* node) { _contentRect = node; }
    /// The configured tabs, in slot order.
    const std::vector<Ref<CarouselNavItemUI>>& SpawnedItems() const { return _activeSlots; }
    int CurrentIndex() const { return _currentCenterIndex; }
    /// Map when there are no slots.
    NavItemType CurrentType() const;

    void OnItemClicked(int index);
    /// Nothing when no tab has the type.
    void SelectType(NavItemType type);
    /// Clamped to the slots.
    void SnapToIndex(int index, bool immediate = false);
    /// Rebuilds the items from a template; the fixed table then decides what they show.
    void InitializeItems(const std::vector<NavItemData>& items, Node* itemTemplate);

    void OnBeginDrag(const PointerEvent&) override {}
    void OnDrag(const PointerEvent&) override {}
    void OnEndDrag(const PointerEvent&) override {}
    void OnScroll(const PointerEvent&) override {}

    /// The spacing of n tabs across a viewport; 960 stands in for a missing or narrow one.
    static float SlotSpacing(float viewportWidth, int count);

private:
    void OnAwake() override;
    void OnEnable() override;
    void OnUpdate() override;

    void ConfigureFixedFiveTabDock();
    void LayoutItems();
    static bool IsOrderUnderWay();
    static SpritePtr LoadSprite(std::string_view path);

    std::vector<Ref<CarouselNavItemUI>> _activeSlots;
    int _currentCenterIndex = 0;
    Ref<MapHUDView> _hud;
    bool _configuredFixedDock = false;
};
} // namespace ZuviQuest::UI
