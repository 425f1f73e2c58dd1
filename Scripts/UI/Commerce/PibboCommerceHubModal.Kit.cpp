/*
 * Builds the rows, cards, texts, buttons, inputs and progress strip from which the hub's views are
 * put together. Labels get their style from HubText, while pills and input fields set their own
 * font size. MakeFlexBtn is the base button: the fixed-width and full-width buttons call it and
 * then adjust the result. The builders add nodes under the parent they are given and hand them
 * back, but MakeFullCta picks its own parent from the hub's footer and body, so those must be set
 * up before it is called.
 */
#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"
#include "Engine/Core/Format.h"
#include "Engine/Ui/InputField.h"
#include "Engine/Ui/UiLabel.h"
#include "Scripts/Core/Commerce/PibboParcelFlow.h"
#include "Scripts/UI/Commerce/PibboProgressScooter.h"
#include "Scripts/UI/Commerce/PibboVehicleLoader.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

// The builders of every hub view: their sizes keep each touch target at least 144 and each text at least 36.
namespace ZuviQuest::UI
{
namespace
{
constexpr Color PanelOutline{0.09f, 0.16f, 0.26f, 0.85f};
constexpr float PanelOutlineWidth = 2.8f;
constexpr int PanelRadius = 30;
constexpr int ButtonRadius = 26;
constexpr Color InputOutline{0.1f, 0.18f, 0.3f, 0.5f};
constexpr float InputOutlineWidth = 2.6f;
constexpr float PillHeight = 64;
constexpr float LineHeight = 14;
// Must stay wider than WaitingLoaderSize: 92 - 72 leaves 20 units between the loader and the start
// of the text.
constexpr float WaitingIndent = 92;
constexpr float WaitingLoaderSize = 72;
constexpr float HeroHeight = 380;
constexpr Color TrackColor{0.78f, 0.84f, 0.9f, 1};
constexpr Color DoneStepColor{0.7f, 0.95f, 0.87f, 1};
// Tied to ProgressX, whose 0.1, 0.8 and 0.25 place exactly five stops. Changing the count means
// changing those factors too.
constexpr int ProgressSteps = 5;
// Used for the row height, the cell height and the dot itself, and halved for the corner radius,
// so the dots stay round when it changes.
constexpr float DotSize = 144;

constexpr auto IconRide = "PibboGo/Phase4/Icon_PibboRideMotor";
constexpr auto IconJastip = "PibboGo/Phase4/Icon_PibboJastipBag";

// Raises a size below BtnFontMin to that minimum, so a caller cannot make a hub label too small by
// passing a low number. Text is cut with an ellipsis by default; callers that need the whole
// caption switch that off on the returned style.
TextStyle HubText(float size, const Font* font, Color color, Align align)
{
    TextStyle style{.font = font, .size = std::max(size, PibboCommerceHubModal::BtnFontMin), .color = color};
    style.align = align;
    style.bold = true;
    style.ellipsis = true;
    return style;
}
} // namespace

Node& PibboCommerceHubModal::MakeHRow(Ui::NodeArg parent, std::string name, float height, float spacing,
                                      bool expandHeight)
{
    // The same number serves as minimum and preferred height, so the row neither shrinks below it
    // nor asks for more.
    return Ui::Row(parent, std::move(name), {.spacing = spacing, .align = Align::Center, .expandHeight = expandHeight},
                   {.minHeight = height, .preferredHeight = height});
}

Node& PibboCommerceHubModal::MakeRoundedPanel(Ui::NodeArg parent, std::string name, Color bgCol, Insets pad,
                                              float spacing)
{
    Node& panel = Card(parent, std::move(name),
                       {.color = bgCol,
                        .radius = PanelRadius,
                        .outline = PanelOutlineWidth,
                        .outlineColor = PanelOutline,
                        .spacing = spacing,
                        .padding = pad});
    return panel;
}

UiLabel& PibboCommerceHubModal::MakeFlexText(Ui::NodeArg parent, std::string name, std::string text, float size,
                                             const Font* font, Color color, Align align)
{
    UiLabel& label = Ui::Label(parent, std::move(name), std::move(text), HubText(size, font, color, align));
    Ui::SetLayout(label, {});
    return label;
}

// Starts as a flex text and then gets a fixed height through a second layout call. The caller
// picks a height that fits the expected lines: 56 is used for one line of size 36, and 104 where
// the text may wrap to two.
UiLabel& PibboCommerceHubModal::MakeBlockText(Ui::NodeArg parent, std::string name, std::string text, float size,
                                              const Font* font, Color color, float height, Align align)
{
    UiLabel& label = MakeFlexText(parent, std::move(name), std::move(text), size, font, color, align);
    Ui::SetLayout(label, {.minHeight = height, .preferredHeight = height});
    return label;
}

UiLabel& PibboCommerceHubModal::MakeStretchText(Ui::NodeArg parent, std::string text, float size, const Font* font,
                                                Color color, Align align)
{
    return Ui::Label(parent, "Lbl", std::move(text), HubText(size, font, color, align), Ui::Fill({8, 8, 0, 0}));
}

UiLabel& PibboCommerceHubModal::MakeAnchoredText(Ui::NodeArg parent, std::string name, std::string text, float size,
                                                 const Font* font, Color color, Vec2 anchor, Vec2 sizeDelta)
{
    TextStyle style = HubText(size, font, color, Align::Center);
    // The box has a fixed size and a centred text, so a long string is left whole instead of
    // ending in dots.
    style.ellipsis = false;
    return Ui::Label(parent, std::move(name), std::move(text), style, Ui::At(anchor, {0, 0}, sizeDelta));
}

LabelledButton PibboCommerceHubModal::MakeFlexBtn(Ui::NodeArg parent, std::string name, std::string label, Color bg,
                                                  Color fg, float fontSize, float height, std::function<void()> onClick,
                                                  PlushStyle plush)
{
    // A height below TouchMin is raised to it, and the width has the same minimum, so a small
    // request still gives a full touch target.
    const float high = std::max(height, TouchMin);
    LabelledButton made = PlushButton(
        parent, std::move(name), {}, bg, {.radius = ButtonRadius, .outline = plush.Outline, .lip = plush.Lip},
        {.minWidth = TouchMin, .minHeight = high, .preferredHeight = high, .flexibleWidth = 1});
    // The button is created without a caption and the label is added here as a child that fills
    // it. With an empty label, this step leaves made.label as PlushButton returned it, so check
    // the pointer before using it.
    if (!label.empty())
        made.label = &MakeStretchText(made.button, std::move(label), fontSize, HeadingFont(), fg, Align::Center);
    // An empty handler is not attached. The SOS button relies on this: it passes none and gets its
    // hold gesture from elsewhere.
    if (onClick)
        OnClick(made.button, std::move(onClick));
    return made;
}

LabelledButton PibboCommerceHubModal::MakeFixedBtn(Ui::NodeArg parent, std::string name, std::string label, Color bg,
                                                   Color fg, float fontSize, float width, float height,
                                                   std::function<void()> onClick, PlushStyle plush)
{
    const LabelledButton made =
        MakeFlexBtn(parent, std::move(name), std::move(label), bg, fg, fontSize, height, std::move(onClick), plush);
    const float wide = std::max(width, TouchMin);
    // Replaces the flexible width of 1 set by MakeFlexBtn with 0, otherwise the button would still
    // take a share of the row's spare space. The width is raised to TouchMin first, just as the
    // height was.
    Ui::SetLayout(made.button, {.minWidth = wide, .preferredWidth = wide, .flexibleWidth = 0});
    return made;
}

Button& PibboCommerceHubModal::MakeFullCta(std::string label, Color bg, Color fg, std::function<void()> onClick)
{
    // The pinned footer wins while it is alive; otherwise the button goes into the scrolling order
    // of the body. The body parent is used without a check, so it must exist when there is no
    // footer.
    Node& parent = _pinnedFooterParent.IsAlive() ? *_pinnedFooterParent : *_bodyParent;
    Button& button = MakeFlexBtn(parent, "PrimaryCta", std::move(label), bg, fg, CtaFontSize, TouchMin,
                                 std::move(onClick), CtaPlush);
    // Above the toast line, which stays the footer's last row.
    if (_toastText.IsAlive() && &parent == _toastText->GetNode().Parent())
        button.GetNode().SetSiblingIndex(_toastText->GetNode().SiblingIndex());
    return button;
}

InputField& PibboCommerceHubModal::MakeTallInput(Ui::NodeArg parent, std::string name, std::string initial,
                                                 std::string placeholder, float height, bool whiteBg)
{
    const float high = std::max(height, TouchMin);
    InputField& input = TextField(parent, std::move(name),
                                  {.text = std::move(initial),
                                   .placeholder = std::move(placeholder),
                                   .color = whiteBg ? Color::White : SoftRowBg,
                                   .radius = ButtonRadius,
                                   .outline = InputOutlineWidth,
                                   .outlineColor = InputOutline,
                                   .fontSize = InputFontSize},
                                  {.minHeight = high, .preferredHeight = high, .flexibleWidth = 1});
    // The text and placeholder labels are reached through pointers that may be null, so each is
    // styled only when present. The placeholder gets the body font and a grey colour to tell it
    // apart from typed text in the heading font.
    if (UiLabel* text = input.TextLabel())
    {
        text->SetFont(HeadingFont());
        text->SetBold(true);
        text->SetSingleLine();
        text->SetAlign(Align::Left);
    }
    if (UiLabel* hint = input.Placeholder())
    {
        hint->SetFont(BodyFont());
        hint->SetBold(true);
        hint->SetColor(PlaceholderGrey);
        hint->SetAlign(Align::Left);
    }
    return input;
}

// Writes the trimmed text into the field when editing ends, not on each key press. The handler
// holds a reference to the field, so a local variable must never be passed here.
void PibboCommerceHubModal::KeepText(InputField& input, std::string& field)
{
    // The field is in the hub's state or a view, which outlive this build; the input goes with the next rebuild.
    input.OnEndEdit.Subscribe(this, [&field](const std::string& text) { field = Text::Trim(text); });
}

UiLabel& PibboCommerceHubModal::MakePill(Ui::NodeArg parent, std::string text, Color color, float width)
{
    return Pill(parent, "StatusPill", std::move(text), color, {.fontSize = 36, .radius = PanelRadius},
                {.width = width, .height = PillHeight});
}

UiImage& PibboCommerceHubModal::MakeLineImage(Ui::NodeArg parent, std::string name, Color color, float fromX, float toX)
{
    // Keeps the end from falling left of the start. When both are equal, as for the fill at step 0
    // where each is 0.1, the line simply has no width.
    const float to = std::max(fromX, toX);
    return Panel(parent, std::move(name), {.color = color, .radius = 7, .hit = false},
                 Ui::Floating(Ui::Span({fromX, 0.5f}, {to, 0.5f}, {0, -LineHeight / 2}, {0, LineHeight / 2})));
}

Node& PibboCommerceHubModal::MakeTrueCircleDot(Ui::NodeArg parent, Color dotCol, bool hollowCenter)
{
    Node& dot = Panel(parent, "SpineDot", {.color = dotCol, .radius = 12, .outline = 2.5f, .hit = false},
                      {.width = 24, .height = 24, .flexibleWidth = 0, .flexibleHeight = 0})
                    .GetNode();
    // The 8 by 8 white square with radius 4 is itself a circle, so a filled dot turns into a ring
    // while its outer size stays 24.
    if (hollowCenter)
        Panel(dot, "Inner", {.color = Color::White, .radius = 4, .hit = false}, Ui::Centered({8, 8}));
    return dot;
}

UiLabel& PibboCommerceHubModal::MakeWaitingLine(Ui::NodeArg parent, std::string name, std::string text)
{
    UiLabel& line = MakeBlockText(parent, std::move(name), std::move(text), 36, BodyFont(), SlateInk, 104, Align::Left);
    // The left margin clears space for the loader that is attached to the same rect on the next
    // line. Without it the animation would lie over the words.
    line.SetMargin({WaitingIndent, 0, 0, 0});
    PibboVehicleLoader::Attach(Ui::RectOf(line), WaitingLoaderSize).Begin();
    return line;
}

void PibboCommerceHubModal::AddOutline(Ui::NodeArg node, Color color, float px)
{
    Ui::SetOutline(node, color, px);
}

Node& PibboCommerceHubModal::BuildHeroCard(Ui::NodeArg parent, PibboCourierHero::Pose pose, std::string caption,
                                           bool allowIntro)
{
    UiImage& banner =
        Panel(parent, "CourierHero",
              {.color = SkyFill, .radius = PanelRadius, .outline = PanelOutlineWidth, .outlineColor = PanelOutline},
              {.minHeight = HeroHeight, .preferredHeight = HeroHeight});
    // The hero is built before the caption, so the caption comes later among the banner's
    // children. It hangs 12 units below the top edge and is 40 narrower than the banner, which
    // leaves 20 on each side.
    PibboCourierHero::Build(Ui::RectOf(banner), pose, allowIntro);
    TextStyle style = HubText(36, HeadingFont(), NavyInk, Align::Center);
    style.ellipsis = false;
    Ui::Label(banner, "Caption", std::move(caption), style,
              Ui::Floating({.AnchorMin = {0, 1},
                            .AnchorMax = {1, 1},
                            .Pivot = {0.5f, 1},
                            .Position = {0, -12},
                            .SizeDelta = {-40, 56}}));
    return banner.GetNode();
}

// Gives the horizontal centre of a step as a fraction of the lane. Five equal cells have their
// centres at 0.1, 0.3, 0.5, 0.7 and 0.9, and this returns those values for steps 0 to 4: step 2
// gives 0.1 + 0.8 * 0.5 = 0.5. Steps outside that range are clamped to the first or last centre.
float PibboCommerceHubModal::ProgressX(int step)
{
    return 0.1f + 0.8f * std::clamp(float(step) * 0.25f, 0.0f, 1.0f);
}

Node& PibboCommerceHubModal::BuildProgressLine(Ui::NodeArg parent, int step, bool failed, bool ride,
                                               std::string orderKey)
{
    Node& line = Ui::Column(parent, "ProgressLine", {.spacing = 8});
    if (failed)
        MakeBlockText(line, "FailRibbon", T("Order is locked for review", "Order dikunci untuk ditinjau"), 36,
                      HeadingFont(), CoralPop, 56, Align::Center);

    const float x = ProgressX(step);
    Node& lane = Ui::Box(line, "ScooterLane", {.height = 84});
    UiImage& scooter = Ui::Icon(lane, "Scooter", PibboAssets::LoadSprite(ride ? IconRide : IconJastip),
                                Ui::At({x, 0}, {0, 0}, {96, 80}, {0.5f, 0}));
    // The order key lets the glide be tied to one order, while x is the same fraction that anchors
    // the icon, so the scooter ends above the current dot.
    PibboProgressScooter::Glide(Ui::RectOf(scooter), orderKey, x);

    // Spacing has to stay 0. Any gap between the cells would shift their centres away from the
    // values of ProgressX, and the scooter and the fill would miss the dots.
    Node& dots = MakeHRow(line, "Dots", DotSize, 0, true);
    // The grey track spans the first to the last dot centre, and the fill covers it up to the
    // current one. Both are added before the cells, so the dots follow them among the siblings.
    MakeLineImage(dots, "TrackBackground", TrackColor, 0.1f, 0.9f);
    MakeLineImage(dots, "FillBackground", failed ? CoralPop : MintAccent, 0.1f, x);
    for (int n = 0; n < ProgressSteps; ++n)
    {
        Node& cell = Ui::Box(dots, Format("Cell{0}", n), {.height = DotSize, .flexibleWidth = 1});
        const Color current = failed ? CoralPop : MintAccent;
        // At step 2, dots 0 and 1 get the done colour, dot 2 the mint or coral of the current
        // state, and dots 3 and 4 stay white. A failed order recolours only the current dot and
        // the fill.
        const Color fill = n == step ? current : (n < step ? DoneStepColor : Color::White);
        UiImage& dot = Panel(
            cell, "Dot", {.color = fill, .radius = int(DotSize / 2), .outline = n == step ? 4.0f : 2.4f, .hit = false},
            Ui::Centered({DotSize, DotSize}));
        Ui::Label(dot, "Num", Format("{0}", n + 1), HubText(44, HeadingFont(), NavyInk, Align::Center));
    }
    // Steps count from 0 in the code and from 1 on screen, so step 2 reads "Step 3 of 5".
    MakeBlockText(line, "StepLabel",
                  Format(T("Step {0} of {1}: {2}", "Tahap {0} dari {1}: {2}"), step + 1, ProgressSteps,
                         PibboParcelFlow::StepLabel(step, ride)),
                  36, HeadingFont(), NavyInk, 56, Align::Center);
    return line;
}
} // namespace ZuviQuest::UI
