#include "Engine/Input/Input.h"
#include "Engine/Render/DrawStats.h"
#include "Engine/Render/Frame.h"
#include "Engine/Render/Screen.h"
#include "Engine/Ui/UiSystem.h"
#include "Scripts/UI/Toolkit/Toolkit.h"
#include "Tools/Bench/Bench.h"

#include <imgui.h>

#include <cstdlib>
#include <functional>
#include <optional>

namespace Bench
{
using namespace ZuviQuest;

namespace
{
constexpr int WidgetsPerCard = 9;
constexpr int FrameWidgets = 6; // The scrim, the sheet, the header's title and subtitle, the list and its content.
constexpr int Repeats = 101;

/// For profiling: BENCH_UI_CASE names the one rebuild or change case to run (say "ui_rebuild_2400"), and
/// BENCH_UI_REPEATS how often. Unset, every case runs as measured.
const char* OnlyCase()
{
    return std::getenv("BENCH_UI_CASE");
}

bool IsCaseRun(std::string_view key)
{
    return !OnlyCase() || key == OnlyCase();
}

int RepeatsOf(std::string_view key)
{
    const char* repeats = std::getenv("BENCH_UI_REPEATS");
    return repeats && OnlyCase() && key == OnlyCase() ? std::max(1, std::atoi(repeats)) : Repeats;
}

constexpr int CardsFor(int widgets)
{
    return (widgets - FrameWidgets) / WidgetsPerCard;
}

/// What a card's "Track" button does when tapped: it is given the card's index.
using TrackTap = std::function<void(int)>;

/// One card of the list; `done` marks the one that a tap has just changed.
void BuildCard(Node& list, int index, bool done, const TrackTap& onTrack)
{
    Node& card = Card(list, "Order");
    Node& top = Ui::Row(card, "Top", {.spacing = 24});
    Ui::Icon(top, "Icon", PibboAssets::LoadSprite(index % 2 ? "PibboGo/Icon_Bag" : "PibboGo/Icon_Map"),
             {.width = 96, .height = 96});
    Ui::Label(top, "Title", fmt::format("Order number {}", index), HeadingStyle(44), {.flexibleWidth = 1});
    Pill(top, "Status", done ? "DONE" : "LIVE", done ? MintAccent : SunnyGold);
    Ui::Label(card, "Body", "Your courier has picked the parcel up and is on the way to the harbour.", BodyStyle());
    TextField(card, "Note", {.placeholder = "Add a note..."});
    Node& actions = ButtonRow(card, "Actions");
    Button& track = PlushButton(actions, "Track", "Track", MintAccent);
    if (onTrack)
        OnClick(track, [&onTrack, index] { onTrack(index); });
    PlushButton(actions, "Chat", "Chat", SkyPrimary, {.textColor = Color::White});
    PlushButton(actions, "Cancel", "Cancel", SoftRowBg);
}

/// The whole screen, as a handler rebuilds it after a tap changed card `changed`; it hands back the list.
ScrollView& BuildScreen(Node& root, int cards, int changed, const TrackTap& onTrack = {})
{
    root.DestroyChildren();
    PibboModalCoordinator::AttachBackdropScrim(root, NavyGlass, nullptr);
    Node& sheet = ModalCard(root, "Sheet", Ui::Span({0.04f, 0.06f}, {0.96f, 0.94f}));
    CardHeader(sheet, "Orders", nullptr, {.subtitle = "Rides • Parcels"});
    ScrollView& scroll = Ui::Scroll(sheet, "List", {.spacing = 24, .padding = 8}, Ui::Fill({24, 24, HeaderHeight, 24}));
    for (int i = 0; i < cards; ++i)
        BuildCard(scroll.Content(), i, i == changed, onTrack);
    return scroll;
}

/// The same screen as an immediate-mode toolkit's frame: the same widgets with the same texts, laid out and turned
/// into vertices on the CPU, with nothing drawn.
class ImGuiScreen
{
public:
    ImGuiScreen()
    {
        _context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = {float(Screen::DefaultWidth), float(Screen::DefaultWidth) * 20 / 9};
        io.DeltaTime = 1.0f / 60;
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        io.Fonts->SetTexID(ImTextureID(intptr_t(1)));
    }
    ImGuiScreen(const ImGuiScreen&) = delete;
    ImGuiScreen& operator=(const ImGuiScreen&) = delete;
    ~ImGuiScreen() { ImGui::DestroyContext(_context); }

