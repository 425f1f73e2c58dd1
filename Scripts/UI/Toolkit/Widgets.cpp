/*
 * Builds panels, cards, buttons, headers, fields and pills in thin layers over the Ui builders.
 * Panel and PlushButton meet in PanelWith, which makes the image, its outline and the rounded
 * clip; cards and pills go through Panel, and CloseButton is a PlushButton wired by OnTap. Options
 * give the looks, a slot the place and the sizes. A negative size stands for unset and is filled
 * in here for buttons, fields and pills.
 */
#include "Scripts/UI/Toolkit/Widgets.h"

#include "Engine/Ui/Effects.h"
#include "Engine/Ui/RectClip.h"
#include "Engine/Ui/TextInput.h"
#include "Scripts/Core/PibboSfx.h"
#include "Scripts/UI/Toolkit/PibboButtonBounce.h"
#include "Scripts/UI/Toolkit/UiSprites.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr float Gap = 24;
constexpr float TitleInset = 32;
constexpr float PillHeight = 64;

void DefaultTo(float& value, float fallback)
{
    // Negative means unset, so a caller's 0 is kept.
    if (value < 0)
        value = fallback;
}

Ui::Slot WithTouchSizes(Ui::Slot slot)
{
    if (slot.width < 0)
    {
        // A preferred width of 100 becomes the minimum too, while one of 300 may still shrink to
        // MinTouchSize. Without one, the widget takes a share of the free width.
        DefaultTo(slot.minWidth, slot.preferredWidth < 0 ? MinTouchSize : std::min(slot.preferredWidth, MinTouchSize));
        DefaultTo(slot.flexibleWidth, slot.preferredWidth < 0 ? 1 : 0);
    }
    // Height may not shrink as width may: the whole preferred height is the minimum.
    if (slot.height < 0)
        DefaultTo(slot.minHeight, slot.preferredHeight < 0 ? MinTouchSize : slot.preferredHeight);
    return slot;
}

/// The caller's caption style, or the centred heading font that the options describe.
TextStyle LabelStyleOf(const ButtonOptions& options)
{
    if (options.labelStyle)
        return *options.labelStyle;
    // Amended in place, as Ellipsis would, so that the style is built once where it is returned.
    TextStyle style = HeadingStyle(options.fontSize, options.textColor, Align::Center);
    style.ellipsis = true;
    style.bold = options.bold;
    return style;
}

/// The sprite given, or the plain rounded one of that radius.
const SpritePtr& SpriteOf(const SpritePtr& given, int radius)
{
    return given ? given : UiSprites::Rounded(radius);
}

/// A panel of the sprite given in place of `options.sprite`, which so is copied neither into the options nor on the
/// way to the image.
UiImage& PanelWith(Ui::NodeArg parent, std::string_view name, const SpritePtr& sprite, const PanelOptions& options,
                   const Ui::Slot& slot)
{
    // With a sprite of the caller's own, options.radius still sets the corners of the clip below,
    // so the two should match. The RectClip is used there without a check, on the strength of the
    // clip flag passed here.
    UiImage& image =
        Ui::ImageWith(parent, name, sprite, {.color = options.color, .hit = options.hit, .clip = options.clip}, slot);
    if (options.outline > 0)
        Ui::AddOutline(image, options.outlineColor, options.outline);
    // What the panel holds keeps to its round corners, as a photo in a rounded frame must.
    if (options.clip)
        image.GetNode().Get<RectClip>()->SetCornerRadius(static_cast<float>(options.radius));
    return image;
}
} // namespace

UiImage& Panel(Ui::NodeArg parent, std::string_view name, const PanelOptions& options, const Ui::Slot& slot)
{
    return PanelWith(parent, name, SpriteOf(options.sprite, options.radius), options, slot);
}

Node& ModalCard(Ui::NodeArg parent, std::string_view name, const Ui::Slot& slot)
{
    return Panel(parent, name, {.color = CreamCard, .radius = 44, .outline = 4.5f}, slot).GetNode();
}

Node& Card(Ui::NodeArg parent, std::string_view name, const CardOptions& options, const Ui::Slot& slot)
{
    UiImage& panel = Panel(parent, name, {options.color, options.radius, options.outline, options.outlineColor}, slot);
    return Ui::AddColumn(panel, {.spacing = options.spacing, .padding = options.padding});
}

Node& ButtonRow(Ui::NodeArg parent, std::string_view name, float height)
{
    return Ui::Row(parent, name, {.spacing = Gap, .expandHeight = true}, {.height = height});
}

LabelledButton PlushButton(Ui::NodeArg parent, std::string_view name, std::string label, Color fill,
                           const ButtonOptions& options, const Ui::Slot& slot)
{
    const PanelOptions look{fill, options.radius, options.outline, options.outlineColor};
    Node& node =
        PanelWith(parent, name, SpriteOf(options.sprite, options.radius), look, WithTouchSizes(slot)).GetNode();
    auto& button = node.Add<Button>();
    // Negative y is down, so the usual lip of -5 shows below the button.
    if (options.lip != 0)
        Ui::AddShadow(node, PlushLipShadowColor(fill), {0, options.lip});
    if (options.bounce)
        PibboButtonBounce::AddOnFirstPress(button);
    // The label pointer stays null here, so callers must check it before writing a text.
    if (label.empty() && !options.emptyLabel)
        return {button};
    return {button, &Ui::Label(node, options.labelName, std::move(label), LabelStyleOf(options),
                               Ui::Slot{.place = Ui::Fill({options.labelInset, options.labelInsetY})})};
}

