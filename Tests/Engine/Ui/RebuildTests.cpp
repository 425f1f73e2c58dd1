#include "Engine/Render/Frame.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Ui/PointerRouter.h"
#include "Engine/Ui/Ui.h"
#include "Engine/Ui/UiSystem.h"
#include "Tests/Support/DrivenUiTest.h"
#include "Tests/Support/UiDriver.h"

namespace Testing
{
namespace
{
constexpr Color Cream{1, 0.95f, 0.85f, 1}, Coral{1, 0.45f, 0.4f, 1}, Navy{0.1f, 0.15f, 0.35f, 1};

struct CardSpec
{
    std::string name = "Card";
    std::string title = "Title";
    Color fill = Cream;
    bool isStriped = false; ///< Its panel has a sprite.
    bool hasOutline = false;
    bool isTagAnImage = false;
    float tagHeight = -1; ///< Negative leaves the tag without a layout element.
    std::string click = "a";
    bool isTweaked = false;     ///< Its parts are changed by their setters after they were made.
    bool isLaidOutAnew = false; ///< Its tag's layout element, or else its column, alone is changed so.
    bool isClipped = false;     ///< Its panel clips what it holds.
    float scale = 1;            ///< Given to its panel's node where it is not 1.
    bool isUntinted = false;    ///< Its button does not tint its graphic.
    float corners = 0;          ///< Given to its panel's clip, where it clips, after it was made.
    bool isHalfFilled = false;  ///< Its panel is filled to half, by its setters after it was made.
};

struct ScreenSpec
{
    std::string name;
    std::vector<CardSpec> cards;
};

std::vector<CardSpec> ThreeCards()
{
    return {{.title = "One"}, {.title = "Two"}, {.title = "Three"}};
}

std::string Print(Vec2 point)
{
    return fmt::format("({:.3f} {:.3f})", point.x, point.y);
}

std::string Print(const Box2& box)
{
    return Print(box.Min) + Print(box.Max);
}

std::string Print(Color color)
{
    return fmt::format("#{:.3f},{:.3f},{:.3f},{:.3f}", color.R, color.G, color.B, color.A);
}

/// What a part was given and holds, as a new one would show it.
std::string Settings(Component& component)
{
    std::string text = TypeName(typeid(component)) + (component.IsEnabled() ? "" : " off");
    if (auto* graphic = dynamic_cast<Graphic*>(&component))
        text +=
            " " + Print(graphic->Color()) + " tint " + Print(graphic->Tint()) + (graphic->IsHitTarget ? " hit" : "");
    if (auto* label = dynamic_cast<UiLabel*>(&component))
        text += fmt::format(" '{}' {} {} {} {}", label->Text(), label->Style().size, label->Style().wrap,
                            label->Style().ellipsis, int(label->Style().align));
    if (auto* image = dynamic_cast<UiImage*>(&component))
        text += fmt::format(" sprite {} mode {}", image->Sprite() != nullptr, int(image->Mode()));
    if (auto* control = dynamic_cast<Control*>(&component))
        text += control->IsInteractable() ? " interactable" : "";
    if (auto* clip = dynamic_cast<RectClip*>(&component))
        text += fmt::format(" corners {}", clip->CornerRadius());
    if (auto* element = dynamic_cast<LayoutElement*>(&component))
        text += fmt::format(" {} {}", element->Options().minHeight, element->Options().preferredHeight);
    if (auto* stack = dynamic_cast<StackLayout*>(&component))
        text += fmt::format(" {} {}", stack->Settings().spacing, stack->Settings().padding.Top);
    if (auto* effect = dynamic_cast<GraphicEffect*>(&component))
        text += " " + Print(effect->Color()) + Print(effect->Offset());
    if (auto* rect = dynamic_cast<UiRect*>(&component))
        text += " " + Print(rect->ScreenBox());
    return text;
}

/// What a tap would reach at points down the middle of the screen, below the root.
std::string HitsDownTheMiddle(Node& root)
{
    std::string text;
    const Vec2 screen = Screen::Size();
    for (int i = 0; i < 24; ++i)
    {
        const Node* hit = PointerRouter::TopmostAt({screen.x / 2, screen.y * (float(i) + 0.5f) / 24});
        text += (hit && hit->IsWithin(root) ? hit->Path().substr(root.Name().size()) : "-") + "\n";
    }
    return text;
}

/// Every node below the root with its parts, then every item drawn of it: what a rebuild in place must leave as a
/// build from nothing does.
std::string Describe(Node& root)
{
    std::string text;
    for (Node* node : root.Subtree())
    {
        if (node == &root)
            continue;
        text += node->Path().substr(root.Name().size()) + (node->IsActive() ? "\n" : " inactive\n");
        for (const auto& component : node->Components())
            text += "  " + Settings(*component) + "\n";
    }
    for (const UiSystem::Item& item : UiSystem::Get().Items())
        if (item.Graphic->GetNode().IsWithin(root))
            text += fmt::format("item {} {} {} {} {} {}\n", item.Graphic->GetNode().Path().substr(root.Name().size()),
                                Print(item.Box), Print(item.ToScreen.Point({0, 0})), Print(item.Clip), item.Alpha,
                                item.SortingOrder);
    return text;
}

class UiRebuild : public DrivenUiTest
{
protected:
    /// The screen as a handler builds it: its old nodes destroyed, then each widget added.
    void Build(Node& root, const std::vector<CardSpec>& cards, Color backdrop = Navy)
    {
        root.DestroyChildren();
        Ui::Image(root, "Backdrop", {.color = backdrop});
        Node& list = Ui::Scroll(root, "List", {.spacing = 20, .padding = 10}, Ui::Fill({40, 40, 200, 40})).Content();
        for (const CardSpec& card : cards)
        {
            UiImage& panel =
                Ui::Image(list, card.name,
                          {.sprite = card.isStriped ? Stripes : nullptr, .color = card.fill, .clip = card.isClipped});
            Ui::MakeColumn(panel, {.spacing = 8, .padding = 12});
            if (card.corners > 0)
                panel.GetNode().Get<RectClip>()->SetCornerRadius(card.corners);
            if (card.isHalfFilled)
            {
                panel.SetMode(ImageMode::Filled);
                panel.SetFillAmount(0.5f);
            }
            if (card.scale != 1)
                panel.GetNode().SetLocalScale(card.scale);
            if (card.hasOutline)
                Ui::SetOutline(panel, Navy, 4);
            UiLabel& title = Ui::Label(panel, "Title", card.title, {.size = 40, .color = Navy});
            const Ui::Slot tagSlot{.height = card.tagHeight};
            if (card.isTagAnImage)
                Ui::Image(panel, "Tag", {.color = Coral}, tagSlot);
            else
                Ui::Label(panel, "Tag", "TAG", {.size = 28, .color = Coral}, tagSlot);
            Button& go = Ui::Button(panel, "Go", {.color = Coral}, {.height = 60});
            go.OnClick.Subscribe(this, [this, click = card.click] { Clicks.push_back(click); });
            if (card.isUntinted)
                go.SetTinting(false);
            if (card.isTweaked)
            {
                panel.SetMode(ImageMode::Filled);
                panel.SetFillAmount(0.5f);
                panel.SetTint(Coral);
                title.SetSingleLine();
                title.SetAlign(Align::Center);
                title.IsHitTarget = true;
                go.SetInteractable(false);
                list.Parent()->Get<RectClip>()->SetCornerRadius(30);
            }
            if (card.isLaidOutAnew)
            {
                // One part each, so that no other change lays the card out anew.
                if (auto* element = panel.GetNode().FindChild("Tag")->Get<LayoutElement>())
                    element->Set({.height = 120});
                else
                    panel.GetNode().Get<StackLayout>()->Edit().spacing = 14;
            }
        }
    }

