/*
 * Reads what the UI draws at this moment and works out where a press would have to land. The
 * canvas's items come first, then the immediate-mode ones, and both lists are read afresh on each
 * call. `IsShown` and `ShownLabel` sift the canvas items; the searches for targets pass their
 * matches to an `AimAt`, which asks `ObstacleAt` or the immediate-mode hit test whether a press
 * would arrive. An empty obstacle means that it would, and a viewport means that scrolling may
 * help.
 */
#include "Tests/Support/ScreenReader.h"

#include "Engine/Core/Services.h"
#include "Engine/Core/Text.h"
#include "Engine/Render/Screen.h"
#include "Engine/Ui/Control.h"
#include "Engine/Ui/Immediate/Gui.h"
#include "Engine/Ui/PointerRouter.h"
#include "Engine/Ui/ScrollView.h"
#include "Engine/Ui/Text/TextLayout.h"
#include "Engine/Ui/UiLabel.h"
#include "Engine/Ui/UiSystem.h"

namespace Testing
{
using namespace Engine;

namespace
{
constexpr float FaintestAlpha = 0.05f;
/// Fractions of a target to try in turn, since the middle of a backdrop lies under its card.
constexpr Vec2 AimPoints[] = {{0.5f, 0.5f}, {0.5f, 0.98f}, {0.5f, 0.01f}, {0.01f, 0.5f}, {0.99f, 0.5f}};

using Item = UiSystem::Item;

Box2 OnScreen(const Box2& clip)
{
    return clip.Intersection({{0, 0}, Screen::Size()});
}

bool Scrolls(const Node& node)
{
    const ScrollView* view = node.GetInParents<ScrollView>();
    return view && view->IsEnabled();
}

// Under an enabled scroll view an item passes even when it lies outside its clip; elsewhere its
// box must at least touch the clip. Faded items fail in both cases.
bool IsShown(const Item& item)
{
    const Box2 clip = OnScreen(item.Clip);
    const Box2 box = item.ToScreen.Bounds(item.Box);
    const bool overlaps =
        box.Min.x <= clip.Max.x && box.Max.x >= clip.Min.x && box.Min.y <= clip.Max.y && box.Max.y >= clip.Min.y;
    return item.Alpha > FaintestAlpha && (overlaps || Scrolls(item.Graphic->GetNode()));
}

const UiLabel* ShownLabel(const Item& item)
{
    const auto* label = dynamic_cast<const UiLabel*>(item.Graphic.Get());
    return label && !label->Text().empty() && label->Color().A > FaintestAlpha && IsShown(item) ? label : nullptr;
}

std::span<const Gui::Item> GuiItems()
{
    const Gui* gui = FindService<Gui>();
    return gui ? gui->Items() : std::span<const Gui::Item>();
}

const Gui::Item* GuiControlAt(Vec2 point)
{
    const Gui* gui = FindService<Gui>();
    return gui ? gui->ItemAt(point, Gui::Role::Control) : nullptr;
}

// A press on a label inside a button belongs to the button, so this climbs to the nearest node
// with a handler. Null when there is none up to the root.
Node* Receiver(Node* node)
{
    while (node && !node->Get<ClickHandler>() && !node->Get<PressHandler>())
        node = node->Parent();
    return node;
}

// The place of the node's first item in the list, where a larger number is drawn later. A node
// that draws nothing gets the list's length.
int DrawOrder(const Node& node)
{
    const auto& items = UiSystem::Get().Items();
    return std::ranges::find(items, &node, [](const Item& item) { return &item.Graphic->GetNode(); }) - items.begin();
}

std::string ObstacleAt(Vec2 point, Node& node, const Item& item)
{
    if (GuiControlAt(point))
        return "covered by an immediate-mode panel";

    Node* hit = PointerRouter::TopmostAt(point);
    Node* receiver = Receiver(hit);
    // The press arrives if both nodes lead to the same handler. A node with no handler at or above
    // it, such as a card that holds a button, is reached through a handler inside it.
    const bool isOwnReceiver = receiver && (receiver == Receiver(&node) || (!Receiver(&node) && hit->IsWithin(node)));
    // What is drawn before the item cannot cover it, so such a hit goes on to the next test.
    if (hit && hit != &node && !isOwnReceiver && DrawOrder(*hit) > DrawOrder(item.Graphic->GetNode()))
        return "covered by " + hit->Path();
    if (!receiver || (!isOwnReceiver && !item.BlocksInput))
        return "not taking taps";

    const Control* control = receiver->Get<Control>();
    return control && !control->IsInteractable() ? "disabled" : "";
}

/// `item` is the first thing that `node` draws, and `box` the part of the screen to aim at.
Target AimAt(Node& node, const Item& item, const Box2& box)
{
    const Box2 clip = OnScreen(item.Clip);
    // The centre decides: a target whose middle is cut off counts as out of sight even if an edge
    // still shows.
    if (!clip.Contains(box.Center()))
        return {box.Center(), "out of sight", Scrolls(node) ? std::optional(clip.Center()) : std::nullopt};

    for (const Vec2& fraction : AimPoints)
    {
        // The fractions apply to the part inside the clip, so a half-clipped target is aimed at
        // where it shows. The first free point wins.
        if (const Vec2 point = box.Intersection(clip).At(fraction); ObstacleAt(point, node, item).empty())
            return {point, {}, {}};
    }
    return {box.Center(), ObstacleAt(box.Center(), node, item), {}};
}

Target AimAt(const Gui::Item& item)
{
    const Vec2 point = item.ToScreen.Point(item.Bounds.Center());
    if (!OnScreen(item.Clip).Contains(point))
        return {point, "out of sight", OnScreen(item.Clip).Center()};
    if (item.Role != Gui::Role::Control)
        return {point, "not taking taps", {}};
    // Compares addresses, so `item` must be the element in the immediate-mode list and not a copy.
    if (GuiControlAt(point) != &item)
        return {point, "covered by another control", {}};
    return {point, item.IsEnabled ? "" : "disabled", {}};
}

std::vector<Target> TargetsWhere(const std::function<bool(const std::string&)>& matches)
{
    std::vector<Target> targets;
    for (const Item& item : UiSystem::Get().Items())
    {
        if (const UiLabel* label = ShownLabel(item); label && matches(label->PlainText()))
        {
            const Vec2 middle = item.ToScreen.Point(label->Layout().Bounds.Center());
            // A box without size puts all the aim points on the middle of the glyphs, so a label
            // much wider than its text is still pressed on the text.
            targets.push_back(AimAt(label->GetNode(), item, {middle, middle}));
        }
    }
    for (const Gui::Item& item : GuiItems())
    {
        if (!item.Text.empty() && matches(item.Text))
            targets.push_back(AimAt(item));
    }
    return targets;
}
} // namespace

std::vector<std::string> VisibleTexts()
{
    std::vector<std::string> texts;
    for (const Item& item : UiSystem::Get().Items())
    {
        if (const UiLabel* label = ShownLabel(item))
            texts.push_back(label->PlainText());
    }
    for (const Gui::Item& item : GuiItems())
    {
        if (!item.Text.empty())
            texts.push_back(item.Text);
    }
    return texts;
}

std::vector<Target> TargetsWithText(std::string_view text)
{
    auto targets = TargetsWhere([&](const std::string& shown) { return shown == text; });
    // If "Play" is on the screen, "Play again" is left out; the looser search runs only when
    // nothing is equal.
    return targets.empty() ? TargetsWhere([&](const std::string& shown) { return Text::Contains(shown, text); })
                           : targets;
}

std::vector<TextPlace> PlacesOfText(std::string_view text)
{
    std::vector<TextPlace> places;
    for (const Item& item : UiSystem::Get().Items())
    {
        const UiLabel* label = ShownLabel(item);
        if (!label || label->PlainText() != text)
            continue;
        const UiRect* holder = UiRect::Of(label->GetNode()).ParentRect();
        places.push_back({item.ToScreen.Bounds(label->Layout().Bounds),
                          holder ? holder->ScreenBox() : item.ToScreen.Bounds(item.Box)});
    }
    for (const Gui::Item& item : GuiItems())
    {
        if (item.Text != text)
            continue;
        // The text is laid out again from the item's own style and bounds to learn where its
        // glyphs fall.
        const TextLayout layout = LayOutText(ShapeText(item.Text, item.Style), item.Style, item.Bounds);
        places.push_back({item.ToScreen.Bounds(layout.Bounds), item.ToScreen.Bounds(item.Bounds)});
    }
    return places;
}

std::vector<OverflowingText> TextsOutOfTheirBoxes(float tolerance)
{
    std::vector<OverflowingText> found;
    for (const Item& item : UiSystem::Get().Items())
    {
        const UiLabel* label = ShownLabel(item);
        if (!label)
            continue;
        const Box2 glyphs = item.ToScreen.Bounds(label->Layout().Bounds);
        const auto runsPast = [&](const Box2& box) {
            return glyphs.Min.x < box.Min.x - tolerance || glyphs.Max.x > box.Max.x + tolerance ||
                   glyphs.Min.y < box.Min.y - tolerance || glyphs.Max.y > box.Max.y + tolerance;
        };
        const Box2 box = item.ToScreen.Bounds(item.Box);
        // A clip cuts what scrolls on purpose; anywhere else a cut text is a fault.
        const Box2 clip = OnScreen(item.Clip);
        // The label's own box goes first, so a text that passes both is listed once. With a
        // tolerance of 3 and a right edge at 100, glyphs may reach 103.
        if (runsPast(box))
            found.push_back({label->PlainText(), label->GetNode().Path(), glyphs, box});
        else if (!Scrolls(label->GetNode()) && runsPast(clip))
            found.push_back({label->PlainText(), label->GetNode().Path(), glyphs, clip});
    }
    return found;
}

std::vector<Target> LiveControls()
{
    std::vector<Target> targets;
    std::vector<const Node*> seen;
    for (const Item& item : UiSystem::Get().Items())
    {
        Node* receiver = Receiver(&item.Graphic->GetNode());
        // A button's background and label share one receiver, which is tried once, for its first
        // shown item. Hidden items are dropped before they mark it as seen, so a later visible one
        // still counts.
        if (!receiver || !IsShown(item) || std::ranges::find(seen, receiver) != seen.end())
            continue;
        seen.push_back(receiver);
        const Box2 box = UiRect::Of(*receiver).ScreenBox();
        if (Target target = AimAt(*receiver, item, box); target.Obstacle.empty())
        {
            target.Box = OnScreen(box);
            targets.push_back(target);
        }
    }
    for (const Gui::Item& item : GuiItems())
    {
        if (Target target = AimAt(item); target.Obstacle.empty())
        {
            target.Box = OnScreen(item.ToScreen.Bounds(item.Bounds));
            targets.push_back(target);
        }
    }
    return targets;
}

std::vector<Target> TargetsNamed(std::string_view path)
{
    // The slash makes the match start at a whole name: "Card/OkBtn" does not find
    // "InfoCard/OkBtn".
    const std::string ending = "/" + std::string(path);
    const auto isNamed = [&](const Node& node) {
        return path.ends_with(node.Name()) && ("/" + node.Path()).ends_with(ending);
    };

    std::vector<Target> targets;
    std::vector<const Node*> seen;
    for (const Item& item : UiSystem::Get().Items())
    {
        Node* node = &item.Graphic->GetNode();
        // Climbs from what is drawn to the nearest node of that name, so a node that draws nothing
        // itself is found through its children.
        while (node && !isNamed(*node))
            node = node->Parent();
        if (node && IsShown(item) && std::ranges::find(seen, node) == seen.end())
        {
            seen.push_back(node);
            targets.push_back(AimAt(*node, item, UiRect::Of(*node).ScreenBox()));
        }
    }
    return targets;
}
} // namespace Testing
