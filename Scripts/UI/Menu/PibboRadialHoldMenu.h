#pragma once

#include "Scripts/Game.h"

namespace Engine
{
class Font;
class UiImage;
class UiLabel;
class UiRect;
} // namespace Engine

namespace ZuviQuest::UI
{
/// Round choices fanned out in an arc above an anchor control. In hold mode the finger stays down, slides onto a
/// choice (which grows and shows its hint) and lifts to take it; lifting elsewhere cancels. In sticky mode a tap
/// takes a choice and a tap on the backdrop dismisses the menu. At most one menu is open; it lives on its own layer
/// of the anchor's root canvas and is destroyed when it closes. Lengths are in that canvas's units.
class PibboRadialHoldMenu final : public Component
{
public:
    struct Option
    {
        std::string Label; ///< Inside the button; also names its node.
        std::string Hint;  ///< In the hint bar while hovered.
        Color Bg = Color::White;
        Color Fg = Color::Black;
        /// Runs after the menu has gone, so it may open another. May be empty.
        std::function<void()> OnSelect;
    };

    static constexpr float OptionSize = 168;
    static constexpr float Gap = 24;
    static constexpr float Step = OptionSize + Gap; ///< Between neighbouring centres.
    static constexpr float Radius = 420;            ///< The smallest arc.
    static constexpr float HitRadius = 104;         ///< Reach of a pointer from a centre, inclusive.
    static constexpr float EdgeMargin = 24;         ///< Kept free at the left and right edges.
    static constexpr float HoverScale = 1.15f;
    static constexpr float AppearSeconds = 0.16f;
    static constexpr float AppearStagger = 0.03f;
    static constexpr int DefaultSortingOrder = 174;

    /// Closes an open menu first. Null, with nothing open, for a missing anchor, no options or an anchor under no
    /// canvas. A missing font leaves the default one; an empty `idleHint` hides the hint bar until a hover.
    static PibboRadialHoldMenu* Open(Node* anchor, const std::vector<Option>& options, const Font* font, bool sticky,
                                     std::string idleHint = {}, int sortingOrder = DefaultSortingOrder);
    static void Close();
    static bool IsOpen() { return Active() != nullptr; }
    /// The open menu, or null. The opener keeps no other handle.
    static PibboRadialHoldMenu* Active();

    /// Hovers the option under a screen point (virtual-screen pixels), or none.
    void PointerMoved(Vec2 screenPos);
    /// Takes the option under the point, or cancels.
    void Release(Vec2 screenPos);

    /// The arc's radius for `count` options.
    static float ArcRadius(int count);
    /// Where option `index` of `count` stands from the anchor's centre, before the edge shift.
    static Vec2 ArcOffset(int index, int count);
    /// The horizontal shift that keeps the arc's outer options `EdgeMargin` inside [xMin, xMax].
    static float EdgeShift(float leftmostCentre, float rightmostCentre, float xMin, float xMax);
    /// The index of the option under a screen point, or -1.
    int IndexAt(Vec2 screenPos) const;
    int HoveredIndex() const { return _hover; }

private:
    void OnUpdate() override;
    void OnDestroy() override;

    void Build(Node& anchor, const Font* font, bool sticky);
    void BuildOption(int index, Vec2 centre, const Font* font);
    void BuildHintBar(Vec2 centre, const Font* font);
    void ShowHint(const std::string& text);
    void Choose(int index);

    std::vector<Option> _options;
    std::vector<Ref<UiRect>> _items;
    Ref<UiRect> _root;
    Ref<Node> _hintObj;
    Ref<UiLabel> _hintTxt;
    std::string _idleHint;
    int _hover = -1;
    float _openedAt = 0;
};
} // namespace ZuviQuest::UI
