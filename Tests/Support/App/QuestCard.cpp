/*
 * Attaches the quest card to the HUD panels of the running scene, or to panels made here, and runs
 * two frames with it shown.
 */
#include "Tests/Support/App/QuestCard.h"

#include "Engine/Ui/Ui.h"
#include "Scripts/Core/PibboCareSystem.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Scripts/UI/Toolkit/Theme.h"
#include "Tests/Support/App/AppHarness.h"

namespace Testing
{
namespace
{
constexpr int HudSortingOrder = 5;
constexpr float ObjectiveSize = 24;
} // namespace

QuestTodoList& ShowQuestCard(bool withCareEconomy)
{
    // Removed at once, so that it is gone before the card is initialised below.
    if (PibboCareSystem* care = PibboCareSystem::Instance(); care && !withCareEconomy)
        care->GetNode().DestroyNow();
    MapHudPanels* panels = FindFirst<MapHudPanels>();
    // Panels that lack the layout root or the objective label are passed over for a new set, not
    // completed.
    if (!panels || !panels->LayoutRoot || !panels->ObjectiveDetail)
    {
        Node& canvas = Ui::RootCanvas("QuestHud", HudSortingOrder);
        panels = &canvas.Add<MapHudPanels>();
        panels->LayoutRoot = canvas;
        panels->ObjectiveDetail = Ui::Label(canvas, "ObjectiveDetail", "", BodyStyle(ObjectiveSize), Ui::TopBand(40));
        panels->ObjectiveDetail->GetNode().SetActive(false);
    }
    // A repeated call reuses the card and initialises it again.
    QuestTodoList& card = panels->GetNode().GetOrAdd<QuestTodoList>();
    card.Init(*panels);
    card.SetSuppressed(false);
    AppHarness::Current().Step(2);
    return card;
}
} // namespace Testing