    /// One whole frame, scrolled so many pixels further than the last, with card `changed` marked done.
    void Frame(int cards, int changed, float scroll = 0)
    {
        ImGui::NewFrame();
        const ImVec2 display = ImGui::GetIO().DisplaySize;
        ImGui::GetBackgroundDrawList()->AddRectFilled({0, 0}, display, IM_COL32(20, 30, 60, 160));
        ImGui::SetNextWindowPos({display.x * 0.04f, display.y * 0.06f});
        ImGui::SetNextWindowSize({display.x * 0.92f, display.y * 0.88f});
        ImGui::Begin("Orders", nullptr, ImGuiWindowFlags_NoCollapse);
        ImGui::TextDisabled("Rides • Parcels");
        ImGui::BeginChild("List");
        if (scroll != 0)
            ImGui::SetScrollY(ImGui::GetScrollY() + scroll);
        for (int i = 0; i < cards; ++i)
            Card(i, i == changed);
        ImGui::EndChild();
        ImGui::End();
        ImGui::Render();
    }

private:
    void Card(int index, bool done)
    {
        ImGui::PushID(index);
        ImGui::BeginChild("Order", {0, 320}, true);
        ImGui::Image(ImTextureID(intptr_t(2 + index % 2)), {96, 96});
        ImGui::SameLine();
        ImGui::Text("Order number %d", index);
        ImGui::SameLine();
        ImGui::SmallButton(done ? "DONE" : "LIVE");
        ImGui::TextWrapped("Your courier has picked the parcel up and is on the way to the harbour.");
        ImGui::InputTextWithHint("##Note", "Add a note...", _note, sizeof _note);
        ImGui::Button("Track");
        ImGui::SameLine();
        ImGui::Button("Chat");
        ImGui::SameLine();
        ImGui::Button("Cancel");
        ImGui::EndChild();
        ImGui::PopID();
    }

