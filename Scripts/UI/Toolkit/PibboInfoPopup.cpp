/*
 * A tap on the round button opens the popup, and Build then assembles backdrop, card, title, body
 * and OK button in one go. The body is measured first and the card's height follows from it,
 * between a minimum and what the screen allows. The backdrop and the OK button both end in Close.
 */
#include "Scripts/UI/Toolkit/PibboInfoPopup.h"

#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr float CardWidth = 900;
constexpr float MinCardHeight = 560;
constexpr float SidePad = 36;
constexpr float BodyTop = 116;
constexpr float OkBottom = 30;
constexpr float OkHeight = 144;
// The button takes 30 + 144 = 174 units from the bottom, which leaves a gap of 28 under the text.
constexpr float BodyBottom = 202;
constexpr float ScreenMargin = 170;

constexpr Color BackdropColor{0.04f, 0.09f, 0.18f, 0.64f};
constexpr Color CircleColor{0.86f, 0.95f, 1, 1};
constexpr Color BodyInk{0.16f, 0.28f, 0.40f, 1};
} // namespace

Button& PibboInfoPopup::CreateCircleButton(Ui::NodeArg parent, std::string name, std::string infoTitle,
                                           std::string infoBody, const Placement& place)
{
    // The button keeps its own copy of both texts, so it can open the card again and again.
    return OnTap(PlushButton(parent, std::move(name), "i", CircleColor,
                             {.fontSize = 44, .bold = true, .radius = 42, .outline = 3.5f, .lip = 0, .labelName = "I"},
                             Ui::Floating(place)),
                 [title = std::move(infoTitle), body = std::move(infoBody)] { Show(title, body); });
}

void PibboInfoPopup::Show(std::string title, std::string body)
{
    if (PibboInfoPopup* popup = Open())
        popup->Build(std::move(title), std::move(body));
}

void PibboInfoPopup::Build(std::string title, std::string body)
{
    // The root itself is the backdrop, so that clicks on the card bubble up to it.
    _scrimImg = GetNode().Add<UiImage>(BackdropColor);
    Button& backdrop = GetNode().Add<Button>();
    backdrop.SetTinting(false);
    OnClick(backdrop, [this] { Close(); });

    Node& card = Panel(*this, "InfoCard", {.color = CreamCard, .radius = 38, .outline = 4.5f},
                       Ui::Centered({CardWidth, MinCardHeight}))
                     .GetNode();
    TextStyle titleStyle = HeadingStyle(44);
    titleStyle.autoSizeMin = 30;
    Ui::Label(card, "Title", std::move(title), titleStyle, Ui::TopBand(80, 28, SidePad, SidePad));
    BuildBody(card, std::move(body));
    OnTap(PlushButton(card, "OkBtn", T("OK", "OKE"), MintAccent,
                      {.radius = 26, .outline = 3.5f, .lip = 0, .labelName = "OkLbl"},
                      Ui::Pinned(Anchor::Bottom, {0, OkBottom}, {790, OkHeight})),
          [this] { Close(); });

    SetCard(card);
    AnimateIn(BackdropColor.A);
}

void PibboInfoPopup::BuildBody(Node& card, std::string body)
{
    Node& viewport = Ui::Image(card, "BodyViewport", {.color = Color::Clear, .clip = true},
                               Ui::Fill({SidePad, SidePad, BodyTop, BodyBottom}))
                         .GetNode();
    UiLabel& text = Ui::Label(viewport, "Body", std::move(body), BodyStyle(36, BodyInk, Align::TopLeft));
    // Measured at 900 - 72 = 828, the width of the viewport, so that the line breaks match what is
    // shown.
    const float bodyHeight = std::ceil(text.PreferredSize(CardWidth - 2 * SidePad).y);
    text.Rect().Place(Ui::TopBand(bodyHeight));

    const float needed = bodyHeight + BodyTop + BodyBottom;
    // A screen 1600 high allows 1260: a body of 300 gives a card of 618, while one of 1200 needs
    // 1518, is cut to 1260 and scrolls. The lower bound keeps the range valid for Clamp on low
    // screens, where 800 - 340 = 460 becomes 560.
    const float maximum = std::max(Ui::RectOf(*this).Height() - 2 * ScreenMargin, MinCardHeight);
    Ui::RectOf(card).SetHeight(Clamp(needed, MinCardHeight, maximum));
    viewport.Add<ScrollView>(text.Rect()).SetEnabled(needed > maximum);
}
} // namespace ZuviQuest::UI