    /// The screen built as `before`, then rebuilt in place as `after`.
    Node& Rebuilt(const std::vector<CardSpec>& before, const std::vector<CardSpec>& after)
    {
        Node& root = Ui::RootCanvas("Rebuilt");
        Build(root, before);
        Step();
        Build(root, after);
        Step();
        return root;
    }

    /// The same screen built once, on its own.
    Node& Fresh(const std::vector<CardSpec>& cards, Color backdrop = Navy)
    {
        Node& root = Ui::RootCanvas("Fresh");
        Build(root, cards, backdrop);
        Step();
        return root;
    }

    static ScrollView* ListOf(Node& root) { return root.FindChild("List")->Get<ScrollView>(); }
    static UiRect& GoOf(Node& root, int card)
    {
        return Ui::RectOf(*root.FindChild("List/Viewport/Content")->Child(card).FindChild("Go"));
    }
    /// Scrolls the screen's list to `offset` and draws the frame that follows.
    void ScrollList(Node& root, float offset)
    {
        ListOf(root)->SetOffset(offset);
        Step();
        UiSystem::Get().DrawList();
    }

    /// Expects the screen at `fresh`, built anew, to be described and drawn as `inPlace` and `inPlacePicture` say the
    /// screen rebuilt in place was; then lets it go.
    void ExpectShownAsBuiltAnew(const std::string& inPlace, const Bitmap& inPlacePicture, Node& fresh)
    {
        EXPECT_EQ(inPlace, Describe(fresh));
        EXPECT_TRUE(std::ranges::equal(inPlacePicture.Pixels(), CaptureWorld(270).Pixels()));
        fresh.DestroyNow();
        Step();
    }