    ImGuiContext* _context;
    char _note[64] = {};
};

/// Reports the medians of both sides and the median of their ratios, pair by pair.
void ReportByTurns(Run& run, std::string_view key, const Turns& turns)
{
    run.Report(fmt::format("{}_ms", key), turns.OursMedian());
    run.Report(fmt::format("{}_imgui_ms", key), turns.PeerMedian());
    run.Report(fmt::format("{}_over_imgui", key), turns.RatioMedian());
}
} // namespace

void MeasureUi(Run& run)
{
    World world;
    Node& root = Ui::RootCanvas("Canvas");
    ImGuiScreen peer;
    // The draw list is made inside the frame, before the frame's end frees what was destroyed, as the app's window
    // draws: a rebuilt screen is drawn while the old one's memory is still held.
    const auto frame = [&] { world.Step([] { UiSystem::Get().DrawList(); }); };
    const auto rebuild = [&](std::string_view key, int widgets) {
        if (!IsCaseRun(key))
            return;
        const int cards = CardsFor(widgets);
        // Each rebuild follows a tap that changed one card, the next one each time, so that neither side is timed
        // on a screen that did not change at all.
        int ourTaps = 0;
        int peerTaps = 0;
        ReportByTurns(run, key,
                      MillisecondsByTurns(
                          RepeatsOf(key),
                          [&] {
                              BuildScreen(root, cards, ourTaps++ % cards);
                              frame();
                              // The old screen's blocks, freed at the frame's end, are merged in our time, not in
                              // the peer's.
                              MergeFreedBlocks();
                          },
                          [&] { peer.Frame(cards, peerTaps++ % cards); }));
    };
    // One label's text changed on a screen that is otherwise as it was, as a setter in a handler leaves it.
    const auto change = [&](std::string_view key, int widgets) {
        if (!IsCaseRun(key))
            return;
        const int cards = CardsFor(widgets);
        BuildScreen(root, cards, -1);
        frame();
        std::vector<UiLabel*> pills;
        for (UiLabel* label : FindAll<UiLabel>())
            if (label->Text() == "LIVE")
                pills.push_back(label);
        int ourTaps = 0;
        int peerTaps = 0;
        ReportByTurns(run, key,
                      MillisecondsByTurns(
                          RepeatsOf(key),
                          [&] {
                              UiLabel& pill = *pills[ourTaps++ % pills.size()];
                              pill.SetText(pill.Text() == "LIVE" ? "DONE" : "LIVE");
                              frame();
                          },
                          [&] { peer.Frame(cards, peerTaps++ % cards); }));
    };
    // The same rebuild from inside the click of a card's own button, as a player's tap makes it: the list scrolled to
    // the next card, a press and a release of the pointer through the engine's pointer path as the window delivers
    // them, and the release's frame timed, in whose click the handler rebuilds the screen with that card changed and
    // keeps the list where it was.
    const auto tapRebuild = [&](std::string_view key, int widgets) {
        if (!IsCaseRun(key))
            return;
        const int cards = CardsFor(widgets);
        Ref<ScrollView> list;
        TrackTap onTrack = [&](int index) {
            const float offset = list->Offset();
            list = BuildScreen(root, cards, index, onTrack);
            list->SetOffset(offset);
        };
        list = BuildScreen(root, cards, -1, onTrack);
        frame();
        int ourTaps = 0;
        int peerTaps = 0;
        const auto push = [](Vec2 point, bool isDown) {
            Input::Get().Push(MouseButtonChanged{MouseButton::Left, isDown, point});
        };
        const std::optional<Turns> turns = TimeByTurns(
            RepeatsOf(key),
            [&] {
                const int card = ourTaps++ % cards;
                UiRect& button = Ui::RectOf(list->Content().Child(card).FindChild("Actions")->Child(0));
                list->SetOffset(list->Offset() + list->Viewport().ScreenBox().Center().y -
                                button.ScreenBox().Center().y);
                frame();
                const Vec2 point = button.ScreenBox().Center();
                push(point, true);
                frame();
                push(point, false);
                return std::optional(Milliseconds([&] {
                    frame();
                    MergeFreedBlocks();
                }));
            },
            [&] { return std::optional(Milliseconds([&] { peer.Frame(cards, peerTaps++ % cards); })); });
        ReportByTurns(run, key, *turns);
        // No button of the screen that follows calls what this case leaves behind.
        BuildScreen(root, cards, -1);
        frame();
    };
    change("ui_change_2400", 2400);
    change("ui_change", 150);
    tapRebuild("ui_tap_rebuild_2400", 2400);
    tapRebuild("ui_tap_rebuild", 150);
    rebuild("ui_rebuild_2400", 2400);
    rebuild("ui_rebuild", 150);
    if (OnlyCase())
        return;
    run.Report("ui_idle_ms", MedianMilliseconds(Repeats, frame));
    ReportByTurns(run, "ui_scroll",
                  MillisecondsByTurns(
                      Repeats,
                      [&] {
                          ScrollView& list = *FindFirst<ScrollView>();
                          list.SetOffset(list.Offset() + 1);
                          frame();
                      },
                      [&] { peer.Frame(CardsFor(150), -1, 1); }));
    CaptureWorld(Screen::DefaultWidth / 2);
    run.Report("ui_draw_calls", DrawStats::Current().DrawCalls);
}
} // namespace Bench
