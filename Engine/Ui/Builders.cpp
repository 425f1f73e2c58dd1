/*
 * Builds widgets as nodes with components. Box makes the node, its rectangle and, where the slot
 * names sizes, its layout element; the builders of child widgets start from it and add their own
 * parts, often by way of one another, as HitArea does through Button and Image. The Make and Set
 * functions look for a part and change it in place, while the Add functions attach one without
 * looking.
 */
#include "Engine/Ui/Builders.h"

#include "Engine/Ui/Button.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Effects.h"
#include "Engine/Ui/Fitters.h"
#include "Engine/Ui/RawImage.h"
#include "Engine/Ui/RectClip.h"
#include "Engine/Ui/ScrollView.h"
#include "Engine/Ui/Slider.h"
#include "Engine/Ui/StackLayout.h"

#include <array>
#include <cstring>

namespace Engine
{
// Lets a caller pass a bare placement as the slot. Its sizes stay unset, so Box adds no layout
// element for it.
Placement::operator Ui::Slot() const
{
    return {.place = *this};
}
} // namespace Engine

namespace Engine::Ui
{
// The values are matched by position, so their order must follow the members of LayoutOptions; two
// swapped floats would still compile.
LayoutOptions SizesOf(const Slot& slot)
{
    return {slot.width,           slot.height,        slot.minWidth,       slot.minHeight, slot.preferredWidth,
            slot.preferredHeight, slot.flexibleWidth, slot.flexibleHeight, slot.ignore};
}

namespace
{

/// Whether a slot leaves its placement as it was made, which most slots in a row or column do: `place == Placement{}`,
/// with every float compared, so that the compiler compares them four at a time without a branch between.
bool KeepsPlacement(const Placement& place)
{
    using Floats = std::array<float, sizeof(Placement) / sizeof(float)>;
    // Built on the first call and shared by the later ones. The copy requires that Placement
    // consist of floats alone: a member of another type would be compared as if its bytes were
    // floats.
    static const Floats Unplaced = [] {
        Floats floats{};
        const Placement unplaced{};
        std::memcpy(floats.data(), &unplaced, sizeof(Placement));
        return floats;
    }();
    Floats floats{};
    std::memcpy(floats.data(), &place, sizeof(Placement));
    bool differs = false;
    // Compared as floats rather than bytes, -0 equals 0, and a NaN always counts as a placement
    // that was changed.
    for (std::size_t i = 0; i < floats.size(); ++i)
        differs |= floats[i] != Unplaced[i];
    return !differs;
}

/// A widget that names its size but no placement has that size outside a layout group too.
Placement PlacementOf(const Slot& slot)
{
    Placement placement = slot.place;
    // An explicit placement wins entirely: the slot's width and height then serve only the layout
    // element.
    if (!KeepsPlacement(placement))
        return placement;
    const Vec2 size(slot.width, slot.height);
    for (const UiAxis axis : {Horizontal, Vertical})
    {
        // A negative size counts as not named, and that axis keeps its default anchors. Zero is a
        // size.
        if (size[axis] < 0)
            continue;
        // For `{.width = 96, .height = 96}` both anchors meet at the parent's centre and the delta
        // becomes (96, 96). With only a width, the vertical axis stays as it was.
        placement.AnchorMin[axis] = placement.AnchorMax[axis] = Anchor::Center[axis];
        placement.SizeDelta[axis] = size[axis];
    }
    return placement;
}

void FitToContent(Node& node, bool fitWidth, bool fitHeight)
{
    // The old fitter goes even when no new one is wanted, so MakeRow with default options ends an
    // earlier fit.
    if (auto* old = node.Get<SizeFitter>())
        old->DestroyComponent();
    if (fitWidth || fitHeight)
        node.Add<SizeFitter>(fitWidth, fitHeight);
}

// A template because RowOptions and ColumnOptions are separate types with the same member names.
// Here too the order is that of the members of StackSettings.
template <class Options>
StackSettings StackOf(UiAxis direction, const Options& options)
{
    return {direction,           options.spacing,      options.padding,
            options.align,       options.controlWidth, options.controlHeight,
            options.expandWidth, options.expandHeight};
}

template <class Options>
Node& MakeStack(Node& node, UiAxis direction, const Options& options)
{
    // The settings are replaced as a whole, direction included: MakeColumn turns an existing row
    // into a column, and options left at their defaults overwrite earlier ones.
    if (auto* stack = node.Get<StackLayout>())
        stack->Edit() = StackOf(direction, options);
    else
        node.Add<StackLayout>(StackOf(direction, options));
    FitToContent(node, options.fitWidth, options.fitHeight);
    return node;
}

/// MakeStack for a node just made, which has neither a group nor a fitter yet.
template <class Options>
Node& AddStack(Node& node, UiAxis direction, const Options& options)
{
    node.Add<StackLayout>(StackOf(direction, options));
    if (options.fitWidth || options.fitHeight)
        node.Add<SizeFitter>(options.fitWidth, options.fitHeight);
    return node;
}
} // namespace

Node& RootCanvas(std::string name, int sortingOrder, bool active)
{
    // Made without a parent, and with its active state from the start rather than switched
    // afterwards.
    Node& node = Node::Create(std::move(name), active);
    node.SetLayer(Layers::UI);
    node.Add<UiRect>();
    node.Add<Canvas>(sortingOrder);
    return node;
}

Node& Layer(NodeArg parent, std::string_view name, int sortingOrder)
{
    // The default slot names neither size nor placement, which is what makes the layer fill its
    // parent.
    Node& node = Box(parent, name);
    node.Add<Canvas>(sortingOrder);
    return node;
}

Node& Box(NodeArg parent, std::string_view name, const Slot& slot)
{
    Node& node = parent->AddChild(name);
    node.SetLayer(Layers::UI);
    node.Add<UiRect>(PlacementOf(slot));
    // Most boxes name no sizes and are spared the component. Code that adds sizes later can use
    // AddLayout on those, but needs SetLayout on the others.
    if (const LayoutOptions sizes = SizesOf(slot); sizes != LayoutOptions{})
        node.Add<LayoutElement>(sizes);
    return node;
}

Node& Spacer(NodeArg parent)
{
    const auto* stack = parent->Get<StackLayout>();
    // A parent without a stack is treated as a row. The direction is read once: if MakeColumn
    // later turns the row around, the spacer keeps its flexible width.
    const bool isColumn = stack && stack->Settings().direction == Vertical;
    return Box(parent, "Spacer", isColumn ? Slot{.flexibleHeight = 1} : Slot{.flexibleWidth = 1});
}

Node& Row(NodeArg parent, std::string_view name, const RowOptions& options, const Slot& slot)
{
    return AddStack(Box(parent, name, slot), Horizontal, options);
}

Node& Column(NodeArg parent, std::string_view name, const ColumnOptions& options, const Slot& slot)
{
    return AddStack(Box(parent, name, slot), Vertical, options);
}

Node& Grid(NodeArg parent, std::string_view name, const GridSettings& settings, const Slot& slot)
{
    return MakeGrid(Box(parent, name, slot), settings);
}

// Nests root, viewport and content, and puts the view on the root. The clear image keeps `hit` at
// its default of true, so the pointer also stops between the rows.
ScrollView& Scroll(NodeArg parent, std::string_view name, const ScrollOptions& options, const Slot& slot)
{
    Node& root = Image(parent, name, {.color = Color::Clear}, slot).GetNode();
    Node& viewport = Box(root, "Viewport");
    viewport.Add<RectClip>();
    // The content starts with no height. The column's fitter gives it that of its rows; without a
    // column it stays at 0 until the caller sets it.
    Node& content = Box(viewport, "Content", TopBand(0));
    if (options.column)
        MakeColumn(content, {.spacing = options.spacing, .padding = options.padding, .fitHeight = true});
    // Added last, since it is constructed with the content's rectangle.
    auto& view = root.Add<ScrollView>(RectOf(content));
    view.IsElastic = options.elastic;
    view.Sensitivity = options.sensitivity;
    return view;
}

UiImage& Image(NodeArg parent, std::string_view name, const ImageOptions& options, const Slot& slot)
{
    return ImageWith(parent, name, options.sprite, options, slot);
}

// Image ends here too, passing its own `options.sprite`; this function reads the sprite only from
// the parameter.
UiImage& ImageWith(NodeArg parent, std::string_view name, const SpritePtr& sprite, const ImageOptions& options,
                   const Slot& slot)
{
    Node& node = Box(parent, name, slot);
    auto& image = node.Add<UiImage>(options.color, sprite);
    image.SetKeepAspect(options.keepAspect);
    image.IsHitTarget = options.hit;
    if (options.clip)
        node.Add<RectClip>();
    return image;
}

UiImage& Icon(NodeArg parent, std::string_view name, const SpritePtr& sprite, const Slot& slot)
{
    UiImage& image = ImageWith(parent, name, sprite, {.keepAspect = true, .hit = false}, slot);
    // Only the image component is switched off. The node stays active and keeps any layout
    // element, so its place in a row is not given up.
    image.SetEnabled(image.Sprite() != nullptr);
    return image;
}

RawImage& Picture(NodeArg parent, std::string_view name, TexturePtr texture, const Slot& slot)
{
    auto& image = Box(parent, name, slot).Add<RawImage>(std::move(texture));
    image.IsHitTarget = false;
    return image;
}

Engine::Button& Button(NodeArg parent, std::string_view name, const ImageOptions& options, const Slot& slot)
{
    // The button sits on the image's own node, so the image's slot and hit setting are the
    // button's as well.
    return Image(parent, name, options, slot).GetNode().Add<Engine::Button>();
}

Engine::Button& HitArea(NodeArg parent, std::string_view name, const Slot& slot)
{
    // Clear in colour but still a hit target, which is how an invisible button receives the
    // pointer. Tinting is then switched off.
    Engine::Button& button = Button(parent, name, {.color = Color::Clear}, slot);
    button.SetTinting(false);
    return button;
}

// The track's node carries the slider and the fill is its child. The fill takes no hits, so a
// press on the filled part reaches the track behind it.
Engine::Slider& Slider(NodeArg parent, std::string_view name, const SliderOptions& options, const Slot& slot)
{
    UiImage& track = Image(parent, name, {.sprite = options.sprite, .color = options.trackColor}, slot);
    UiImage& fill =
        Image(track, options.fillName, {.sprite = options.sprite, .color = options.fillColor, .hit = false});
    auto& slider = track.GetNode().Add<Engine::Slider>(options.min, options.max);
    slider.SetTinting(false);
    slider.SetInteractable(options.interactable);
    slider.SetFill(fill.Rect());
    // Set last, when the slider has both its range and the fill that shows the value.
    slider.SetValue(options.value);
    return slider;
}

Node& MakeRow(NodeArg node, const RowOptions& options)
{
    return MakeStack(*node, Horizontal, options);
}

Node& MakeColumn(NodeArg node, const ColumnOptions& options)
{
    return MakeStack(*node, Vertical, options);
}

// Grid comes through here as well, on a new node where neither lookup finds anything.
Node& MakeGrid(NodeArg node, const GridSettings& settings, bool fitHeight)
{
    if (auto* grid = node->Get<GridLayout>())
        grid->Edit() = settings;
    else
        node->Add<GridLayout>(settings);
    // The width is never fitted, and a fitter left by an earlier MakeRow or MakeColumn is dropped.
    FitToContent(*node, false, fitHeight);
    return *node;
}

Node& SetLayout(NodeArg node, const LayoutOptions& options)
{
    // Merged into none, the options are the element's whole settings.
    if (auto* element = node->Get<LayoutElement>())
        element->Merge(options);
    else
        node->Add<LayoutElement>(options);
    return *node;
}

namespace
{
/// A new effect is made with its colour and offset, so that it redraws its graphic once.
template <class Effect>
Node& SetEffect(Node& node, Color color, Vec2 offset)
{
    // An effect already there is changed in place, so repeated calls do not pile up copies.
    if (auto* effect = node.Get<Effect>())
        effect->Set(color, offset);
    else
        node.Add<Effect>(color, offset);
    return node;
}
} // namespace

Node& SetOutline(NodeArg node, Color color, float width)
{
    return SetEffect<Outline>(*node, color, {width, -width});
}

Node& SetShadow(NodeArg node, Color color, Vec2 offset)
{
    return SetEffect<Shadow>(*node, color, offset);
}

Node& AddRow(NodeArg node, const RowOptions& options)
{
    return AddStack(*node, Horizontal, options);
}

Node& AddColumn(NodeArg node, const ColumnOptions& options)
{
    return AddStack(*node, Vertical, options);
}

Node& AddOutline(NodeArg node, Color color, float width)
{
    // A width of 2 gives the offset (2, -2), the same as in SetOutline.
    node->Add<Outline>(color, Vec2(width, -width));
    return *node;
}

Node& AddLayout(NodeArg node, const LayoutOptions& options)
{
    // Box has already added an element where the slot named sizes, and this would be a second.
    node->Add<LayoutElement>(options);
    return *node;
}

Node& AddShadow(NodeArg node, Color color, Vec2 offset)
{
    node->Add<Shadow>(color, offset);
    return *node;
}
} // namespace Engine::Ui
