/*
 * Builds the login and loading screens under the scene's canvas, joins the screens through the
 * screen manager and shows the startup splash. Authoring adds the login and loading views to their
 * screens; wiring then finds these by type, together with the character creation, HUD and bag
 * views, so all five must be in place by then.
 */
#include "App/Feature.h"
#include "Scripts/Core/PibboSplashOverlay.h"
#include "Scripts/UI/Bag/BagModalView.h"
#include "Scripts/UI/Creation/CharacterCreationView.h"
#include "Scripts/UI/Hud/MapHUDView.h"
#include "Scripts/UI/Shell/AnimatedLoginBackground.h"
#include "Scripts/UI/Shell/LoadingScreenView.h"
#include "Scripts/UI/Shell/LoginView.h"
#include "Scripts/UI/Shell/ScreenManager.h"
#include "Scripts/UI/Toolkit/SafeAreaFitter.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace App
{
namespace
{
constexpr Color Sky{0.32f, 0.78f, 0.98f, 1};

Button& AuthorLoginButton(Node& stack, std::string name, std::string label, float y)
{
    // Both buttons are pinned to the bottom edge of the stack: at a height of 144, the offsets 164
    // and 332 leave a gap of 24 between them.
    return PlushButton(stack, std::move(name), std::move(label), CreamCard, {.fontSize = 48, .radius = 48},
                       Ui::Pinned(Anchor::Bottom, {0, y}, {880, 144}));
}

// The theme gives these two views their artwork and colours, by the names of their nodes.

void AuthorLogin(Node& screen)
{
    screen.Add<AlphaGroup>();
    // Larger than the screen, so that panning uncovers no edge; it zooms about the meadow, where the texts are.
    Ui::Image(screen, "BG_Artwork", {.color = Sky}, Ui::Span({-0.035f, -0.02f}, {1.035f, 1.02f}, {}, {}, {0.5f, 0.25f}))
        .GetNode()
        .Add<AnimatedLoginBackground>();

    Node& stack = Ui::Box(screen, "BottomStack");
    stack.Add<SafeAreaFitter>();
    Ui::Label(stack, "Text_Version", {}, BodyStyle());
    AddCartoonTextShadow(Ui::Label(stack, "Text_Legal", {}, BodyStyle()));
    Button& guest = AuthorLoginButton(stack, "Btn_Guest", "Play as Guest  >", 332);
    Button& wallet = AuthorLoginButton(stack, "Btn_Wallet", "Connect Korvane Wallet", 164);
    screen.Add<LoginView>(guest, wallet);
}

void AuthorLoading(Node& screen)
{
    // Collects the widgets while the screen is built; the view is added last, when every field is
    // set.
    LoadingScreenView::Widgets widgets;
    screen.Add<AlphaGroup>();
    widgets.Background = Ui::Image(screen, "BG_Artwork", {.color = Sky});
    Ui::Image(screen, "Scrim", {.color = NavyInk.WithAlpha(0.4f)});
    widgets.Logo = Ui::Image(screen, "Logo", {.color = Color::Clear}, Ui::At({0.5f, 0.82f}, {}, {820, 230}));

    UiImage& container =
        Panel(screen, "Progress_Container", {.radius = 30}, Ui::Pinned(Anchor::Bottom, {0, 300}, {860, 60}));
    widgets.ProgressBar = Ui::Slider(
        container, "ProgressBar",
        {.sprite = UiSprites::Rounded(22), .trackColor = SoftRowBg, .fillName = "Fill_Bar", .interactable = false},
        Ui::Fill(8));
    // The slider makes the fill itself, under the name given above, so its image is fetched from
    // there rather than created here.
    widgets.ProgressFill = widgets.ProgressBar->Fill()->GetNode().Get<UiImage>();

    widgets.Status =
        Ui::Label(screen, "Text_Status", {}, HeadingStyle(52, Color::White, Align::Center), Ui::BottomBand(80, 390));
    widgets.SubStatus =
        Ui::Label(screen, "Text_SubStatus", {}, HeadingStyle(38, Color::White, Align::Center), Ui::BottomBand(60, 210));
    AddCartoonTextShadow(widgets.Status);
    AddCartoonTextShadow(widgets.SubStatus);
    screen.Add<LoadingScreenView>(widgets);
}

void Author(MainScene& scene)
{
    // Gives the canvas and then each of its screens a rect, also those screens whose content is
    // not authored here; GetOrAdd keeps a rect that is already there.
    scene.Canvas.GetOrAdd<UiRect>();
    scene.Canvas.Add<Canvas>();
    for (Node* screen : scene.Canvas.Children())
        screen->GetOrAdd<UiRect>();
    AuthorLogin(scene.LoginScreen);
    AuthorLoading(scene.LoadingScreen);
}

void Wire(MainScene& scene)
{
    // The login and loading views sit on the screen nodes themselves. The other three are searched
    // for from their screens downward with inactive nodes included, as a hidden screen would
    // otherwise yield no view.
    scene.Canvas.Add<ScreenManager>(ScreenManager::Views{
        .Login = scene.LoginScreen.Get<LoginView>(),
        .CharacterCreation = scene.CreationScreen.GetInChildren<CharacterCreationView>(Inactive::Include),
        .MapHud = scene.HudScreen.GetInChildren<MapHUDView>(Inactive::Include),
        .Bag = scene.BagScreen.GetInChildren<BagModalView>(Inactive::Include),
        .Loading = scene.LoadingScreen.Get<LoadingScreenView>(),
        .WorldGpsMap = scene.WorldMap});
}
} // namespace

Feature ShellFeature()
{
    return {.Author = Author, .Wire = Wire, .AfterScene = PibboSplashOverlay::ShowStartupSplash};
}
} // namespace App
