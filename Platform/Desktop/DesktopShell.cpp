/*
 * Queues cards and draws the front one over the app, or the list of keys when that is open.
 * OnUpdate handles the keyboard and OnGui the buttons, and both close a card through Choose. While
 * a card or the list is up, an invisible canvas is active beneath them and bound keys do not run.
 * The app's focus follows the queue: Show takes it away and Choose gives it back once no card is
 * left.
 */
#include "Platform/Desktop/DesktopShell.h"

#include "Engine/Input/Input.h"
#include "Engine/Render/Screen.h"
#include "Engine/Scene/World.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/PointerRouter.h"
#include "Engine/Ui/Text/TextLayout.h"
#include "Engine/Ui/UiImage.h"

using namespace Engine;

namespace Platform
{
namespace
{
constexpr int AboveEveryCanvas = 100'000;

// In units of which the screen is `PanelUnits` wide.
constexpr float PanelUnits = 400;
constexpr float Margin = 20;
constexpr float Padding = 18;
// 400 - 2 * (20 + 18) leaves 324 units for text and buttons.
constexpr float ContentWidth = PanelUnits - 2 * (Margin + Padding);
constexpr float HeaderHeight = 60;
constexpr float ButtonHeight = 46;
constexpr float Gap = 8;
constexpr float KeyRowHeight = 34;
constexpr float KeyNameWidth = 104;
constexpr int MaxBodyLines = 14;

constexpr Color ScrimColor{0, 0, 0, 0.6f};
constexpr Color CardTint{0.22f, 0.24f, 0.3f, 1};
constexpr Color Amber{1, 0.78f, 0.25f, 1};
constexpr Color FirstChoiceTint{0.16f, 0.5f, 0.85f, 1};

/// Draws a centred card with its header, and returns the room left for `contentHeight` of content.
Rect DrawFrame(Gui& gui, Vec2 screen, std::string_view tag, std::string_view title, float contentHeight)
{
    // Content of 100 units makes a card of 60 + 100 + 2 * 18 = 196 units, centred on the screen's
    // height.
    const float height = HeaderHeight + contentHeight + 2 * Padding;
    const float top = (screen.y - height) / 2;
    gui.Scrim({0, 0, screen.x, screen.y}, ScrimColor);
    gui.Tint = CardTint;
    gui.Box({Margin, top, screen.x - 2 * Margin, height});
    gui.Tint = Color::White;

    gui.BeginColumn({Margin + Padding, top + Padding, ContentWidth, height});
    gui.Label(gui.Row(16), tag, {.size = 12, .color = Amber, .bold = true});
    gui.Label(gui.Row(30), title, {.size = 20, .bold = true, .wrap = false, .ellipsis = true});
    return {Margin + Padding, top + Padding + HeaderHeight, ContentWidth, contentHeight};
}
} // namespace

void DesktopShell::Show(ShellCard card)
{
    // A card needs at least one choice: Dismiss takes the last by size() - 1, which would wrap
    // round on an empty list.
    if (card.Choices.empty())
        card.Choices = ShellCard().Choices;
    _cards.push_back(std::move(card));
    PointerRouter::Get().Select(nullptr);
    RefreshBlocker();
    World::Current().SetFocus(false);
}

void DesktopShell::DescribeKeys(std::string keys, std::string effect)
{
    // The null action makes this a line of the list that OnUpdate passes over.
    BindKey(Key::None, std::move(keys), std::move(effect), nullptr);
}

void DesktopShell::BindKey(Key key, std::string name, std::string effect, std::function<void()> action)
{
    _bindings.push_back({key, std::move(name), std::move(effect), std::move(action)});
}

void DesktopShell::OnAwake()
{
    DescribeKeys("F1", "Show or hide this list");
    DescribeKeys("Esc", "The phone's back key");

    _blocker = GetNode().AddChild("DesktopShellBlocker", false);
    _blocker->Add<Canvas>(AboveEveryCanvas);
    _blocker->Add<UiImage>(Color::Clear);
}

void DesktopShell::OnUpdate()
{
    Input& input = Input::Get();
    if (input.WasPressed(Key::F1))
        _showsKeys = !_showsKeys;

    if (_showsKeys || CurrentCard())
    {
        if (input.TakePress(Key::Escape))
            Dismiss();
    }
    else if (!input.IsTyping)
    {
        // Walks by index and reads the size anew, because an action that binds a key may move the
        // vector's storage.
        for (std::size_t i = 0; i < _bindings.size(); ++i)
        {
            if (_bindings[i].Action && input.WasPressed(_bindings[i].Key))
                std::function(_bindings[i].Action)(); // A copy, since the action may bind further keys.
        }
    }
    RefreshBlocker();
}

void DesktopShell::OnGui(Gui& gui)
{
    // On a screen 800 pixels wide the scale is 2, and a height of 1600 pixels becomes 800 units.
    const float scale = Screen::Size().x / PanelUnits;
    gui.Scale(scale);
    if (_showsKeys)
        DrawKeys(gui, Screen::Size() / scale);
    else if (CurrentCard())
        DrawCard(gui, Screen::Size() / scale);
}

void DesktopShell::Choose(std::size_t choice)
{
    // The action is moved out first, since pop_front destroys the card that holds it. The card is
    // gone by the time the action runs, so a card shown by the action joins the queue behind those
    // already waiting.
    const auto action = std::move(_cards.front().Choices[choice].Action);
    _cards.pop_front();
    if (action)
        Contained("DesktopShell", action);
    RefreshBlocker();
    // Checked after the action, so that a card it has just shown keeps the focus away from the
    // app.
    if (_cards.empty())
        World::Current().SetFocus(true);
}

void DesktopShell::Dismiss()
{
    // With both up, the first Escape closes the list and the next one the card. Call this only
    // while one of them is up, because front() needs a card.
    if (!std::exchange(_showsKeys, false))
        Choose(_cards.front().Choices.size() - 1);
}

void DesktopShell::RefreshBlocker()
{
    _blocker->SetActive(_showsKeys || CurrentCard());
}

void DesktopShell::DrawCard(Gui& gui, Vec2 screen)
{
    const ShellCard& card = _cards.front();
    const TextStyle bodyStyle{
        .font = gui.DefaultFont, .size = 15, .align = Align::TopLeft, .ellipsis = true, .maxLines = MaxBodyLines};
    // This height ends in one Gap and the first button starts another Gap lower. The Gap counted
    // after the last button makes up for it, so the buttons end exactly where the content does.
    const float bodyHeight = MeasureText(card.Body, bodyStyle, ContentWidth).y + Gap;
    const float buttonsHeight = static_cast<float>(card.Choices.size()) * (ButtonHeight + Gap);
    const Rect room = DrawFrame(gui, screen, "SIMULATED", card.Title, bodyHeight + buttonsHeight);
    gui.Label({room.X, room.Y, room.Width, bodyHeight}, card.Body, bodyStyle);

    // The choice is kept until the loop is over, because Choose removes the card that `card`
    // refers to.
    std::optional<std::size_t> chosen;
    Rect button{room.X, room.Y + bodyHeight + Gap, room.Width, ButtonHeight};
    for (std::size_t i = 0; i < card.Choices.size(); ++i, button.Y += ButtonHeight + Gap)
    {
        gui.Tint = i == 0 ? FirstChoiceTint : Color::White;
        if (gui.Button(button, card.Choices[i].Label, {.size = 16, .bold = true}))
            chosen = i;
    }
    if (chosen)
        Choose(*chosen);
}

void DesktopShell::DrawKeys(Gui& gui, Vec2 screen)
{
    const float listHeight = static_cast<float>(_bindings.size()) * KeyRowHeight;
    const Rect room = DrawFrame(gui, screen, "DESKTOP", "Keys", listHeight + Gap + ButtonHeight);
    float y = room.Y;
    for (const Binding& binding : _bindings)
    {
        gui.Label({room.X, y, KeyNameWidth - Gap, KeyRowHeight}, binding.Name,
                  {.size = 14, .color = Amber, .bold = true, .autoSizeMin = 10});
        gui.Label({room.X + KeyNameWidth, y, room.Width - KeyNameWidth, KeyRowHeight}, binding.Effect,
                  {.size = 14, .autoSizeMin = 10});
        y += KeyRowHeight;
    }
    if (gui.Button({room.X, y + Gap, room.Width, ButtonHeight}, "Close", {.size = 16, .bold = true}))
        _showsKeys = false;
}
} // namespace Platform
