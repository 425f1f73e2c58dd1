#include "Engine/Ui/Immediate/Gui.h"

#include "Engine/Core/Services.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Screen.h"
#include "Engine/Scene/World.h"
#include "Engine/Ui/Text/TextLayout.h"
#include "Engine/Ui/UiSystem.h"

#include <algorithm>

namespace Engine
{
namespace
{
constexpr float CornerRadius = 6;
constexpr float RowGap = 4;
constexpr float ScrollBarWidth = 4;
constexpr float ScrollStartPixels = 16;
constexpr float ScrollPerNotch = 40;
constexpr float CheckBoxSide = 20;
constexpr float KnobSide = 20;
constexpr float SliderTrackHeight = 6;
constexpr float DisabledAlpha = 0.45f;
constexpr float SmallestButtonText = 0.7f; // Of the size asked for.

constexpr Color PanelColor{0.07f, 0.09f, 0.14f, 0.82f};
constexpr Color ButtonColor{0.22f, 0.28f, 0.39f, 0.96f};
constexpr Color AccentColor{0.24f, 0.82f, 0.72f, 1};
constexpr Color TrackColor{1, 1, 1, 0.35f};
constexpr Color TintedPanelShade{0.55f, 0.55f, 0.55f, 1}; // Keeps white text readable on any tint.
constexpr Color PressedShade{0.75f, 0.75f, 0.75f, 1};

/// Items keep y up, as text and meshes do.
Box2 Flipped(const Rect& rect)
{
    return {{rect.X, -rect.Y - rect.Height}, {rect.X + rect.Width, -rect.Y}};
}

Vec2 ToLocal(const Gui::Item& item, Vec2 screen)
{
    return item.ToScreen.Inverse().Point(screen);
}

bool Covers(const Gui::Item& item, Vec2 screen)
{
    return item.Clip.Contains(screen) && item.Bounds.Contains(ToLocal(item, screen));
}
} // namespace

GuiHandler::GuiHandler()
{
    Gui::Get();
}

Gui& Gui::Get()
{
    return Static<Gui>();
}

Gui::Gui()
{
    UiSystem::Get(); // The canvases subscribe first, and so lie beneath.
    World::Current().OnLayout.Subscribe(this, &Gui::RunFrame);
    World::Current().OnDrawOverlay.Subscribe(this, &Gui::Draw);
}

void Gui::Translate(Vec2 offset)
{
    Matrix = Matrix * Affine2{.Origin = offset};
}

void Gui::Scale(float factor)
{
    Matrix = Matrix * Affine2{.X = {factor, 0}, .Y = {0, factor}};
}

void Gui::Rotate(float degrees, Vec2 pivot)
{
    const float cos = std::cos(degrees * DegToRad);
    const float sin = std::sin(degrees * DegToRad);
    Matrix = Matrix * Affine2{{cos, sin}, {-sin, cos}, pivot};
    Translate(-pivot);
}

void Gui::Fill(const Rect& rect, Color color)
{
    AddPanel(rect, color * Tint, 0);
}

void Gui::Scrim(const Rect& rect, Color color)
{
    Add(rect, Role::Control).Background = color;
}

void Gui::Box(const Rect& rect, std::string_view text, const TextStyle& style)
{
    Item& box = Add(rect);
    box.Background = Tint == Color::White ? PanelColor : Tint * TintedPanelShade;
    box.CornerRadius = CornerRadius;
    box.Text = text;
    box.Style = WithFont(style);
    box.Style.align = Align::Center;
}

void Gui::Label(const Rect& rect, std::string_view text, const TextStyle& style)
{
    Item& label = Add(rect);
    label.Text = text;
    label.Style = WithFont(style);
    label.Style.color = Shade(style.color * Tint);
}

bool Gui::Button(const Rect& rect, std::string_view text, const TextStyle& style)
{
    Item& button = Add(rect, Role::Control);
    button.Background =
        Shade(Tint == Color::White ? ButtonColor : Tint) * (IsHeld(button) ? PressedShade : Color::White);
    button.CornerRadius = CornerRadius;
    button.Text = text;
    button.Style = WithFont(style);
    button.Style.color = Shade(style.color);
    button.Style.align = Align::Center;
    button.Style.margin = {CornerRadius, 0};
    button.Style.autoSizeMin = style.size * SmallestButtonText;
    return WasClicked(button);
}

bool Gui::Button(const Rect& rect, std::string_view text, const TextStyle& style, bool enabled)
{
    const bool was = Enabled;
    Enabled = was && enabled;
    const bool clicked = Button(rect, text, style);
    Enabled = was;
    return clicked;
}

bool Gui::Toggle(const Rect& rect, bool isOn, std::string_view text, const TextStyle& style)
{
    Item& toggle = Add(rect, Role::Control);
    toggle.Text = text;
    toggle.Style = WithFont(style);
    toggle.Style.color = Shade(style.color * Tint);
    toggle.Style.margin.Left = CheckBoxSide + 2 * RowGap;
    isOn = isOn != WasClicked(toggle);

    const Rect box{rect.X, rect.Center().y - CheckBoxSide / 2, CheckBoxSide, CheckBoxSide};
    AddPanel(box, isOn ? AccentColor : TrackColor, CornerRadius / 2);
    if (isOn)
        Label(box, "✓", {.size = CheckBoxSide * 0.8f, .color = Color::Black, .align = Align::Center});
    return isOn;
}

float Gui::Slider(const Rect& rect, float value, float min, float max)
{
    const Item& slider = Add(rect, Role::Control);
    const float travel = rect.Width - KnobSide;
    if (IsHeld(slider) && travel > 0)
        value = Lerp(min, max, (ToLocal(slider, Input::Get().Pointer().Position).x - rect.X - KnobSide / 2) / travel);

    const float middle = rect.Center().y;
    AddPanel({rect.X, middle - SliderTrackHeight / 2, rect.Width, SliderTrackHeight}, TrackColor,
             SliderTrackHeight / 2);
    AddPanel({rect.X + travel * InverseLerp(min, max, value), middle - KnobSide / 2, KnobSide, KnobSide}, AccentColor,
             KnobSide / 2);
    return value;
}

void Gui::BeginColumn(const Rect& area)
{
    _column = area;
}

Rect Gui::Row(float height)
{
    const Rect row{_column.X, _column.Y, _column.Width, height};
    Space(height + RowGap);
    return row;
}

void Gui::Space(float height)
{
    _column.Y += height;
    _column.Height -= height;
}

void Gui::Paragraph(std::string_view text, const TextStyle& style)
{
    Label(Row(MeasureText(text, WithFont(style), _column.Width).y), text, style);
}

void Gui::BeginScroll(float offset)
{
    const Item& view = Add(_column, Role::ScrollView);
    _scroll = Scroll{_column, _items.size() - 1, offset};
    _clip = view.ToScreen.Bounds(view.Bounds);
    _column.Y -= offset;
    _column.Width -= ScrollBarWidth + RowGap;
}

void Gui::EndScroll(float& offset)
{
    if (!_scroll)
        return;
    const auto [view, item, shownOffset] = *std::exchange(_scroll, std::nullopt);
    const float contentHeight = _column.Y + shownOffset - view.Y;
    offset = Clamp(offset + ScrollInput(_items[item]), 0, std::max(contentHeight - view.Height, 0.0f));

    if (contentHeight > view.Height)
    {
        const float share = view.Height / contentHeight;
        AddPanel({view.Max().x - ScrollBarWidth, view.Y + shownOffset * share, ScrollBarWidth, view.Height * share},
                 TrackColor, ScrollBarWidth / 2);
    }
    _clip = Box2::Everything();
    _column = {view.X, view.Max().y, view.Width, 0};
}

const Gui::Item* Gui::ItemAt(Vec2 point, Role role) const
{
    for (auto item = _items.rbegin(); item != _items.rend(); ++item)
    {
        if (item->Role == role && Covers(*item, point))
            return &*item;
    }
    return nullptr;
}

void Gui::RunFrame()
{
    if (std::exchange(_frame, Time::FrameCount()) == Time::FrameCount())
        return;
    ReadPointer();
    _items.clear();

    auto handlers = FindAll<GuiHandler>();
    std::ranges::stable_sort(handlers, {}, &GuiHandler::GuiOrder);
    for (GuiHandler* handler : handlers)
    {
        if (dynamic_cast<Component&>(*handler).IsActiveAndEnabled())
            Run(*handler);
    }
}

void Gui::Run(GuiHandler& handler)
{
    Tint = Color::White;
    Enabled = true;
    Matrix = {};
    _clip = Box2::Everything();
    _scroll.reset();
    _lastId = {&handler, 0};
    Contained("OnGui", [&] { handler.OnGui(*this); });
}

void Gui::ReadPointer()
{
    // A press belongs to what the player saw on top, which is last frame's picture.
    const PointerState& pointer = Input::Get().Pointer();
    const auto idAt = [&](Role role) {
        const Item* item = ItemAt(pointer.Position, role);
        return item && item->IsEnabled ? item->Id : ItemId{};
    };
    if (pointer.WasPressed)
    {
        _pressedControl = idAt(Role::Control);
        _pressedScrollView = idAt(Role::ScrollView);
        _isScrolling = false;
    }
    else if (!pointer.IsPressed && (!pointer.WasReleased || pointer.Phase == TouchPhase::Canceled))
        _pressedControl = _pressedScrollView = {};

    const Vec2 travel = glm::abs(pointer.Position - pointer.StartPosition);
    if (_pressedScrollView != ItemId{} && travel.y > std::max(travel.x, ScrollStartPixels))
    {
        _isScrolling = true;
        _pressedControl = {};
    }
}

float Gui::ScrollInput(const Item& view) const
{
    const Input& input = Input::Get();
    if (_isScrolling && _pressedScrollView == view.Id)
        return view.ToScreen.Inverse().Direction(input.Pointer().Delta).y;
    return Covers(view, input.Mouse().Position) ? -input.Wheel().y * ScrollPerNotch : 0;
}

Gui::Item& Gui::Add(const Rect& rect, Role role)
{
    constexpr Affine2 flip{.Y = {0, -1}};
    const Affine2 fromTop{.Y = {0, -1}, .Origin = {0, Screen::Size().y}};

    Item& item = _items.emplace_back();
    item.Bounds = Flipped(rect);
    item.ToScreen = fromTop * Matrix * flip;
    item.Clip = _clip;
    item.Role = role;
    item.IsEnabled = Enabled || role == Role::ScrollView;
    if (role != Role::Decoration)
        item.Id = {_lastId.Owner, ++_lastId.Number};
    return item;
}

void Gui::AddPanel(const Rect& rect, Color color, float radius)
{
    Item& panel = Add(rect);
    panel.Background = Shade(color);
    panel.CornerRadius = radius;
}

Color Gui::Shade(Color color) const
{
    return Enabled ? color : color.WithAlpha(color.A * DisabledAlpha);
}

TextStyle Gui::WithFont(TextStyle style) const
{
    style.font = style.font ? style.font : DefaultFont;
    return style;
}

bool Gui::IsHeld(const Item& control) const
{
    return control.IsEnabled && control.Id == _pressedControl;
}

bool Gui::WasClicked(const Item& control) const
{
    const PointerState& pointer = Input::Get().Pointer();
    return IsHeld(control) && pointer.WasReleased && Covers(control, pointer.Position);
}
} // namespace Engine
