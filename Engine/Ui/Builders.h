#pragma once

#include "Engine/Ui/GridLayout.h"
#include "Engine/Ui/LayoutElement.h"
#include "Engine/Ui/UiImage.h"

#include <concepts>
#include <string>
#include <string_view>

namespace Engine
{
class Button;
class RawImage;
class ScrollView;
class Slider;
class UiLabel;
struct TextStyle;
} // namespace Engine

/// One line per widget. Each builder adds a named last child and reads
/// `(parent, name, content, {options}, slot)`, of which the last two may be left out. A name is copied only into a
/// node made anew:
///
///     auto& card = Ui::Column(root, "Card", {.spacing = 24, .padding = 36, .fitHeight = true}, Ui::Centered({900,
///     0})); Ui::Label(card, "Title", title, {.size = 48, .color = ink}); auto& row = Ui::Row(card, "Actions",
///     {.spacing = 24}, {.height = 144}); Ui::Icon(row, "Coin", coin, {.width = 96, .height = 96}); Ui::Button(row,
///     "Ok", {.sprite = rounded, .color = mint}, {.height = 144, .flexibleWidth = 1});
namespace Engine::Ui
{
/// A node, given as itself, as one of its components, or as a Ref to either.
class NodeArg
{
public:
    NodeArg(Node& node) : _node(node) {}
    NodeArg(const Component& component) : _node(component.GetNode()) {}
    template <class T>
    NodeArg(const Ref<T>& ref) : NodeArg(*ref)
    {}

