/*
 * Checks when nodes and components wake, run, stop, get destroyed and are finally freed.
 * Components write each hook they hear into a trace that the fixture owns; a test changes the
 * scene, runs frames with `Step`, and drains the trace with `Take` to compare it with an expected
 * order. Destruction has two stages, so many tests look twice: right after the call, when a target
 * reads as not alive, and after the next `Step`, when its handles read empty. The rebuild tests
 * destroy a node's children, add them again within the same frame, and compare addresses to see
 * which nodes and parts were handed on.
 */
#include "Tests/Support/WorldTest.h"

#include <thread>

using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{
using Trace = std::vector<std::string>;

// Writes "name hook" for each hook it hears, and can run `Trigger` from inside the hook named by
// `TriggerHook`, which lets a test change the scene in the middle of a frame.
struct Probe : Component
{
    Probe(Trace& trace, std::string name, int order = 0) : Calls(trace), Name(std::move(name)), Order(order) {}

    int ExecutionOrder() const override { return Order; }
    void OnAwake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    using Component::SetUpdating;

    // The entry goes in before the trigger runs, so whatever the trigger causes stands after its
    // own hook in the trace. The trigger fires each time the hook comes, not just once. Setting
    // `TriggerHook` without a `Trigger` would make the matching hook throw
    // `std::bad_function_call`.
    void Note(const std::string& hook)
    {
        Calls.push_back(Name + " " + hook);
        if (hook == TriggerHook)
            Trigger();
    }

    // Held by reference and still written to in `OnDisable` and `OnDestroy`, so the trace has to
    // outlive the probe.
    Trace& Calls;
    std::string Name;
    int Order;
    std::string TriggerHook;
    std::function<void()> Trigger;
    Event<> OnClick;
};

// The type's name matters: the singleton test expects the node that `Ensure` makes to be called
// "Registry".
struct Registry : Singleton<Registry>
{};

/// Leaves its update to the default; a class derived from it has one.
struct Quiet : Component
{
    explicit Quiet(Trace& trace) : Calls(trace) {}
    void OnStart() override { Calls.push_back("quiet start"); }
    Trace& Calls;
};

// Inherits the start and adds an update, so whatever is concluded about `Quiet` having no update
// must not be carried over to this type.
struct Loud : Quiet
{
    using Quiet::Quiet;
    void OnUpdate() override { Calls.push_back("loud update"); }
};

/// Something with a virtual function of its own, so that in a class derived from it and then from a component the
/// component lies past the object's start.
struct Labelled
{
    virtual ~Labelled() = default;
    virtual std::string Label() const { return "labelled"; }
};

/// A target whose `Component` does not start it, which a sibling handle must still read the life of.
struct LabelledQuiet : Labelled, Quiet
{
    using Quiet::Quiet;
};

/// Keeps a sibling handle and a plain one to the same target, and notes what each reads, in its destructor too.
struct SiblingWatcher : Component
{
    using Reads = std::vector<std::pair<bool, bool>>;

    // Only the plain handle is set here. The sibling handle waits for `OnAwake`, because assigning
    // it is checked against the holder's node and a component has no node yet while it is
    // constructed.
    SiblingWatcher(Reads& reads, LabelledQuiet& target) : Seen(reads), Handle(target) {}
    ~SiblingWatcher() override { Look(); }
    void OnAwake() override
    {
        Sibling = Handle.Get();
        Look();
    }
    // The sibling handle's reading comes first in the pair, the plain handle's second; the two
    // must agree in each entry.
    void Look() { Seen.emplace_back(Sibling.Get() != nullptr, Handle.Get() != nullptr); }

    // The destructor writes here too, so a test has to free the watcher, with a destroy and a
    // `Step`, before its local `reads` goes out of scope.
    Reads& Seen;
    Ref<LabelledQuiet> Handle;
    SiblingRef<LabelledQuiet> Sibling{*this};
};

struct Lifetime : WorldTest
{
    // Members of this class are destroyed before the base class's. Without the reset here,
    // components still in the world would write their last hooks into a `Calls` that is already
    // gone.
    ~Lifetime() override { TestWorld.reset(); }

    Probe& AddProbe(Node& node, std::string name, int order = 0) { return node.Add<Probe>(Calls, name, order); }
    // Leaves an empty trace behind, so each check covers just what happened since the last `Take`.
    // Calling it without using the result drops entries a test does not care about, such as those
    // of its setup.
    Trace Take() { return std::exchange(Calls, {}); }

    Trace Calls;
};

TEST_F(Lifetime, SceneWakesAndRunsByExecutionOrderThenHierarchyOrder)
{
    // Made inactive, so adding components wakes none of them and the trace stays empty until the
    // scene is switched on.
    Node& scene = Node::Create("Scene", false);
    AddProbe(scene.AddChild("A"), "a");
    AddProbe(scene.AddChild("B"), "b", -100);
    AddProbe(scene, "root").SetEnabled(false);
    EXPECT_THAT(Take(), IsEmpty());

    scene.SetActive(true);
    // Order -100 puts b first although it was added second. The root probe and a share order 0, so
    // the hierarchy decides and the parent comes before its child. The root probe is disabled: it
    // wakes, but is neither enabled, started nor updated.
    EXPECT_THAT(Take(), ElementsAre("b awake", "b enable", "root awake", "a awake", "a enable"));
    Step();
    // Both starts come before the first update, not interleaved with it.
    EXPECT_THAT(Take(), ElementsAre("b start", "a start", "b update", "a update"));

    scene.SetActive(false);
    Step();
    scene.SetActive(true);
    Step();
    // The frame run while the scene is off adds nothing, and switching it on again enables without
    // a second awake or start.
    EXPECT_THAT(Take(), ElementsAre("b disable", "a disable", "b enable", "a enable", "b update", "a update"));
}

TEST_F(Lifetime, HandlerMayDestroyItsOwnNode)
{
    Node& screen = Node::Create("Screen");
    Probe& button = AddProbe(screen.AddChild("Button"), "button");
    const Ref<Probe> handle = button;
    const auto guarded = button.Guarded([this] { Calls.push_back("guarded"); });
    // The button is both the event's owner and the subscriber, and it goes while the event is
    // being raised. The handler may still use `button` after destroying it, since the component is
    // only freed at the end of the frame.
    button.OnClick.Subscribe(&button, [&] {
        screen.DestroyChildren();
        button.Note("still here");
    });
    button.OnClick.Subscribe(&button, [&] { button.Note("second handler"); });
    Take();

    button.OnClick.Raise();
    guarded();
    // Neither the second handler nor the guarded callback appears: both belong to a component that
    // was already destroyed when their turn came.
    EXPECT_THAT(Take(), ElementsAre("button disable", "button still here"));
    EXPECT_EQ(screen.ChildCount(), 0);
    EXPECT_EQ(FindFirst<Probe>(Inactive::Include), nullptr);
    // The stage between destroyed and freed: the handle still reaches the object, so it converts
    // to true, but the object no longer counts as alive.
    EXPECT_TRUE(handle && !handle.IsAlive());

    Step();
    EXPECT_THAT(Take(), ElementsAre("button destroy"));
    EXPECT_FALSE(handle);
    // Going through an empty handle throws instead of reaching freed memory.
    EXPECT_THROW(handle->Note("late"), std::logic_error);
}

/// Notes whenever its node's children change, and on being freed whether its handle to the node above still reached it.
struct Watcher : Component
{
    Watcher(Trace& trace, std::string name) : Calls(trace), Name(std::move(name)) {}
    ~Watcher() override
    {
        // Written only if the handle still reaches its target. Watchers that were given no `Above`
        // or `AboveComponent`, like the one on the screen, never add these entries.
        if (Above)
            Calls.push_back(Name + " freed after what is above it");
        if (AboveComponent)
            Calls.push_back(Name + " freed after a component above it");
    }
    void OnChildrenChanged() override { Calls.push_back(Name + " children changed"); }
    void OnDisable() override { Calls.push_back(Name + " disable"); }

    Trace& Calls;
    std::string Name;
    Ref<Node> Above;
    Ref<Watcher> AboveComponent;
};

TEST_F(Lifetime, DestroyingChildrenTellsTheParentOnceAndFreesTheDeepestLast)
{
    Node& screen = Node::Create("Screen");
    screen.Add<Watcher>(Calls, "screen");
    std::vector<Ref<Node>> cards;
    for (const char* name : {"a", "b", "c"})
    {
        Node& card = screen.AddChild(name);
        auto& outer = card.Add<Watcher>(Calls, name);
        auto& inner = card.AddChild("Label").Add<Watcher>(Calls, std::string(name) + " label");
        inner.Above = card;
        inner.AboveComponent = outer;
        cards.emplace_back(card);
    }
    Take();

    screen.DestroyChildren();
    // The parent hears of the change first and once for all three children. The cards then go from
    // last to first, each card ahead of the label inside it.
    EXPECT_THAT(Take(), ElementsAre("screen children changed", "c disable", "c label disable", "b disable",
                                    "b label disable", "a disable", "a label disable"));
    EXPECT_EQ(screen.ChildCount(), 0);
    EXPECT_TRUE(cards[0] && !cards[0].IsAlive());
    Node& next = screen.AddChild("a");
    // The destroyed children still exist until the frame ends but no longer take up a place, so
    // the new child gets index 0.
    EXPECT_EQ(next.SiblingIndex(), 0);
    EXPECT_THAT(Take(), ElementsAre("screen children changed"));

    Step();
    // An empty trace means that both handles of each label were already empty when its destructor
    // ran, as either one still set would have added an entry.
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_FALSE(cards[0] || cards[1] || cards[2]);
}

TEST_F(Lifetime, ARebuildTellsTheParentOfItsChildrenOnlyWhereTheirOrderChanged)
{
    // As a modal builds itself: a hit area that may stay through the rebuild, then a scrim put first, then a sheet.
    const struct
    {
        std::string name;
        // `isAllRebuilt` destroys the hit area too instead of leaving it in place. The other two
        // say where the scrim is moved once it is added again: to the front before the sheet
        // comes, or to the end after it.
        bool isAllRebuilt, isScrimFirst, isScrimLast;
        std::string order;
        // Whether the parent should be told, which depends on the final order alone. The children
        // start as "Scrim Hit Sheet". If Hit stays and the other two are added after it, the
        // result is "Hit Scrim Sheet" and the parent is told; moving the scrim to the front
        // restores the first order and it is not.
        bool isTold;
    } cases[] = {
        {"moved back", false, true, false, "Scrim Hit Sheet", false},
        {"left after what stayed", false, false, false, "Hit Scrim Sheet", true},
        {"moved elsewhere", false, true, true, "Hit Sheet Scrim", true},
        {"all rebuilt, moved back", true, true, false, "Scrim Hit Sheet", false},
        {"all rebuilt, left as made", true, false, false, "Hit Scrim Sheet", true},
    };
    const auto order = [](const Node& parent) {
        std::string names;
        for (int i = 0; i < parent.ChildCount(); ++i)
            names += (i ? " " : "") + parent.Child(i).Name();
        return names;
    };
    for (const auto& each : cases)
    {
        SCOPED_TRACE(each.name);
        Node& screen = Node::Create("Screen");
        screen.Add<Watcher>(Calls, "screen");
        screen.AddChild("Hit");
        screen.AddChild("Scrim").SetAsFirstSibling();
        screen.AddChild("Sheet");
        Step();
        // Kept to compare addresses later: adding children under the same names must give back
        // these very nodes, in whatever order they end up.
        const std::vector<Node*> before = screen.Children();
        Take();

        if (each.isAllRebuilt)
        {
            screen.DestroyChildren();
            screen.AddChild("Hit");
        }
        else
            for (Node* child : std::views::reverse(before))
                if (child->Name() != "Hit")
                    child->Destroy();
        Node& scrim = screen.AddChild("Scrim");
        if (each.isScrimFirst)
            scrim.SetAsFirstSibling();
        screen.AddChild("Sheet");
        if (each.isScrimLast)
            scrim.SetAsLastSibling();
        Step();
        EXPECT_EQ(order(screen), each.order);
        EXPECT_THAT(screen.Children(), testing::UnorderedElementsAreArray(before)) << "handed on";
        // Counted over the rebuild and the `Step` together, so a telling at either moment would
        // show, and several destroys and adds may still amount to one at most.
        EXPECT_EQ(std::ranges::count(Take(), "screen children changed"), each.isTold ? 1 : 0);
        screen.Destroy();
        Step();
    }
}

TEST_F(Lifetime, ARebuildHandsAChildOnOnlyToItsOwnName)
{
    // Names of every length up to well past those of a screen's nodes, each asked for again under a name that differs
    // from it by one byte in each place, by one more byte or by one less, and then under its own.
    for (std::size_t length = 0; length <= 40; ++length)
    {
        std::string name;
        for (std::size_t i = 0; i < length; ++i)
            name += char('a' + i % 26);
        // For "abc" the names tried are "abcz", "ab", "_bc", "a_c" and "ab_". For the empty name
        // there is only "z", as there is no byte to drop or replace.
        std::vector<std::string> others{name + "z"};
        if (length > 0)
            others.push_back(name.substr(0, length - 1));
        for (std::size_t place = 0; place < length; ++place)
            others.push_back(name.substr(0, place) + "_" + name.substr(place + 1));
        for (const std::string& other : others)
        {
            SCOPED_TRACE("\"" + name + "\" asked for as \"" + other + "\"");
            Node& screen = Node::Create("Screen");
            const Node* made = &screen.AddChild(name);
            Step();
            screen.DestroyChildren();
            // Comparing addresses is reliable here because the node set aside still holds its
            // memory until the next `Step`, so a newly made node cannot sit at the same place.
            EXPECT_NE(&screen.AddChild(other), made);
            // The wrong name asked for first must not have used up the node that was set aside.
            EXPECT_EQ(&screen.AddChild(name), made);
            Step();
            screen.Destroy();
            Step();
        }
    }
}

/// A part that a rebuild may hand on while it says so, and that tells its node when its answer changes.
struct Keepable : Component
{
    Keepable(Trace& trace, std::string name) : Calls(trace), Name(std::move(name)) {}
    // Stands in for the constructor when the part is handed on, with the same arguments that `Add`
    // was given. The trace is ignored because the reference was bound at construction and cannot
    // be pointed elsewhere.
    void TakeOver(Trace& /*trace*/, const std::string& name) { Name = name; }
    bool CanBeHandedOn() const override { return Keeps; }
    void SetKeeps(bool keeps)
    {
        Keeps = keeps;
        // Comes after the field is written, so that anyone asking `CanBeHandedOn` because of this
        // call gets the new answer.
        HandOnChanged();
    }
    void OnDisable() override { Calls.push_back(Name + " disable"); }

    // Never returns by itself; it ends only when its component stops. It waits before it writes,
    // so starting it adds nothing until a frame runs.
    Routine<> Tick()
    {
        for (;;)
        {
            co_await NextFrame();
            Calls.push_back(Name + " tick");
        }
    }

    Trace& Calls;
    std::string Name;
    bool Keeps = true;
};

TEST_F(Lifetime, ARebuildHandsOnWhatCanBeAndDestroysTheRestAtOnceAtAnyDepth)
{
    Node& screen = Node::Create("Screen");
    Keepable* held = nullptr;
    Keepable* ticking = nullptr;
    // A card that decides at run time, a card that is never handed on, and a third one with a ticking tag and a badge
    // without parts, which holds a spinner that is never handed on.
    const auto build = [&] {
        // On the first call there are no children to destroy, so the same function serves for the
        // first build and for the rebuilds.
        screen.DestroyChildren();
        held = &screen.AddChild("A").Add<Keepable>(Calls, "a");
        AddProbe(screen.AddChild("B"), "b");
        Node& c = screen.AddChild("C");
        c.Add<Keepable>(Calls, "c");
        ticking = &c.AddChild("Tag").Add<Keepable>(Calls, "tag");
        AddProbe(c.AddChild("Badge").AddChild("Spinner"), "spinner");
    };
    build();
    ticking->Start(ticking->Tick());
    // Addresses of two nodes, one directly under the screen and one a level deeper, to see after
    // each rebuild whether the node is the same.
    Node* const a = &screen.Child(0);
    Node* const badge = screen.Child(2).FindChild("Badge");
    const std::vector<Ref<Keepable>> kept = {*held, *ticking};
    // Counts a, c and tag. The number has to be the same after a rebuild, with no part counted
    // both as set aside and as claimed.
    EXPECT_EQ(FindAll<Keepable>().size(), 3u);
    Step();
    EXPECT_THAT(Take(), ElementsAre("b awake", "b enable", "spinner awake", "spinner enable", "b start",
                                    "spinner start", "b update", "spinner update", "tag tick"));

    screen.DestroyChildren();
    // What cannot be handed on went at once, the deepest first; every part set aside reads destroyed at once.
    EXPECT_THAT(Take(), ElementsAre("spinner disable", "b disable"));
    EXPECT_EQ(FindFirst<Keepable>(Inactive::Include), nullptr);
    for (const Ref<Keepable>& part : kept)
        EXPECT_TRUE(part && !part.IsAlive());
    build();
    Step();
    // The a, c and tag parts are silent since they were claimed before the frame ended. There is
    // no "tag tick" either: the routine does not outlive being set aside, even though its
    // component is handed on. The old b and spinner are told of their destruction only after the
    // new ones have updated.
    EXPECT_THAT(Take(), ElementsAre("b awake", "b enable", "spinner awake", "spinner enable", "b start",
                                    "spinner start", "b update", "spinner update", "b destroy", "spinner destroy"));
    EXPECT_EQ(&screen.Child(0), a);
    EXPECT_EQ(screen.Child(2).FindChild("Badge"), badge);
    EXPECT_EQ(FindAll<Keepable>().size(), 3u);

    // Now it says no: it goes at once, and its node is made anew.
    held->SetKeeps(false);
    build();
    // The a part is now disabled along with what was never handed on, and being the first child it
    // goes last.
    EXPECT_THAT(Take(), ElementsAre("spinner disable", "b disable", "a disable", "b awake", "b enable", "spinner awake",
                                    "spinner enable"));
    EXPECT_NE(&screen.Child(0), a);
    // One part refusing costs only its own node; the badge under the third card is still handed
    // on.
    EXPECT_EQ(screen.Child(2).FindChild("Badge"), badge);
}

/// A part handed on that says, as it is given its settings, whether it has anything to settle.
struct Settling : Component
{
    // Ignores the flag: a part made anew has nothing to settle, so only `TakeOver` acts on it.
    Settling(Trace& trace, std::string name, bool /*changed*/ = false) : Calls(trace), Name(std::move(name)) {}
    void TakeOver(Trace& /*trace*/, const std::string& /*name*/, bool changed = false)
    {
        if (changed)
            MarkToSettle();
    }
    bool CanBeHandedOn() const override { return true; }
    void SettleHandedOn(bool /*isNodeChanged*/) override { Calls.push_back(Name + " settle"); }
    void OnEnable() override { Calls.push_back(Name + " enable"); }
    void OnDisable() override { Calls.push_back(Name + " disable"); }

    // Like `Name`, keeps its value from construction when the part is handed on, as `TakeOver`
    // uses neither of its first two arguments.
    Trace& Calls;
    std::string Name;
};

TEST_F(Lifetime, ARebuildReadsOnlyThePartsThatChangedOrStoppedAndEachAnswersAtOnceAfterwards)
{
    Node& screen = Node::Create("Screen");
    Settling* a = nullptr;
    Settling* b = nullptr;
    // The card's second part, when there is one, says that it changed.
    const auto build = [&](bool withB, bool changed = false) {
        screen.DestroyChildren();
        Node& card = screen.AddChild("Card");
        a = &card.Add<Settling>(Calls, "a");
        b = withB ? &card.Add<Settling>(Calls, "b", changed) : nullptr;
    };
    build(true);
    Step();
    Node* const card = &screen.Child(0);
    // No "settle" here, since both parts were made and not handed on.
    EXPECT_THAT(Take(), ElementsAre("a enable", "b enable"));

    const struct
    {
        std::string name;
        // Each row runs `before`, then a frame whose entries are dropped, then `rebuild`, another
        // frame, and `after`. An empty function means the row has nothing to do at that point.
        std::function<void()> before, rebuild, after;
        // What is heard from `rebuild` onwards. What `before` causes is not part of it, such as
        // the disable in "claimed while off".
        Trace calls;
    } cases[] = {
        {"unchanged", {}, [&] { build(true); }, {}, {}},
        // Right after a rebuild that read nothing, a part handed on hears its own switch.
        {"switched off after", {}, [&] { build(true); }, [&] { a->SetEnabled(false); }, {"a disable"}},
        {"claimed while off",
         [&] { a->SetEnabled(false); },
         [&] { build(true); },
         {},
         {"a settle", "b settle", "a enable"}},
        {"switched off by its builder",
         {},
         [&] {
             // The switch comes right after b was claimed, within the same frame, so b settles
             // first and hears its disable afterwards.
             build(true);
             b->SetEnabled(false);
         },
         {},
         {"a settle", "b settle", "b disable"}},
        {"one says it changed", {}, [&] { build(true, true); }, {}, {"a settle", "b settle"}},
        // After a rebuild that read nothing, the one left aside goes; the other is told that its node changed.
        {"one left aside", {}, [&] { build(false); }, {}, {"b disable", "a settle"}},
        {"one added", [&] { build(false); }, [&] { build(true); }, {}, {"b enable", "a settle"}},
        {"unchanged again", {}, [&] { build(true); }, {}, {}},
    };
    for (const auto& [name, before, rebuild, after, calls] : cases)
    {
        SCOPED_TRACE(name);
        if (before)
            before();
        Step();
        Take();
        rebuild();
        Step();
        if (after)
            after();
        EXPECT_EQ(Take(), calls);
        EXPECT_EQ(&screen.Child(0), card);
        // That row switches a off in `after`, once the rebuild is over, so there a is expected to
        // be still off.
        EXPECT_TRUE(a->IsEnabled() || name == "switched off after");
        // Whatever this row switched off comes back with the next rebuild.
        build(true);
        Step();
    }
}

/// Another kind that a rebuild may hand on, which a claim of a `Keepable` must pass by.
struct OtherKeepable : Keepable
{
    using Keepable::Keepable;
};

TEST_F(Lifetime, ARebuildHandsEachPartOnToTheNextAddOfItsOwnKind)
{
    // A node made with the parts a, b (of the other kind) and c, built again adding these kinds in this order: each
    // add takes the next part of its kind after the last one taken, or makes a new one.
    const struct
    {
        // `order` has one letter per add: K for `Keepable`, O for `OtherKeepable`. `handedOn` has
        // the letter of the old part that each add returned, or a dash for a new one. With "OKK"
        // the first add takes b, the next K looks on from there and takes c, and the last K finds
        // nothing, giving "bc-"; a was passed over and is not gone back to.
        std::string name, order, handedOn;
    } cases[] = {
        {"as made", "KOK", "abc"},
        {"the middle one left out", "KK", "ac"},
        {"the first one left out", "OK", "bc"},
        {"the other kind first", "OKK", "bc-"},
        {"the last one left out", "KO", "ab"},
        {"one more", "KOKK", "abc-"},
        {"none of the other kind", "OO", "b-"},
    };
    for (const auto& each : cases)
    {
        SCOPED_TRACE(each.name);
        Node& screen = Node::Create("Screen");
        Node& made = screen.AddChild("Card");
        const std::vector<Component*> parts = {&made.Add<Keepable>(Calls, "a"), &made.Add<OtherKeepable>(Calls, "b"),
                                               &made.Add<Keepable>(Calls, "c")};
        Step();
        screen.DestroyChildren();
        Node& card = screen.AddChild("Card");
        // Has to hold before going on: on a new node no part could be handed on, and the
        // comparison below would say nothing.
        ASSERT_EQ(&card, &made);
        std::string handedOn;
        for (const char kind : each.order)
        {
            // An `OtherKeepable` is also a `Keepable` by inheritance, so the kind has to match
            // exactly. Otherwise the second add of "KK" would take b instead of c.
            Component* added = kind == 'K' ? &card.Add<Keepable>(Calls, "new") : &card.Add<OtherKeepable>(Calls, "new");
            const auto place = std::ranges::find(parts, added);
            // The old parts keep their memory until the `Step` below, so a new part cannot share
            // an address with one of them and be mistaken for it.
            handedOn += place == parts.end() ? '-' : char('a' + (place - parts.begin()));
        }
        EXPECT_EQ(handedOn, each.handedOn);
        Step();
        // Parts that no add claimed are gone after the frame. With "OK", a is left over and the
        // card ends with two components, not three.
        EXPECT_EQ(card.Components().size(), each.order.size());
        screen.Destroy();
        Step();
        Take();
    }
}

/// A part that a rebuild hands on, which is heard as it starts to run too.
struct Heard : Keepable
{
    using Keepable::Keepable;
    void OnEnable() override { Calls.push_back(Name + " enable"); }
};

/// A part that watches itself from its constructor on, before it has a node.
struct SelfWatching : Heard
{
    // `Call` is made once, at construction, and is not renewed when the part is handed on, because
    // `TakeOver` does not touch it. It reads `Name` at the time it is called.
    SelfWatching(Trace& trace, std::string name)
        : Heard(trace, std::move(name)), Call(Guarded([this] { Calls.push_back(Name + " called"); }))
    {}
    std::function<void()> Call;
};

TEST_F(Lifetime, ARebuildSetsAsideAtOnceWhatIsWatchedRunsOrStoppedAfterOneThatReadNothing)
{
    Node& screen = Node::Create("Screen");
    Keepable* a = nullptr;
    Keepable* b = nullptr;
    const auto build = [&](bool selfWatching) {
        screen.DestroyChildren();
        Node& card = screen.AddChild("Card");
        a = selfWatching ? &card.Add<SelfWatching>(Calls, "a") : &card.Add<Heard>(Calls, "a");
        b = &card.Add<Heard>(Calls, "b");
    };
    // What is done to the card between two rebuilds, the second of which set aside parts that nothing watched, ran or
    // stopped; then what is heard once it is set aside, and once it is claimed or let go of.
    const struct
    {
        std::string name;
        bool selfWatching;
        std::function<void(Ref<Keepable>&, std::function<void()>&)> before;
        // Entries expected when the card is built again in the same frame, and when it is not.
        // With a switched off beforehand, claiming brings "a enable" as it comes back on, while
        // letting go brings "b disable" alone, a having heard its own earlier.
        Trace claimed, letGo;
    } cases[] = {
        {"nothing", false, {}, {}, {"a disable", "b disable"}},
        {"a handle", false, [&](Ref<Keepable>& handle, auto&) { handle = a; }, {}, {"a disable", "b disable"}},
        {"a guarded callback",
         false,
         [&](auto&, std::function<void()>& call) { call = a->Guarded([&] { Calls.push_back("a called"); }); },
         {},
         {"a disable", "b disable"}},
        {"watched before it came",
         true,
         [&](auto&, std::function<void()>& call) { call = static_cast<SelfWatching*>(a)->Call; },
         {},
         {"a disable", "b disable"}},
        {"a routine", false, [&](auto&, auto&) { a->Start(a->Tick()); }, {}, {"a disable", "b disable"}},
        {"switched off", false, [&](auto&, auto&) { a->SetEnabled(false); }, {"a enable"}, {"b disable"}},
        {"its node switched off",
         false,
         [&](auto&, auto&) { a->GetNode().SetActive(false); },
         {"a enable", "b enable"},
         {}},
        // The other comes anew.
        {"the other destroyed on its own",
         false,
         [&](auto&, auto&) { b->DestroyComponent(); },
         {"b enable"},
         {"a disable"}},
    };
    for (const bool claim : {true, false})
        for (const auto& [name, selfWatching, before, claimed, letGo] : cases)
        {
            SCOPED_TRACE(name + (claim ? ", claimed" : ", let go of"));
            // The first build makes the parts and the second hands them on, so that `before` acts
            // on parts that have already been through a rebuild.
            build(selfWatching);
            Step();
            build(selfWatching);
            Step();
            Ref<Keepable> handle;
            std::function<void()> call;
            if (before)
                before(handle, call);
            // Lets what `before` did play out, such as a first tick or a disable, and drops it. A
            // tick found in the trace later would mean that the routine went on after the card was
            // set aside.
            Step();
            Take();

            screen.DestroyChildren();
            // Reading through the plain pointer is possible here because the part, though set
            // aside, is not freed before the next `Step`.
            EXPECT_FALSE(a->IsAlive());
            EXPECT_FALSE(handle.IsAlive());
            EXPECT_EQ(FindFirst<Keepable>(Inactive::Include), nullptr);
            // Must add nothing: the guard already treats the part as gone.
            if (call)
                call();
            if (claim)
                build(selfWatching);
            Step();
            Step();
            EXPECT_EQ(Take(), claim ? claimed : letGo);
            // A handle or callback taken before reads empty either way: a part handed on is a new one to its watchers.
            EXPECT_FALSE(handle);
            if (call)
                call();
            EXPECT_THAT(Take(), IsEmpty());
            // Read only if the card was claimed. If it was let go of, the frames above have freed
            // the part and `a` points to nothing usable.
            if (claim)
                EXPECT_TRUE(a->IsAlive() && a->IsEnabled() && a->GetNode().IsActive());
            // Leaves the screen empty, so the next row's first build starts without parts from
            // this one.
            screen.DestroyChildren();
            Step();
            Take();
        }
}

TEST_F(Lifetime, DestroyNowInAnUpdateEmptiesHandlesButKeepsTheMemory)
{
    Node& node = Node::Create("Node");
    Probe& first = AddProbe(node, "first");
    const Ref<Probe> second = AddProbe(node, "second");
    Step();
    first.TriggerHook = "update";
    // Unlike `Destroy`, `DestroyNow` empties handles within the same update. The trigger is a
    // member of the very component being destroyed and keeps running afterwards, so that memory
    // has to last until the update returns. The probe added under the destroyed node never wakes.
    first.Trigger = [&] {
        node.DestroyNow();
        EXPECT_FALSE(second);
        AddProbe(node.AddChild("Stillborn"), "never");
    };
    Take();
    // The second frame would show an update or a destroy that came late or twice.
    Step(2);
    EXPECT_THAT(Take(),
                ElementsAre("first update", "first disable", "second disable", "first destroy", "second destroy"));
}

TEST_F(Lifetime, ComponentCanBeDestroyedAloneAndTakeOthersAlongAtTheEnd)
{
    Node& node = Node::Create("Node");
    Probe& leaving = AddProbe(node, "leaving");
    const Ref<Probe> other = AddProbe(node, "other");
    leaving.TriggerHook = "destroy";
    // Runs at the end of the frame, while the component is being destroyed, and then takes the
    // whole node along. The other probe has to go in the same `Step`, not one frame later.
    leaving.Trigger = [&] { leaving.GetNode().Destroy(); };
    leaving.DestroyComponent();
    // The leaving probe was added first, but a search passes it by as soon as it is destroyed.
    EXPECT_EQ(other, node.Get<Probe>());
    Step();
    EXPECT_FALSE(other);
    EXPECT_EQ(Calls.back(), "other destroy");
}

TEST_F(Lifetime, ExceptionEndsOnlyItsOwnHook)
{
    Logged.ExpectsExceptions = true;
    Probe& faulty = AddProbe(Node::Create("A"), "a");
    faulty.TriggerHook = "update";
    // Going through an empty handle throws. The exception must end this update alone, so b still
    // gets its own in the same frame, and it is recorded exactly once.
    faulty.Trigger = [] { Ref<Node>()->Destroy(); };
    AddProbe(Node::Create("B"), "b");
    Step();
    EXPECT_EQ(Calls.back(), "b update");
    EXPECT_EQ(Logged.Escaped.size(), 1);
}

TEST_F(Lifetime, EventSurvivesChangesWhileItIsRaised)
{
    // Held by pointer so that a handler can delete the event while it is still being raised.
    auto event = std::make_unique<Event<int>>();
    const Object leaver;
    // With depth 0 it removes a later handler, adds one, raises again and deletes the event. The
    // nested raise gives "first 1", "last 1" and "added 1". The outer raise then goes on to "last
    // 0", without the handler added since it began and without the one removed, although the event
    // is gone.
    event->Subscribe(this, [&](int depth) {
        Calls.push_back(fmt::format("first {}", depth));
        if (depth > 0)
            return;
        event->Unsubscribe(&leaver);
        event->Subscribe(this, [&](int d) { Calls.push_back(fmt::format("added {}", d)); });
        event->Raise(1);
        event.reset();
    });
    // Takes no argument although the event carries an int; handlers may leave it out.
    event->Subscribe(&leaver, [&] { Calls.push_back("leaver"); });
    event->Subscribe(this, [&](int depth) { Calls.push_back(fmt::format("last {}", depth)); });
    event->Raise(0);
    EXPECT_THAT(Calls, ElementsAre("first 0", "first 1", "last 1", "added 1", "last 0"));
}

TEST_F(Lifetime, SingletonKeepsTheFirstAndBelongsToItsWorld)
{
    Registry& first = Registry::Ensure();
    EXPECT_EQ(first.GetNode().Name(), "Registry");
    // A second instance is destroyed as it is added, so the reference `Add` returns is already not
    // alive and `Instance` keeps giving the first.
    EXPECT_FALSE(Node::Create("Second").Add<Registry>().IsAlive());
    EXPECT_EQ(Registry::Instance(), &first);
    {
        // While this world exists it is the current one and has no registry of its own, so the
        // singleton is not found. It is looked up per world, not per process.
        const World other;
        EXPECT_EQ(Registry::Instance(), nullptr);
    }
    first.GetNode().Destroy();
    // Needs no `Step`: a destroyed singleton stops being the instance at once, before it is freed.
    EXPECT_EQ(Registry::Instance(), nullptr);
}

TEST_F(Lifetime, TheCurrentWorldIsTheRegistrysOwnOnEveryThreadFromItsMakingToItsLastService)
{
    // What the world's destroyed services see of it as they go: the world as its registry finds it, and as it is told.
    struct Watcher
    {
        explicit Watcher(std::pair<World*, World*>& seen) : Seen(seen) {}
        // Runs while the inner world is being torn down, and records whether the world can still
        // be found in both ways at that point.
        ~Watcher() { Seen = {FindService<World>(), &World::Current()}; }
        std::pair<World*, World*>& Seen;
    };
    const auto isAsFound = [] { return FindService<World>() == &World::Current(); };
    World& outer = World::Current();
    // Declared outside the inner world's scope, since the service writes to it as that world ends.
    // The pointers are only compared afterwards, never followed.
    std::pair<World*, World*> seen;
    {
        World inner;
        Provide<Watcher>(seen);
        EXPECT_EQ(&World::Current(), &inner);
        EXPECT_TRUE(isAsFound());
    }
    EXPECT_EQ(seen.first, seen.second);
    EXPECT_NE(seen.first, nullptr);
    EXPECT_EQ(&World::Current(), &outer);
    std::thread([&] {
        // The current world belongs to a thread: the outer one is not visible here, and asking
        // before this thread has made its own throws.
        EXPECT_THROW(World::Current(), std::logic_error);
        const World apart;
        EXPECT_EQ(&World::Current(), &apart);
        EXPECT_TRUE(isAsFound());
    }).join();
    EXPECT_EQ(&World::Current(), &outer);
    EXPECT_TRUE(isAsFound());
}

TEST_F(Lifetime, PauseStopsFramesAndTheNextDeltaIsTheWholeGap)
{
    AddProbe(Node::Create("Node"), "a");
    Step();
    Take();
    TestWorld->SetPaused(true);
    // Ten frames of one second pass without an update.
    Step(10, 1);
    TestWorld->SetPaused(false);
    Step(1, 1);
    EXPECT_THAT(Take(), ElementsAre("a pause", "a resume", "a update"));
    // The ten paused seconds plus the one after them make 11. The scaled delta is held to a third
    // of a second, so game time does not jump by the whole gap.
    EXPECT_FLOAT_EQ(Time::UnscaledDelta(), 11);
    EXPECT_FLOAT_EQ(Time::Delta(), 1.f / 3);
}

TEST_F(Lifetime, PausedWorldDrawsNothing)
{
    int drawn = 0;
    const auto present = [&drawn] { ++drawn; };
    TestWorld->Step(present);
    TestWorld->SetPaused(true);
    for (int frame = 0; frame < 5; ++frame)
        TestWorld->Step(present);
    EXPECT_EQ(drawn, 1);
    TestWorld->SetPaused(false);
    TestWorld->Step(present);
    EXPECT_EQ(drawn, 2);
}
TEST_F(Lifetime, AComponentWithoutUpdatesSparesOnlyItsOwnTypeTheList)
{
    Node& node = Node::Create("Node");
    node.Add<Quiet>(Calls);
    Step(2);
    node.Add<Quiet>(Calls);
    node.Add<Loud>(Calls);
    Step(2);
    // Three starts, as `Loud` inherits the one from `Quiet`, and then one update from `Loud` in
    // each of the last two frames. The two quiet components already on the node must not keep it
    // from being updated.
    EXPECT_THAT(Take(), ElementsAre("quiet start", "quiet start", "quiet start", "loud update", "loud update"));
}

TEST_F(Lifetime, AComponentLeavesTheUpdatesAndComesBackInItsOrder)
{
    Node& node = Node::Create("Node");
    AddProbe(node, "a", -10);
    Probe& b = AddProbe(node, "b");
    AddProbe(node, "c", 10);
    Probe& sleeper = AddProbe(node.AddChild("Child"), "sleeper", 5);
    // Asleep before its first frame. It still starts, in its place by order between b and c, and
    // only its updates are left out.
    sleeper.SetUpdating(false);
    Take();
    Step();
    EXPECT_THAT(Take(),
                ElementsAre("a start", "b start", "sleeper start", "c start", "a update", "b update", "c update"));
    b.SetUpdating(false);
    Step(2);
    EXPECT_THAT(Take(), ElementsAre("a update", "c update", "a update", "c update"));

    // Woken after its place went at a frame's end, and woken before that.
    b.SetUpdating(true);
    sleeper.SetUpdating(true);
    Step();
    // Off and on again between two frames must neither lose its place nor give it two, so it still
    // updates once, between b and c.
    sleeper.SetUpdating(false);
    sleeper.SetUpdating(true);
    Step();
    EXPECT_THAT(Take(), ElementsAre("a update", "b update", "sleeper update", "c update", "a update", "b update",
                                    "sleeper update", "c update"));
    EXPECT_TRUE(b.IsUpdating());
}

TEST_F(Lifetime, AnUpdateMayPutComponentsToSleepAndWakeThem)
{
    Node& node = Node::Create("Node");
    Probe& first = AddProbe(node, "first", -10);
    Probe& later = AddProbe(node, "later");
    Probe& asleep = AddProbe(node, "asleep", 10);
    asleep.SetUpdating(false);
    Step();
    first.TriggerHook = "update";
    first.Trigger = [&] {
        first.SetUpdating(false);
        later.SetUpdating(false);
        asleep.SetUpdating(true);
    };
    Take();

    Step(3);
    // In the first frame first puts itself and later to sleep, so later is skipped although its
    // turn had not come yet. The probe it wakes joins from the next frame on, which gives two
    // updates over three frames.
    EXPECT_THAT(Take(), ElementsAre("first update", "asleep update", "asleep update"));
}

TEST_F(Lifetime, AComponentDestroyedAsleepIsToldAndNeverUpdated)
{
    Node& node = Node::Create("Node");
    AddProbe(node, "kept");
    Probe& asleep = AddProbe(node.AddChild("Child"), "asleep");
    asleep.SetUpdating(false);
    Probe& woken = AddProbe(node.AddChild("Other"), "woken");
    woken.SetUpdating(false);
    Step();
    Take();

    asleep.GetNode().Destroy();
    woken.GetNode().Destroy();
    // Waking a component that is already destroyed must not put it back among the updates.
    woken.SetUpdating(true);
    Step(2);
    EXPECT_THAT(Take(), ElementsAre("asleep disable", "woken disable", "kept update", "asleep destroy", "woken destroy",
                                    "kept update"));
}

TEST_F(Lifetime, ASiblingHandleReadsAsAPlainHandleDoes)
{
    const std::pair<std::string, std::function<void(Component & target)>> cases[] = {
        {"target destroyed on its own", [](Component& target) { target.DestroyComponent(); }},
        {"target destroyed at once", [](Component& target) { target.DestroyComponentNow(); }},
        {"node destroyed", [](Component& target) { target.GetNode().Destroy(); }},
        {"node destroyed at once", [](Component& target) { target.GetNode().DestroyNow(); }},
        {"parent destroyed", [](Component& target) { target.GetNode().Parent()->Destroy(); }},
        {"nothing", [](Component&) {}},
    };
    for (const auto& [name, change] : cases)
    {
        SCOPED_TRACE(name);
        // Handles rather than references, because some of the rows free the node or its parent and
        // the code below has to find out which are left.
        const Ref<Node> parent = Node::Create("Parent");
        const Ref<Node> node = parent->AddChild("Node");
        LabelledQuiet& target = node->Add<LabelledQuiet>(Calls);
        SiblingWatcher::Reads reads;
        SiblingWatcher& watcher = node->Add<SiblingWatcher>(reads, target);
        change(target);
        // Comes before the frame ends, so the watcher can still be used even in the rows that
        // destroyed its own node.
        watcher.Look();
        Step();
        // Another component may take the freed one's memory; the handle must not take it for the target.
        if (node)
        {
            node->Add<Quiet>(Calls);
            // If the node is still there, so is the watcher, as only the target was destroyed.
            watcher.Look();
        }
        if (parent)
            parent->Destroy();
        Step();
        for (const auto& [sibling, plain] : reads)
            EXPECT_EQ(sibling, plain);
        // At least one read each from waking, from the call after the change and from the
        // destructor. Fewer would mean the watcher was not freed and its last read was never
        // compared.
        EXPECT_GE(reads.size(), 3U);
    }
}

TEST_F(Lifetime, ASiblingHandleReachesOnlyItsHoldersNode)
{
    SiblingWatcher::Reads reads;
    Node& node = Node::Create("Node");
    SiblingWatcher& watcher = node.Add<SiblingWatcher>(reads, node.Add<LabelledQuiet>(Calls));
    LabelledQuiet& elsewhere = Node::Create("Elsewhere").Add<LabelledQuiet>(Calls);
    // The target sits on another node, so the assignment throws and the handle keeps the target it
    // had before.
    EXPECT_THROW(watcher.Sibling = &elsewhere, std::logic_error);
    EXPECT_NE(watcher.Sibling.Get(), nullptr);
    node.Destroy();
    Step();
}

TEST_F(Lifetime, EachLifelineStaysItsObjectsOwnWhereverHandlesAreDropped)
{
    // Made, dropped on another thread and made again, lifelines must never be handed to two objects at once.
    const auto make = [](int count) {
        std::vector<Ref<Node>> handles;
        for (int i = 0; i < count; ++i)
            handles.emplace_back(Node::Create("Node"));
        return handles;
    };
    std::vector<Ref<Node>> first = make(3000);
    // Copies, so that clearing them on the other thread drops one handle to each of 1500 nodes
    // while `first` still holds another. The lifelines must not be given up by this.
    std::vector<Ref<Node>> dropped(first.begin(), first.begin() + 1500);
    std::thread([&dropped] { dropped.clear(); }).join();
    for (std::size_t i = 0; i < first.size(); i += 2)
        first[i]->Destroy();
    Step();
    const std::vector<Ref<Node>> second = make(3000);
    // Only the nodes at even places were destroyed. If a lifeline still held by an old handle had
    // gone to one of the new nodes, an even place would read as reaching something again.
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(bool(first[i]), i % 2 == 1) << i;
    for (const Ref<Node>& handle : second)
        EXPECT_TRUE(handle);
    // Destroying one of the new nodes must not empty the handles to its neighbour or to an older
    // node.
    second.front()->Destroy();
    Step();
    EXPECT_FALSE(second.front());
    EXPECT_TRUE(second[1]);
    EXPECT_TRUE(first[1]);
}

TEST_F(Lifetime, ComponentsAddedDuringAnotherHookOutgrowTheNodesRoomAndShrinkBack)
{
    // The first probe's start and children-changed hooks each add more components than the node keeps inside itself,
    // while the node is going over its components.
    Node& node = Node::Create("Node");
    Probe& first = AddProbe(node, "first");
    first.TriggerHook = "start";
    first.Trigger = [&] {
        for (const char* name : {"b", "c", "d", "e", "f"})
            AddProbe(node, name);
    };
    std::vector<Ref<Component>> added;
    struct Grower : Component
    {
        explicit Grower(std::vector<Ref<Component>>& added) : Added(added) {}
        void OnChildrenChanged() override
        {
            for (int i = 0; i < 4; ++i)
                Added.emplace_back(GetNode().Add<Loud>(Updates));
        }
        std::vector<Ref<Component>>& Added;
        // The added components write here and not into the fixture's trace, so their starts and
        // updates do not mix with those of the probes.
        Trace Updates;
    };
    node.Add<Grower>(added);
    Step();
    // The first probe, the grower and the five probes added during the start.
    EXPECT_EQ(node.Components().size(), 7U);
    node.AddChild("Child");
    // The four added by the grower come at once, with no frame in between.
    ASSERT_EQ(node.Components().size(), 11U);
    EXPECT_EQ(node.Get<Loud>(), added.front().Get());

    Take();
    Step();
    const Trace frame = Take();
    // Growing the list while it was being gone over must neither skip a probe nor update one
    // twice.
    for (const char* name : {"first", "b", "c", "d", "e", "f"})
        EXPECT_EQ(std::ranges::count(frame, std::string(name) + " update"), 1) << name;

    // Alone, the probes go at the frame's end, and the handles to those left still reach them.
    for (Component* probe : node.GetAll<Probe>())
        probe->DestroyComponent();
    Step();
    // Of eleven components the six probes went, leaving the grower and its four.
    EXPECT_EQ(node.Components().size(), 5U);
    EXPECT_EQ(node.Get<Probe>(), nullptr);
    for (const Ref<Component>& component : added)
        EXPECT_EQ(&component->GetNode(), &node);
    AddProbe(node, "late");
    EXPECT_EQ(node.Get<Probe>()->Name, "late");
    node.Destroy();
    Step();
    EXPECT_THAT(Take(), testing::Contains("late destroy"));
    for (const Ref<Component>& component : added)
        EXPECT_FALSE(component);
}

TEST_F(Lifetime, ChildrenMovedBetweenFullAndRoomyParentsKeepTheirOrderAndHandles)
{
    Node& crowded = Node::Create("Crowded");
    Node& roomy = Node::Create("Roomy");
    std::vector<Ref<Node>> children;
    for (const char* name : {"a", "b", "c", "d", "e", "f"})
        children.emplace_back(crowded.AddChild(name));
    const auto names = [](const Node& parent) {
        std::string joined;
        for (int i = 0; i < parent.ChildCount(); ++i)
        {
            // Also checks that each child's own index agrees with its place, which every move has
            // to keep up to date on both parents.
            EXPECT_EQ(parent.Child(i).SiblingIndex(), i);
            joined += parent.Child(i).Name();
        }
        return joined;
    };

    children[1]->SetParent(&roomy);
    children[4]->SetParent(&roomy);
    children[5]->SetAsFirstSibling();
    // Without b and e the crowded parent holds "acdf", and moving f to the front gives "facd".
    EXPECT_EQ(names(crowded), "facd");
    EXPECT_EQ(names(roomy), "be");
    // Each move takes a child out of the list being gone over. None may be skipped, and they must
    // arrive in the order they had.
    for (Node* child : crowded.Children())
        child->SetParent(&roomy);
    EXPECT_EQ(names(crowded), "");
    EXPECT_EQ(names(roomy), "befacd");

    crowded.AddChild("g").SetParent(&roomy);
    children[0]->Destroy();
    // The destroyed child leaves its parent's list at once, before any frame, and the others close
    // up.
    EXPECT_EQ(names(roomy), "befcdg");
    // Has no children left, so destroying it must not reach those that moved to the other parent.
    crowded.Destroy();
    roomy.DestroyChildren();
    Step();
    for (const Ref<Node>& child : children)
        EXPECT_FALSE(child);
    EXPECT_EQ(roomy.ChildCount(), 0);
}
} // namespace
