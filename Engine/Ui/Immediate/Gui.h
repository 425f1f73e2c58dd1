#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Ui/Text/TextStyle.h"
#include "Engine/Ui/UiDrawList.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine
{
class Gui;

/// Inherited publicly by a component that shows immediate-mode UI.
class GuiHandler
{
public:
    /// Called once a frame, after the late updates, while the component is enabled; later calls draw on top.
    /// `Tint`, `Enabled` and `Matrix` start at their defaults in every call.
    virtual void OnGui(Gui& gui) = 0;
    /// Lower is called earlier; equal orders go by hierarchy.
    virtual int GuiOrder() const { return 0; }

protected:
    GuiHandler();
    ~GuiHandler() = default;
};

/// Immediate-mode UI for operator screens, drawn above every canvas: a call both shows a control and reports its use.
/// Rectangles are virtual-screen pixels from the top-left corner, y down, mapped through `Matrix`.
///
///     if (gui.Button({18, 40, 120, 43}, "Start", {.size = 14}))
///         Begin();
class Gui : public Object
{
public:
    static constexpr float DefaultTextSize = 13;

    /// The current world's.
    static Gui& Get();

    Gui();

    /// Multiplies every colour; a box or button takes it as its own colour.
    Color Tint = Color::White;
    /// Disabled controls are greyed and do nothing.
    bool Enabled = true;
    /// Hit tests follow it too.
    Affine2 Matrix;
    /// For styles that name no font.
    const Font* DefaultFont = nullptr;

    void Translate(Vec2 offset);
    void Scale(float factor);
    /// Turns clockwise about `pivot`.
    void Rotate(float degrees, Vec2 pivot);

    /// A plain rectangle.
    void Fill(const Rect& rect, Color color = Color::White);
    /// A plain rectangle that keeps presses from the controls beneath it.
    void Scrim(const Rect& rect, Color color);
    /// A dark rounded panel.
    void Box(const Rect& rect, std::string_view text = {}, const TextStyle& style = {.size = DefaultTextSize});
    void Label(const Rect& rect, std::string_view text,
               const TextStyle& style = {.size = DefaultTextSize, .align = Align::TopLeft});
    /// True in the frame of a click. The text is centred, and shrinks if it must.
    bool Button(const Rect& rect, std::string_view text, const TextStyle& style = {.size = DefaultTextSize});
    /// The same button, greyed and inert unless `enabled`, whatever `Enabled` says afterwards.
    bool Button(const Rect& rect, std::string_view text, const TextStyle& style, bool enabled);
    /// Toggle and Slider return the new value.
    bool Toggle(const Rect& rect, bool isOn, std::string_view text, const TextStyle& style = {.size = DefaultTextSize});
    float Slider(const Rect& rect, float value, float min, float max);

    /// Starts a column in `area`, which `Row` then hands out from the top: `gui.Button(gui.Row(43), "Next")`.
    void BeginColumn(const Rect& area);
    Rect Row(float height);
    void Space(float height);
    /// A label in a row of the height that it needs.
    void Paragraph(std::string_view text, const TextStyle& style = {.size = DefaultTextSize});
    /// Until `EndScroll`, the rest of the column scrolls by drag and wheel. The caller keeps `offset`; 0 is the top.
    void BeginScroll(float offset);
    void EndScroll(float& offset);

    enum class Role : std::uint8_t
    {
        Decoration,
        Control,
        ScrollView
    };

    /// The same from frame to frame while a handler's controls stay in order.
    struct ItemId
    {
        bool operator==(const ItemId&) const = default;

        const GuiHandler* Owner = nullptr;
        int Number = 0;
    };

    /// Something that this frame shows.
    struct Item
    {
        Box2 Bounds; ///< y up, as text is laid out.
        Affine2 ToScreen;
        Box2 Clip;
        Color Background = Color::Clear;
        float CornerRadius = 0;
        std::string Text;
        TextStyle Style;
        Gui::Role Role = Role::Decoration;
        ItemId Id;
        bool IsEnabled = true;
    };

    /// Back to front.
    std::span<const Item> Items() const { return _items; }
    /// The topmost item of a role at a virtual-screen point, y up.
    const Item* ItemAt(Vec2 point, Role role) const;

private:
    struct Scroll
    {
        Rect View;
        std::size_t ItemIndex;
        float Offset;
    };

    void RunFrame();
    void Run(GuiHandler& handler);
    void Draw();
    void ReadPointer();
    Item& Add(const Rect& rect, Role role = Role::Decoration);
    void AddPanel(const Rect& rect, Color color, float radius);
    Color Shade(Color color) const;
    TextStyle WithFont(TextStyle style) const;
    bool IsHeld(const Item& control) const;
    bool WasClicked(const Item& control) const;
    float ScrollInput(const Item& view) const;

    std::vector<Item> _items;
    UiDrawList _drawList;
    std::int64_t _frame = 0;
    ItemId _lastId;
    ItemId _pressedControl;
    ItemId _pressedScrollView;
    bool _isScrolling = false;
    Box2 _clip = Box2::Everything();
    Rect _column; ///< What is left of it.
    std::optional<Scroll> _scroll;
};
} // namespace Engine