    Node& operator*() const { return _node; }
    Node* operator->() const { return &_node; }

private:
    Node& _node;
};

/// Where a new widget goes. In a row, column or grid name its sizes (see LayoutOptions): `{.height = 144}`.
/// Elsewhere pass a Placement: `Ui::Centered({800, 144})`. Left out, it fills its parent or takes its content's size.
struct Slot
{
    float width = LayoutOptions::Unset;
    float height = LayoutOptions::Unset;
    float minWidth = LayoutOptions::Unset;
    float minHeight = LayoutOptions::Unset;
    float preferredWidth = LayoutOptions::Unset;
    float preferredHeight = LayoutOptions::Unset;
    float flexibleWidth = LayoutOptions::Unset;
    float flexibleHeight = LayoutOptions::Unset;
    bool ignore = false;
    Placement place{};
};

/// The layout sizes that a slot names: a widget built into it gets a layout element only where these differ from none.
LayoutOptions SizesOf(const Slot& slot);

/// A slot that the parent's layout group leaves alone.
inline Slot Floating(const Placement& place)
{
    return {.ignore = true, .place = place};
}

// Containers

/// A top-level canvas that covers the screen, 1080 units wide.
Node& RootCanvas(std::string name, int sortingOrder = 0, bool active = true);
/// Fills the parent, and is drawn and hit at a sorting order of its own.
Node& Layer(NodeArg parent, std::string_view name, int sortingOrder);
/// A bare rectangle.
Node& Box(NodeArg parent, std::string_view name, const Slot& slot = {});
/// Takes the free room of a row or column.
Node& Spacer(NodeArg parent);

/// See StackSettings. `fitWidth` and `fitHeight` make the node as large as its content; inside another row or column
/// that happens anyway.
struct RowOptions
{
    float spacing = 0;
    Insets padding{};
    Align align = Align::Left;
    bool controlWidth = true;
    bool controlHeight = true;
    bool expandWidth = false;
    bool expandHeight = false;
    bool fitWidth = false;
    bool fitHeight = false;
};

/// As RowOptions, but the children start at the top and are stretched to the column's width.
struct ColumnOptions
{
    float spacing = 0;
    Insets padding{};
    Align align = Align::TopLeft;
    bool controlWidth = true;
    bool controlHeight = true;
    bool expandWidth = true;
    bool expandHeight = false;
    bool fitWidth = false;
    bool fitHeight = false;
};

Node& Row(NodeArg parent, std::string_view name, const RowOptions& options = {}, const Slot& slot = {});
Node& Column(NodeArg parent, std::string_view name, const ColumnOptions& options = {}, const Slot& slot = {});
Node& Grid(NodeArg parent, std::string_view name, const GridSettings& settings, const Slot& slot = {});

struct ScrollOptions
{
    float spacing = 0;
    Insets padding{};
    bool elastic = false;
    float sensitivity = 36;
    /// Off, the content has no layout: set its height yourself, or give it one with MakeGrid.
    bool column = true;
};

/// A transparent scroll view whose clipping "Viewport" holds "Content", a column as high as its rows.
/// Add rows to its `Content()`.
ScrollView& Scroll(NodeArg parent, std::string_view name, const ScrollOptions& options = {}, const Slot& slot = {});

// Graphics

struct ImageOptions
{
    SpritePtr sprite{}; ///< None is a plain rectangle. One with borders is sliced.
    Color color = Color::White;
    bool keepAspect = false;
    bool hit = true;   ///< Whether the pointer stops here.
    bool clip = false; ///< Cuts the children to the rectangle.
};

UiImage& Image(NodeArg parent, std::string_view name, const ImageOptions& options = {}, const Slot& slot = {});
/// The same with a sprite that is held elsewhere, such as a shared rounded one, in place of `options.sprite`: it is
/// not copied on the way.
UiImage& ImageWith(NodeArg parent, std::string_view name, const SpritePtr& sprite, const ImageOptions& options,
                   const Slot& slot = {});
/// A picture that keeps its aspect and takes no hits. For a missing sprite the image is disabled.
UiImage& Icon(NodeArg parent, std::string_view name, const SpritePtr& sprite, const Slot& slot = {});
/// A texture stretched over the rectangle; it takes no hits.
RawImage& Picture(NodeArg parent, std::string_view name, TexturePtr texture, const Slot& slot = {});
/// It takes no hits. A text that the caller keeps, such as a literal, is copied only where it differs from the label's.
UiLabel& Label(NodeArg parent, std::string_view name, std::string_view text, const TextStyle& style,
               const Slot& slot = {});
/// A text made for the label is moved in.
template <std::same_as<std::string> Text>
UiLabel& Label(NodeArg parent, std::string_view name, Text&& text, const TextStyle& style, const Slot& slot = {});
extern template UiLabel& Label<std::string>(NodeArg, std::string_view, std::string&&, const TextStyle&, const Slot&);

// Controls

/// An image that takes clicks and darkens while pressed. Give it a label or an icon as a child.
Engine::Button& Button(NodeArg parent, std::string_view name, const ImageOptions& options = {}, const Slot& slot = {});
/// An invisible button.
Engine::Button& HitArea(NodeArg parent, std::string_view name, const Slot& slot = {});

struct SliderOptions
{
    float min = 0;
    float max = 1;
    float value = 0;
    SpritePtr sprite{}; ///< Of both the track and the fill.
    Color trackColor{0, 0, 0, 0.25f};
    Color fillColor = Color::White;
    std::string fillName = "Fill";
    bool interactable = true; ///< Off for a progress bar.
};

Engine::Slider& Slider(NodeArg parent, std::string_view name, const SliderOptions& options = {}, const Slot& slot = {});

// Changes to a node that exists. Each reuses the component that the node already has, and returns the node.

Node& MakeRow(NodeArg node, const RowOptions& options = {});
Node& MakeColumn(NodeArg node, const ColumnOptions& options = {});
Node& MakeGrid(NodeArg node, const GridSettings& settings, bool fitHeight = false);
/// Changes the layout sizes that `options` sets and keeps the others.
Node& SetLayout(NodeArg node, const LayoutOptions& options);
/// An outline at (width, -width).
Node& SetOutline(NodeArg node, Color color, float width);
Node& SetShadow(NodeArg node, Color color, Vec2 offset);

// For the builder of a widget, on a node that it has just made and that so has none of these parts yet: the same as
// MakeRow, MakeColumn, SetOutline, SetShadow and SetLayout without looking for the part first. On any other node they
// would add a second one.

Node& AddRow(NodeArg node, const RowOptions& options = {});
Node& AddColumn(NodeArg node, const ColumnOptions& options = {});
Node& AddOutline(NodeArg node, Color color, float width);
/// SetLayout, on a node whose slot named no sizes.
Node& AddLayout(NodeArg node, const LayoutOptions& options);
Node& AddShadow(NodeArg node, Color color, Vec2 offset);

inline UiRect& RectOf(NodeArg node)
{
    return UiRect::Of(*node);
}

/// Shows or hides a node.
inline void SetActive(NodeArg node, bool active)
{
    node->SetActive(active);
}
} // namespace Engine::Ui