    SpritePtr Stripes = Sprite::Create(
        Texture::Create(Bitmap::Generate(4, 4, [](int x, int) { return x % 2 ? Color32(Coral) : Color32(Cream); })));
    std::vector<std::string> Clicks;
    UiImage* Backdrop = nullptr;
};

TEST_F(UiRebuild, AScreenRebuiltInPlaceEqualsTheSameScreenBuiltAnew)
{
    std::vector<CardSpec> retitled = ThreeCards(), recoloured = ThreeCards(), striped = ThreeCards(),
                          outlined = ThreeCards(), tagged = ThreeCards(), sized = ThreeCards(), listened = ThreeCards(),
                          named = ThreeCards();
    retitled[1].title = "A much longer title that takes two lines in the card, or even three of them";
    recoloured[0].fill = Coral;
    striped[2].isStriped = true;
    outlined[0].hasOutline = true;
    tagged[1].isTagAnImage = true;
    sized[2].tagHeight = 90;
    listened[0].click = "b";
    named[0].name = "One", named[1].name = "Two", named[2].name = "Three";
    std::vector<CardSpec> tweaked = retitled;
    tweaked[1].isTweaked = true;
    // The layout changed by its setters over what the builder gave it.
    std::vector<CardSpec> plain = ThreeCards();
    plain[1].tagHeight = 90;
    std::vector<CardSpec> relaid = plain;
    relaid[1].isLaidOutAnew = relaid[2].isLaidOutAnew = true;
    std::vector<CardSpec> scaled = ThreeCards(), rescaled = ThreeCards();
    scaled[1].scale = 0.8f;
    rescaled[1].scale = 1.25f;
    std::vector<CardSpec> clipped = ThreeCards(), rounded = ThreeCards(), halfFilled = ThreeCards();
    clipped[1].isClipped = rounded[1].isClipped = true;
    rounded[1].corners = 24;
    halfFilled[2].isHalfFilled = true;
    std::vector<CardSpec> added = ThreeCards(), removed = ThreeCards(), moved = named;
    added.insert(added.begin() + 1, {.title = "New"});
    removed.erase(removed.begin());
    std::rotate(moved.begin(), moved.begin() + 2, moved.end());
    const struct
    {
        std::string name;
        std::vector<CardSpec> before, after;
    } cases[] = {
        {"same", ThreeCards(), ThreeCards()},
        {"text", ThreeCards(), retitled},
        {"colour", ThreeCards(), recoloured},
        {"sprite", ThreeCards(), striped},
        {"sprite dropped", striped, ThreeCards()},
        {"outline dropped", outlined, ThreeCards()},
        {"outline added", ThreeCards(), outlined},
        {"layout element dropped", sized, ThreeCards()},
        {"another kind", ThreeCards(), tagged},
        {"card added", ThreeCards(), added},
        {"card removed", ThreeCards(), removed},
        {"cards moved", named, moved},
        {"listener", ThreeCards(), listened},
        {"set after made", retitled, tweaked},
        {"set after made dropped", tweaked, retitled},
        {"layout set after made", plain, relaid},
        {"layout set after made again", relaid, relaid},
        {"layout set after made dropped", relaid, plain},
        {"scaled", ThreeCards(), scaled},
        {"scale kept", scaled, scaled},
        {"scale changed", scaled, rescaled},
        {"scale dropped", scaled, ThreeCards()},
        {"corners set after made", clipped, rounded},
        {"corners dropped", rounded, clipped},
        {"fill set after made", ThreeCards(), halfFilled},
        {"fill dropped", halfFilled, ThreeCards()},
    };
    for (const auto& [name, before, after] : cases)
    {
        SCOPED_TRACE(name);
        Node& rebuilt = Rebuilt(before, after);
        const std::string inPlace = Describe(rebuilt);
        const Bitmap inPlacePicture = CaptureWorld(270);
        Clicks.clear();
        rebuilt.FindChild("List/Viewport/Content")->Child(0).FindChild("Go")->Get<Button>()->OnClick.Raise();
        const std::vector<std::string> inPlaceClicks = std::exchange(Clicks, {});
        rebuilt.DestroyNow();

        Node& fresh = Fresh(after);
        EXPECT_EQ(inPlace, Describe(fresh));
        const Bitmap freshPicture = CaptureWorld(270);
        EXPECT_TRUE(std::ranges::equal(inPlacePicture.Pixels(), freshPicture.Pixels()));
        fresh.FindChild("List/Viewport/Content")->Child(0).FindChild("Go")->Get<Button>()->OnClick.Raise();
        EXPECT_EQ(inPlaceClicks, Clicks);
        Clicks.clear();
        fresh.DestroyNow();
        Step();
    }
}

TEST_F(UiRebuild, ARebuildSwitchesOnWhatWasSwitchedOffByHandAndOffWhatItsHandlerSwitchesOff)
{
    // Which nodes are active, which parts enabled, and what is drawn. An inactive node keeps the boxes of its last
    // layout, so they are left out.
    const auto states = [](Node& root) {
        std::string text;
        for (Node* node : root.Subtree())
        {
            text += node->Path().substr(root.Name().size()) + (node->IsActive() ? "" : " inactive");
            for (const auto& component : node->Components())
            {
                const Component& part = *component;
                text += " " + TypeName(typeid(part)) + (part.IsEnabled() ? "" : " off");
            }
            text += "\n";
        }
        for (const UiSystem::Item& item : UiSystem::Get().Items())
            if (item.Graphic->GetNode().IsWithin(root))
                text += "item " + item.Graphic->GetNode().Path().substr(root.Name().size()) + "\n";
        return text;
    };
    // What a handler switches off after its build, as a screen does with a card it hides.
    const auto hide = [](Node& root) {
        Node& content = *root.FindChild("List/Viewport/Content");
        content.Child(2).SetActive(false);
        content.Child(1).FindChild("Tag")->Get<UiLabel>()->SetEnabled(false);
    };
    Node& rebuilt = Ui::RootCanvas("Rebuilt");
    Build(rebuilt, ThreeCards());
    Step();
    Node& content = *rebuilt.FindChild("List/Viewport/Content");
    content.Child(0).SetActive(false);
    content.Child(1).FindChild("Title")->Get<UiLabel>()->SetEnabled(false);
    Step();
    Build(rebuilt, ThreeCards());
    hide(rebuilt);
    Step();
    const std::string inPlace = states(rebuilt);
    const Bitmap inPlacePicture = CaptureWorld(270);
    rebuilt.DestroyNow();

    Node& fresh = Ui::RootCanvas("Fresh");
    Build(fresh, ThreeCards());
    hide(fresh);
    Step();
    EXPECT_EQ(inPlace, states(fresh));
    EXPECT_TRUE(std::ranges::equal(inPlacePicture.Pixels(), CaptureWorld(270).Pixels()));
}

TEST_F(UiRebuild, AnUnchangedRebuildHandsItsPartsOnAndRedrawsNothing)
{
    Node& root = Ui::RootCanvas("Screen");
    Build(root, ThreeCards());
    Step();
    UiSystem::Get().DrawList();
    UiLabel* title = root.FindChild("List/Viewport/Content")->Child(1).FindChild("Title")->Get<UiLabel>();
    const int clears = UiSystem::Get().DrawList().Clears();

    Build(root, ThreeCards());
    Step();
    UiSystem::Get().DrawList();
    EXPECT_EQ(root.FindChild("List/Viewport/Content")->Child(1).FindChild("Title")->Get<UiLabel>(), title);
    EXPECT_EQ(UiSystem::Get().DrawList().Clears(), clears);
}

TEST_F(UiRebuild, AButtonUnderAGroupThatForbidsTakesTheDisabledTintWhenRebuiltToTintAgain)
{
    // The group lies on the root, which stays while its screen is rebuilt.
    std::vector<CardSpec> untinted = ThreeCards();
    untinted[0].isUntinted = true;
    Node& rebuilt = Ui::RootCanvas("Rebuilt");
    rebuilt.Add<AlphaGroup>().SetInteractable(false);
    Build(rebuilt, untinted);
    Step();
    Build(rebuilt, ThreeCards());
    Step();
    const std::string inPlace = Describe(rebuilt);
    const Bitmap inPlacePicture = CaptureWorld(270);
    rebuilt.DestroyNow();

    Node& fresh = Ui::RootCanvas("Fresh");
    fresh.Add<AlphaGroup>().SetInteractable(false);
    Build(fresh, ThreeCards());
    Step();
    ExpectShownAsBuiltAnew(inPlace, inPlacePicture, fresh);
}

TEST_F(UiRebuild, ALayerRebuiltWithANodePutBackInItsPlaceRedrawsNothingAndOnePutElsewhereDrawsInItsNewPlace)
{
    // As a modal over the screen rebuilds: its hit area stays, and the band made after it is put first again.
    const auto build = [](Node& layer, bool isBandLast) {
        const std::vector<Node*> children = layer.Children();
        for (Node* child : std::views::reverse(children))
            if (child->Name() != "Hit")
                child->Destroy();
        if (!layer.FindChild("Hit"))
            Ui::HitArea(layer, "Hit");
        UiImage& band = Ui::Image(layer, "Band", {.color = Coral}, Ui::Span({0, 0.4f}, {1, 1}));
        band.GetNode().SetAsFirstSibling();
        Ui::Image(layer, "Sheet", {.color = Navy}, Ui::Span({0, 0}, {1, 0.6f}));
        if (isBandLast)
            band.GetNode().SetAsLastSibling();
    };
    for (const bool isBandLast : {false, true})
    {
        SCOPED_TRACE(isBandLast ? "put elsewhere" : "put back");
        Node& root = Ui::RootCanvas("Rebuilt");
        Node& layer = Ui::Layer(root, "Modal", 5);
        build(layer, false);
        Step();
        UiSystem::Get().DrawList();
        const UiImage* band = layer.FindChild("Band")->Get<UiImage>();
        const int clears = UiSystem::Get().DrawList().Clears();

        build(layer, isBandLast);
        Step();
        UiSystem::Get().DrawList();
        EXPECT_EQ(layer.FindChild("Band")->Get<UiImage>(), band);
        EXPECT_EQ(UiSystem::Get().DrawList().Clears() == clears, !isBandLast);
        const std::string inPlace = Describe(root);
        const Bitmap inPlacePicture = CaptureWorld(270);
        root.DestroyNow();

        Node& fresh = Ui::RootCanvas("Fresh");
        build(Ui::Layer(fresh, "Modal", 5), isBandLast);
        Step();
        ExpectShownAsBuiltAnew(inPlace, inPlacePicture, fresh);
    }
}

TEST_F(UiRebuild, HandlesSubscriptionsAndGuardedCallbacksTakenBeforeARebuildAreDeadAfterIt)
{
    Node& root = Ui::RootCanvas("Screen");
    Build(root, ThreeCards());
    Step();
    Node& card = root.FindChild("List/Viewport/Content")->Child(0);
    UiLabel& title = *card.FindChild("Title")->Get<UiLabel>();
    const Ref<Node> cardHandle = card;
    const Ref<UiLabel> titleHandle = title;
    const auto guarded = title.Guarded([this] { Clicks.push_back("guarded"); });
    Event<> tapped;
    tapped.Subscribe(&title, [this] { Clicks.push_back("subscribed"); });

    Build(root, ThreeCards());
    ASSERT_EQ(root.FindChild("List/Viewport/Content")->Child(0).FindChild("Title")->Get<UiLabel>(), &title);
    EXPECT_FALSE(cardHandle);
    EXPECT_FALSE(titleHandle);
    guarded();
    tapped.Raise();
    Step();
    EXPECT_FALSE(titleHandle);
    EXPECT_TRUE(Ref<UiLabel>(title));
    EXPECT_THAT(Clicks, testing::IsEmpty());
}
TEST_F(UiRebuild, AButtonThatRebuildsItsScreenInItsClickAndWritesOnChangesNothingOnTheNewScreen)
{
    Node& root = Ui::RootCanvas("Screen");
    Build(root, ThreeCards());
    Node& content = *root.FindChild("List/Viewport/Content");
    Node* card = &content.Child(0);
    Button& go = *card->FindChild("Go")->Get<Button>();
    go.OnClick.Subscribe(this, [&] {
        Build(root, ThreeCards());
        // What a widget's own code does after it raised its event reaches the old screen.
        go.SetInteractable(false);
        go.TargetGraphic()->SetColor(Navy);
    });
    Backdrop = root.FindChild("Backdrop")->Get<UiImage>();

    Tap(Aim(Named("Screen/List/Viewport/Content/Card/Go")));
    Step();
    Button& after = *root.FindChild("List/Viewport/Content")->Child(0).FindChild("Go")->Get<Button>();
    EXPECT_TRUE(after.IsInteractable());
    EXPECT_EQ(after.TargetGraphic()->Color(), Coral);
    EXPECT_THAT(Clicks, testing::ElementsAre("a"));
    // Only the clicked button's node is made anew: its card, the list and what lies beside them are handed on.
    EXPECT_EQ(root.FindChild("List/Viewport/Content"), &content);
    EXPECT_EQ(&root.FindChild("List/Viewport/Content")->Child(0), card);
    EXPECT_EQ(root.FindChild("Backdrop")->Get<UiImage>(), Backdrop);
}

TEST_F(UiRebuild, AScrolledListRebuiltAndScrolledOnLooksAndHitsAsIfBuiltAnew)
{
    std::vector<CardSpec> cards(20);
    for (std::size_t i = 0; i < cards.size(); ++i)
        cards[i].title = fmt::format("Card {}", i);
    std::vector<CardSpec> changed = cards;
    changed[6].title = "Tapped";
    // The screen is rebuilt with the list put back where it was, between scrolls that move what was drawn: by a
    // handler from outside, or from a card's own button.
    for (const bool isTapped : {false, true})
    {
        SCOPED_TRACE(isTapped ? "own button" : "outside");
        Node& root = Ui::RootCanvas("Rebuilt");
        Build(root, cards);
        Step();
        ScrollList(root, 300);
        ScrollList(root, 400);
        const auto rebuild = [&] {
            const float offset = ListOf(root)->Offset();
            Build(root, changed);
            ListOf(root)->SetOffset(offset);
        };
        if (isTapped)
        {
            GoOf(root, 6).GetNode().Get<Button>()->OnClick.Subscribe(this, rebuild);
            TapAt(GoOf(root, 6).ScreenBox().Center());
        }
        else
            rebuild();
        Step();
        UiSystem::Get().DrawList();
        ScrollList(root, 550);
        const std::string inPlace = Describe(root);
        const Bitmap inPlacePicture = CaptureWorld(270);
        Clicks.clear();
        TapAt(GoOf(root, 9).ScreenBox().Center());
        EXPECT_THAT(Clicks, testing::ElementsAre("a"));
        Clicks.clear();
        root.DestroyNow();

        Node& fresh = Fresh(changed);
        ListOf(fresh)->SetOffset(550);
        Step();
        ExpectShownAsBuiltAnew(inPlace, inPlacePicture, fresh);
    }
}

TEST_F(UiRebuild, AListChangedAfterItsScrollsLooksAndHitsAsIfBuiltAnew)
{
    std::vector<CardSpec> cards(20);
    for (std::size_t i = 0; i < cards.size(); ++i)
    {
        cards[i] = {.title = fmt::format("Card {}", i), .tagHeight = 50, .click = fmt::format("{}", i)};
        // Half the cards clip what they hold, so that their items' clips move with the list.
        cards[i].isClipped = i % 2 == 1;
    }
    std::vector<CardSpec> retitled = cards, renumbered = cards, grown = cards;
    retitled[6].title = "Tapped";
    // As many letters, so that its vertices are written again in place.
    renumbered[6].title = "Card Q";
    grown[6].tagHeight = 52;
    const struct
    {
        std::string name;
        std::vector<float> scrolls; ///< Before the rebuild.
        bool isTapped;              ///< Rebuilt from card 6's own button, which is made anew, rather than from outside.
        std::vector<CardSpec> after;
        Color backdrop = Navy;
        std::vector<float> handlerScrolls{0}; ///< What the handler sets the list to in turn, from where it was.
    } cases[] = {
        {"inside, after one scroll", {300}, false, retitled},
        {"inside, after two scrolls", {300, 400}, false, retitled},
        {"from its own button", {300, 400}, true, retitled},
        {"from its own button, written in place", {300, 400}, true, renumbered},
        {"outside the list", {300, 400}, true, cards, Coral},
        {"inside and outside", {300}, false, retitled, Coral},
        {"a card grows and moves those below", {300, 400}, true, grown},
        // Those below stand where they were drawn before the last scroll, which moved their vertices.
        {"a card grows by as much as the list scrolled", {300, 302}, false, grown},
        {"put elsewhere as it changes", {300, 400}, true, retitled, Navy, {120}},
        {"scrolled on as it changes", {300, 400}, true, retitled, Navy, {0, 120}},
        {"scrolled back as it changes", {300, 400}, false, retitled, Navy, {0, -100}},
        {"scrolled back a little as it changes", {300, 304}, false, renumbered, Navy, {0, -4}},
    };
    /// What a screen shows, and where taps land, with the list at `offset` and card 6's button held down or not.
    struct Look
    {
        float offset;
        bool isPressed;
        std::string text, hits;
        Bitmap picture;
    };
    const auto look = [&](Node& root, bool isPressed) {
        return Look{ListOf(root)->Offset(), isPressed, Describe(root), HitsDownTheMiddle(root), CaptureWorld(270)};
    };
    const auto press = [&](Node& root) {
        PointerDown(GoOf(root, 6).ScreenBox().Center());
        Step();
    };
    for (const auto& each : cases)
    {
        SCOPED_TRACE(each.name);
        Node& root = Ui::RootCanvas("Rebuilt");
        Build(root, cards);
        Step();
        for (const float offset : each.scrolls)
            ScrollList(root, offset);
        const auto rebuild = [&] {
            const float offset = ListOf(root)->Offset();
            Build(root, each.after, each.backdrop);
            for (const float by : each.handlerScrolls)
                ListOf(root)->SetOffset(offset + by);
        };
        if (each.isTapped)
        {
            GoOf(root, 6).GetNode().Get<Button>()->OnClick.Subscribe(this, rebuild);
            TapAt(GoOf(root, 6).ScreenBox().Center());
        }
        else
            rebuild();
        // The picture is the first drawing after the rebuild.
        Step();
        std::vector<Look> looks;
        looks.push_back(look(root, false));
        // Card 6's button, made anew by its own tap, is drawn pressed where it stands.
        press(root);
        looks.push_back(look(root, true));
        PointerUp(GoOf(root, 6).ScreenBox().Center());
        // The pointer rests on the backdrop, where no button shows that it hovers.
        TapAt({5, 5});
        RunFor(1);
        ScrollList(root, 550);
        looks.push_back(look(root, false));
        Clicks.clear();
        TapAt(GoOf(root, 9).ScreenBox().Center());
        EXPECT_THAT(Clicks, testing::ElementsAre("9"));
        root.DestroyNow();

        for (const Look& seen : looks)
        {
            SCOPED_TRACE(fmt::format("at {}{}", seen.offset, seen.isPressed ? ", pressed" : ""));
            Node& fresh = Fresh(each.after, each.backdrop);
            ListOf(fresh)->SetOffset(seen.offset);
            Step();
            if (seen.isPressed)
                press(fresh);
            EXPECT_EQ(seen.text, Describe(fresh));
            EXPECT_EQ(seen.hits, HitsDownTheMiddle(fresh));
            EXPECT_TRUE(std::ranges::equal(seen.picture.Pixels(), CaptureWorld(270).Pixels()));
            if (seen.isPressed)
                PointerUp(GoOf(fresh, 6).ScreenBox().Center());
            fresh.DestroyNow();
            Step();
        }
    }
}
TEST_F(UiRebuild, ALabelRebuiltTakesItsTextHoweverItIsGivenAndKeepsNoneOfTheCallers)
{
    // Longer than a string holds in place, and two of the same length that differ only at their end.
    static constexpr const char* Long = "The courier has picked the parcel up and is on the way.";
    static constexpr const char* Other = "The courier has picked the parcel up and is on the way!";
    enum class Given
    {
        Literal, ///< One of the two literals above.
        Kept,    ///< A string that outlives the screen.
        Passing, ///< A view of a string that goes away at the end of the call.
        Made,    ///< A string moved in.
    };
    struct Case
    {
        Given given;
        std::string before, after;
    };
    const std::vector<Case> cases{
        {Given::Literal, Long, Long},  {Given::Literal, Long, Other}, {Given::Kept, Long, Long},
        {Given::Kept, Long, Other},    {Given::Kept, "Short", ""},    {Given::Passing, Long, Long},
        {Given::Passing, Long, Other}, {Given::Passing, "", "Short"}, {Given::Made, Long, Long},
        {Given::Made, Long, Other},    {Given::Made, "Short", Long},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const Case& test = cases[i];
        SCOPED_TRACE(fmt::format("case {}", i));
        Node& root = Ui::RootCanvas(fmt::format("Screen{}", i));
        std::string kept;
        const char* madeBuffer = nullptr;
        const auto build = [&](const std::string& text) -> UiLabel& {
            root.DestroyChildren();
            const TextStyle style{.size = 36, .color = Navy};
            switch (test.given)
            {
            case Given::Literal:
                if (text == Long)
                    return Ui::Label(root, "Text", "The courier has picked the parcel up and is on the way.", style);
                return Ui::Label(root, "Text", "The courier has picked the parcel up and is on the way!", style);
            case Given::Kept: kept = text; return Ui::Label(root, "Text", kept, style);
            case Given::Passing: return Ui::Label(root, "Text", std::string_view{std::string(text)}, style);
            case Given::Made:
                std::string made = text;
                madeBuffer = made.data();
                return Ui::Label(root, "Text", std::move(made), style);
            }
            throw std::logic_error("no such way");
        };
        const UiLabel& first = build(test.before);
        Step();
        const float widthBefore = first.PreferredWidth();
        const UiLabel& label = build(test.after);
        Step();

        EXPECT_EQ(&label, &first) << "a label rebuilt is handed on";
        EXPECT_EQ(label.Text(), test.after);
        if (test.given == Given::Made && test.after != test.before && test.after.size() > 15)
            EXPECT_EQ(label.Text().data(), madeBuffer) << "a string moved in is not copied";
        if (test.after.size() != test.before.size())
            EXPECT_NE(label.PreferredWidth(), widthBefore) << "a changed text is measured again";
        kept = "gone";
        EXPECT_EQ(label.Text(), test.after);
        Node& fresh = Ui::RootCanvas(fmt::format("Fresh{}", i));
        const UiLabel& anew = Ui::Label(fresh, "Text", test.after, {.size = 36, .color = Navy});
        Step();
        EXPECT_EQ(label.PlainText(), anew.PlainText());
        EXPECT_EQ(label.PreferredWidth(), anew.PreferredWidth());
    }
}
} // namespace
} // namespace Testing
