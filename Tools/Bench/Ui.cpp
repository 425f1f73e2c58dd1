#include "Engine/Render/DrawStats.h"
#include "Engine/Render/Frame.h"
#include "Engine/Render/Screen.h"
#include "Engine/Ui/UiSystem.h"
#include "Scripts/UI/Toolkit/Toolkit.h"
#include "Tools/Bench/Bench.h"

namespace Bench
{
using namespace ZuviQuest;

namespace
{
constexpr int Cards = 16; // Of nine widgets each; with the frame, 150.
constexpr int Repeats = 101;

void BuildCard(Node& list, int index)
{
    Node& card = Card(list, "Order");
    Node& top = Ui::Row(card, "Top", {.spacing = 24});
    Ui::Icon(top, "Icon", PibboAssets::LoadSprite(index % 2 ? "PibboGo/Icon_Bag" : "PibboGo/Icon_Map"),
             {.width = 96, .height = 96});
    Ui::Label(top, "Title", fmt::format("Order number {}", index), HeadingStyle(44), {.flexibleWidth = 1});
    Pill(top, "Status", "LIVE", SunnyGold);
    Ui::Label(card, "Body", "Your courier has picked the parcel up and is on the way to the harbour.", BodyStyle());
    TextField(card, "Note", {.placeholder = "Add a note..."});
    Node& actions = ButtonRow(card, "Actions");
    PlushButton(actions, "Track", "Track", MintAccent);
    PlushButton(actions, "Chat", "Chat", SkyPrimary, {.textColor = Color::White});
    PlushButton(actions, "Cancel", "Cancel", SoftRowBg);
}

void BuildScreen(Node& root)
{
    root.DestroyChildren();
    PibboModalCoordinator::AttachBackdropScrim(root, NavyGlass, nullptr);
    Node& sheet = ModalCard(root, "Sheet", Ui::Span({0.04f, 0.06f}, {0.96f, 0.94f}));
    CardHeader(sheet, "Orders", nullptr, {.subtitle = "Rides • Parcels"});
    Node& list =
        Ui::Scroll(sheet, "List", {.spacing = 24, .padding = 8}, Ui::Fill({24, 24, HeaderHeight, 24})).Content();
    for (int i = 0; i < Cards; ++i)
        BuildCard(list, i);
}
} // namespace

void MeasureUi(Run& run)
{
    World world;
    Node& root = Ui::RootCanvas("Canvas");
    const auto frame = [&] {
        world.Step();
        UiSystem::Get().DrawList();
    };
    run.Report("ui_rebuild_ms", MedianMilliseconds(Repeats, [&] {
                   BuildScreen(root);
                   frame();
               }));
    run.Report("ui_idle_ms", MedianMilliseconds(Repeats, frame));
    run.Report("ui_scroll_ms", MedianMilliseconds(Repeats, [&] {
                   ScrollView& list = *FindFirst<ScrollView>();
                   list.SetOffset(list.Offset() + 1);
                   frame();
               }));
    CaptureWorld(Screen::DefaultWidth / 2);
    run.Report("ui_draw_calls", DrawStats::Current().DrawCalls);
}
} // namespace Bench
