#pragma once

#include "Engine/Input/InputEvent.h"
#include "Engine/Scene/Singleton.h"
#include "Engine/Ui/Immediate/Gui.h"

#include <deque>
#include <functional>

namespace Platform
{
struct ShellChoice
{
    std::string Label;
    std::function<void()> Action{}; ///< Runs after the card has closed. May be empty.
};

/// Something that a phone would show outside the app: the wallet app, a share sheet, a browser, the installer.
struct ShellCard
{
    std::string Title;
    std::string Body{};
    /// One button each. Escape takes the last, so that should be the harmless one.
    std::vector<ShellChoice> Choices{{"Close"}};
};

/// What the desktop adds around the app: cards for simulated things, and keys, which F1 lists.
/// The app loses the focus while a card is up and regains it afterwards, as it would on a phone.
class DesktopShell final : public Engine::SelfCreating<DesktopShell>, public Engine::GuiHandler
{
public:
    /// Cards wait their turn.
    void Show(ShellCard card);
    /// Null when none is up.
    const ShellCard* CurrentCard() const { return _cards.empty() ? nullptr : &_cards.front(); }

    /// Adds a line to the F1 list: `DescribeKeys("W A S D", "Walk")`.
    void DescribeKeys(std::string keys, std::string effect);
    /// Also runs `action` at each press of `key`, unless a text field or a card has the keyboard.
    void BindKey(Engine::Key key, std::string name, std::string effect, std::function<void()> action);

private:
    struct Binding
    {
        Engine::Key Key;
        std::string Name;
        std::string Effect;
        std::function<void()> Action;
    };

    int ExecutionOrder() const override { return -1000; }
    int GuiOrder() const override { return std::numeric_limits<int>::max(); }
    void OnAwake() override;
    void OnUpdate() override;
    void OnGui(Engine::Gui& gui) override;

    void Choose(std::size_t choice);
    void Dismiss();
    void RefreshBlocker();
    void DrawCard(Engine::Gui& gui, Engine::Vec2 screen);
    void DrawKeys(Engine::Gui& gui, Engine::Vec2 screen);

    std::deque<ShellCard> _cards;
    std::vector<Binding> _bindings;
    Engine::Ref<Engine::Node> _blocker; ///< Keeps the pointer from the canvases and the map.
    bool _showsKeys = false;
};
} // namespace Platform