UiLabel* LabelOf(const Button& button)
{
    // Finds a label that is hidden at the moment too.
    return button.GetNode().GetInChildren<UiLabel>(Inactive::Include);
}

void SetButtonColor(Button& button, Color fill)
{
    if (Graphic* image = button.TargetGraphic())
        image->SetColor(fill);
    // The old offset goes back in, so the lip keeps its depth; a button without a Shadow gets only
    // the fill.
    if (const auto* lip = button.GetNode().Get<Shadow>())
        SetPlushLip(button, fill, lip->Offset().y);
}

Button& OnTap(Button& button, std::function<void()> action)
{
    // Subscribed before the action, so the sound comes first. Handlers add up: a second OnTap on
    // the same button brings a second sound and does not replace the first action.
    button.OnClick.Subscribe(&button, [] { PibboSfx::PlayTap(); });
    return OnClick(button, std::move(action));
}

Button& OnClick(Button& button, std::function<void()> action)
{
    // An empty function would throw when called, so it is not subscribed; through OnTap such a
    // button still makes its sound.
    if (action)
        button.OnClick.Subscribe(&button, std::move(action));
    return button;
}

Placement HeaderCorner(int index)
{
    // Index 0 lies 24 from the right edge, index 1 at 24 + 144 + 24 = 192.
    const float fromRight = Gap + static_cast<float>(index) * (MinTouchSize + Gap);
    return Ui::Pinned(Anchor::TopRight, {-fromRight, -Gap}, Vec2(MinTouchSize));
}

Button& CloseButton(Ui::NodeArg parent, std::string_view name, std::function<void()> onClose, const Ui::Slot& slot)
{
    return OnTap(
        PlushButton(parent, name, "X", CoralPop, {.textColor = Color::White, .fontSize = 48, .radius = 36}, slot),
        std::move(onClose));
}

UiLabel& CardHeader(Ui::NodeArg card, std::string title, std::function<void()> onClose, const HeaderOptions& options)
{
    // One square keeps 192 free on the right, two keep 360. This only reserves the room: the close
    // button is the one button built here.
    const float right = Gap + static_cast<float>(options.cornerButtons) * (MinTouchSize + Gap);
    // With a subtitle, the 144 of the close button is split into 79.2 and 64.8, so the two texts
    // together end level with it, at 168.
    const float titleHeight = options.subtitle.empty() ? MinTouchSize : MinTouchSize * 0.55f;
    UiLabel& label = Ui::Label(card, "Title", std::move(title), SingleLine(HeadingStyle(options.titleSize)),
                               Ui::Floating(Ui::TopBand(titleHeight, Gap, TitleInset, right)));
    if (!options.subtitle.empty())
        Ui::Label(card, "Subtitle", options.subtitle, SingleLine(BodyStyle(MinFontSize, CaptionInk)),
                  Ui::Floating(Ui::TopBand(MinTouchSize - titleHeight, Gap + titleHeight, TitleInset, right)));
    CloseButton(card, options.closeName, std::move(onClose));
    return label;
}

InputField& TextField(Ui::NodeArg parent, std::string_view name, const FieldOptions& options, const Ui::Slot& slot)
{
    InputField& field = Ui::TextInput(parent, name,
                                      {.text = options.text,
                                       .placeholder = options.placeholder,
                                       .sprite = UiSprites::Rounded(options.radius),
                                       .color = options.color,
                                       .padding = {Gap, 12},
                                       .style = BodyStyle(options.fontSize),
                                       .kind = options.kind,
                                       .limit = options.limit},
                                      WithTouchSizes(slot));
    if (options.outline > 0)
        Ui::AddOutline(field, options.outlineColor, options.outline);
    return field;
}

UiLabel& Pill(Ui::NodeArg parent, std::string_view name, std::string text, Color fill, const PillOptions& options,
              const Ui::Slot& slot)
{
    TextStyle style = HeadingStyle(options.fontSize, options.textColor, Align::Center);
    style.wrap = false;
    style.ellipsis = true;
    // The list goes by position, so it depends on the order of PanelOptions: the closing null and
    // false are `sprite` and `hit`.
    UiImage& panel =
        Panel(parent, name, {fill, options.radius, options.outline, options.outlineColor, nullptr, false}, slot);
    // Only a pill with neither a width nor a place of its own is sized by its text.
    const bool hugsText = slot.width < 0 && slot.place == Placement{};
    // A slot without sizes made the panel no layout element to look for.
    if (slot.height < 0 && Ui::SizesOf(slot) == LayoutOptions{})
        Ui::AddLayout(panel, {.height = PillHeight});
    else if (slot.height < 0)
        Ui::SetLayout(panel, {.height = PillHeight});
    if (hugsText)
        Ui::AddRow(panel, {.padding = {Gap, 0}, .align = Align::Center});
    return Ui::Label(panel, "Label", std::move(text), style);
}
} // namespace ZuviQuest::UI
