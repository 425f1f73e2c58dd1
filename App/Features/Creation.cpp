#include "App/Feature.h"
#include "Engine/Ui/RawImage.h"
#include "Scripts/UI/Creation/CharacterCreationView.h"
#include "Scripts/UI/Creation/CharacterPreview3D.h"
#include "Scripts/UI/Toolkit/SafeAreaFitter.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace App
{
namespace
{
constexpr Color StageSky{0.55f, 0.84f, 0.98f, 1};
/// The share of the picture's height below the stage's floor, as the preview's camera frames it.
constexpr float StageFloorShare = 0.328f;
/// Where that floor lies on every screen, in canvas units from the bottom: on the stage that the background draws,
/// whose front stands above the creature's name and title.
constexpr float StageFloorY = 1127;
constexpr float CardHeight = 600;
constexpr float CarouselBottom = 700;
constexpr float CarouselHeight = 250;
constexpr float DotsHeight = 70;
/// Above the part of the carousel that the lifted card covers.
constexpr float TitleBottom = 90;
/// The arrows stand this far above the bar's middle, so that the lifted card, which rises 150 units further than the
/// bar, stays below them.
constexpr float ArrowLift = 50;
constexpr float TitleHeight = 56;
constexpr float NameHeight = 96;

void AuthorCarousel(Node& safe, CharacterCreationView::Widgets& widgets)
{
    Node& bar = Ui::Box(safe, "CarouselBar", Ui::BottomBand(CarouselHeight, CarouselBottom, 40, 40));
    widgets.CarouselBar = Ui::RectOf(bar);
    widgets.PrevButton = PlushButton(bar, "PrevBtn", "<", CreamCard, {.fontSize = 60, .bold = true, .radius = 72},
                                     Ui::Pinned(Anchor::Left, {0, ArrowLift}, {144, 144}))
                             .button;
    widgets.NextButton = PlushButton(bar, "NextBtn", ">", CreamCard, {.fontSize = 60, .bold = true, .radius = 72},
                                     Ui::Pinned(Anchor::Right, {0, ArrowLift}, {144, 144}))
                             .button;
    widgets.CharacterNameText = Ui::Label(
        bar, "CharacterName", {}, Bold(HeadingStyle(72, NavyInk, Align::Center)),
        Ui::Span({0, 0}, {1, 0}, {170, TitleBottom + TitleHeight}, {-170, TitleBottom + TitleHeight + NameHeight}));
    AddCartoonTextShadow(*widgets.CharacterNameText);
    widgets.CharacterTitleText =
        Ui::Label(bar, "CharacterTitle", {}, Bold(SingleLine(HeadingStyle(38, CaptionInk, Align::Center))),
                  Ui::Span({0, 0}, {1, 0}, {170, TitleBottom}, {-170, TitleBottom + TitleHeight}));
    widgets.PaginationDotsText = Ui::Label(bar, "PaginationDots", {}, HeadingStyle(40, NavyInk, Align::Center),
                                           Ui::Span({0, 0}, {1, 0}, {170, 0}, {-170, DotsHeight}));
}

void AuthorBottomCard(Node& safe, CharacterCreationView::Widgets& widgets)
{
    UiImage& card = Panel(safe, "BottomCard", {.color = CreamCard, .radius = 48, .outline = 4},
                          Ui::BottomBand(CardHeight, 36, 36, 36));
    widgets.BottomCard = card.Rect();
    Node& column = Ui::Column(card, "Form", {.spacing = 20, .padding = {44, 44, 36, 40}});
    Ui::Label(column, "NameHeading", T("NAME YOUR PIBBO", "BERI NAMA PIBBO-MU"),
              Bold(HeadingStyle(40, NavyInk, Align::Center)), {.height = 56});

    Node& nameRow = Ui::Row(column, "NameRow", {.spacing = 20}, {.height = 144});
    widgets.NicknameInput =
        TextField(nameRow, "InputBg",
                  {.placeholder = T("Type a name", "Ketik nama"), .color = SoftRowBg, .fontSize = 44, .limit = 20},
                  {.flexibleWidth = 1});
    widgets.RandomNameButton = PlushButton(nameRow, "RandomBtn", T("RANDOM", "ACAK"), CreamCard,
                                           {.fontSize = 36, .bold = true}, {.width = 240})
                                   .button;
    widgets.ValidationText =
        Ui::Label(column, "ValidationText", {}, Bold(Ellipsis(BodyStyle(36, NavyInk, Align::Center))), {.height = 96});
    widgets.StartButton = PlushButton(column, "StartBtn", "START ADVENTURE", MintAccent,
                                      {.fontSize = 48, .bold = true, .radius = 48}, {.height = 150})
                              .button;
}

void Author(MainScene& scene)
{
    Node& screen = scene.CreationScreen;
    CharacterCreationView::Widgets widgets;
    widgets.FadeGroup = screen.Add<AlphaGroup>();
    Ui::Image(screen, "StageBg", {.color = StageSky});

    RawImage& picture =
        Ui::Picture(screen, "PreviewImage", nullptr,
                    Ui::Span({0, -StageFloorShare}, {1, 1 - StageFloorShare}, {0, StageFloorY}, {0, StageFloorY}));
    // Until the stage gives it its texture, which is clear where no creature stands, it shows its plain colour.
    picture.SetColor(Color::Clear);
    picture.IsHitTarget = true;
    widgets.PreviewImage = picture;
    widgets.Preview = picture.GetNode().Add<CharacterPreview3D>();

    Node& safe = Ui::Box(screen, "SafeArea");
    safe.Add<SafeAreaFitter>();
    UiLabel& heading = Ui::Label(safe, "Heading", "CHOOSE YOUR AVATAR",
                                 Bold(HeadingStyle(64, Color::White, Align::Center)), Ui::TopBand(120, 110));
    AddCartoonTextShadow(heading);
    AuthorCarousel(safe, widgets);
    AuthorBottomCard(safe, widgets);

    screen.Add<CharacterCreationView>(std::move(widgets));
    screen.SetActive(false);
}
} // namespace

Feature CreationFeature()
{
    return {.Author = Author};
}
} // namespace App
