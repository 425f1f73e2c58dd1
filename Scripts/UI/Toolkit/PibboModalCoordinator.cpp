/*
 * Open screens are held as a map from id to close callback, and an entry in it is what makes a
 * screen count as open. Opening goes through PrepareExclusiveOpen, which closes the others before
 * it registers the new one; closing comes back through NotifyClosed, which removes the entry,
 * updates the HUD and may start the queue. The queue runs one action at a time from a routine on
 * the component. The bag and the HUD sheet keep their own state and are asked directly.
 */
#include "Scripts/UI/Toolkit/PibboModalCoordinator.h"

#include "Engine/Input/Input.h"
#include "Engine/Ui/Ui.h"
#include "Engine/Ui/UiSystem.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/UI/Hud/ExploreNearbyList.h"
#include "Scripts/UI/Hud/MapHUDView.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Scripts/UI/Hud/QuestTodoList.h"
#include "Scripts/UI/Shell/ScreenManager.h"

#include <deque>
#include <map>

namespace ZuviQuest::UI
{
namespace
{
struct Modals
{
    std::map<std::string, PibboModalCoordinator::Action, std::less<>> ActiveClosers;
    std::deque<PibboModalCoordinator::Action> PendingModalQueue;
    // True from the moment a drain is scheduled until it wakes a frame later, so that two drains
    // never wait at once.
    bool DrainingQueue = false;
    std::string ActiveId;
    bool SuppressHudVisuals = false;
};

Modals& State()
{
    return Static<Modals>();
}

void RunOrWarn(const PibboModalCoordinator::Action& action, std::string_view failure)
{
    // One failing callback must not keep the remaining screens from closing or the queue from
    // moving on.
    try
    {
        action();
    }
    catch (const std::exception& error)
    {
        Log::Warning("[ModalCoordinator] {}: {}", failure, error.what());
    }
}

Canvas* RootCanvasOf(const Component* component)
{
    return component ? Canvas::RootOf(component->GetNode()) : nullptr;
}
} // namespace

bool PibboModalCoordinator::IsAnyModalOpen()
{
    return !State().ActiveClosers.empty() || MapHudPanels::IsAnyPanelOpen();
}

std::string PibboModalCoordinator::ActiveModalId()
{
    return State().ActiveId;
}

void PibboModalCoordinator::PrepareExclusiveOpen(const std::string& modalId, Action closeCallback)
{
    // The others go first. An entry under the same id survives and gets the new callback below.
    CloseAllExcept(modalId);
    FoldAllFloatingCards();
    if (closeCallback && !modalId.empty())
    {
        State().ActiveClosers[modalId] = std::move(closeCallback);
        State().ActiveId = modalId;
    }
    SyncHudLayerSuppression();
}

void PibboModalCoordinator::NotifyClosed(std::string_view modalId)
{
    if (modalId.empty())
        return;
    Modals& state = State();
    state.ActiveClosers.erase(std::string(modalId));
    // If other entries remain, the first in id order becomes the active one, not the one opened
    // last.
    if (state.ActiveId == modalId)
        state.ActiveId = state.ActiveClosers.empty() ? "" : state.ActiveClosers.begin()->first;
    SyncHudLayerSuppression();
    StartDrainingIfIdle();
}

void PibboModalCoordinator::CloseAllExcept(const std::string& keepId)
{
    // Close callbacks report back and may open other screens, hence the snapshot.
    for (const auto snapshot = State().ActiveClosers; const auto& [id, close] : snapshot)
    {
        if (id == keepId)
            continue;
        // Removed before the call, so the entry is gone even if the callback throws; the
        // NotifyClosed that follows then has nothing left to erase.
        State().ActiveClosers.erase(id);
        RunOrWarn(close, "Close " + id);
    }
    if (AppManager* app = AppManager::Instance(); keepId != "bag" && app && app->CurrentState() == AppState::BagModal)
        app->CloseBag();
    if (auto* panels = FindFirst<MapHudPanels>(); keepId != "hud_sheet" && panels && panels->IsOpen())
        panels->CloseImmediateExternal();
    if (auto* hud = FindFirst<MapHUDView>())
        hud->CloseRadialMenu();
    if (keepId.empty())
        State().ActiveId.clear();
    SyncHudLayerSuppression();
}

void PibboModalCoordinator::EnqueueWhenIdle(Action openAction)
{
    if (!openAction)
        return;
    // While a drain is pending the action joins the queue even though nothing is open, or it would
    // overtake those that wait.
    if (!IsAnyModalOpen() && !State().DrainingQueue)
    {
        openAction();
        return;
    }
    // Draining runs on the component, so it has to exist before anything is queued.
    Bootstrap();
    State().PendingModalQueue.push_back(std::move(openAction));
}

Canvas* PibboModalCoordinator::FindOverlayCanvas()
{
    // Candidates in order of preference: the screen manager's root canvas, the HUD's, the first
    // root among the listed canvases, and last the root of the first one listed.
    if (Canvas* canvas = RootCanvasOf(FindFirst<ScreenManager>()))
        return canvas;
    if (Canvas* canvas = RootCanvasOf(FindFirst<MapHudPanels>()))
        return canvas;
    const std::vector<Ref<Canvas>>& enabled = UiSystem::Get().Canvases();
    for (const Ref<Canvas>& canvas : enabled)
        if (canvas->IsRoot())
            return canvas.Get();
    return enabled.empty() ? nullptr : &enabled.front()->Root();
}

UiImage& PibboModalCoordinator::AttachBackdropScrim(Node& root, Color scrimColor, Action onClose)
{
    if (auto* own = root.Get<UiImage>())
    {
        // The root's own image becomes invisible and lets taps through, so that only the new scrim
        // shows and reacts.
        own->SetColor(Color::Clear);
        own->IsHitTarget = false;
    }
    Button& backdrop = Ui::HitArea(root, "BackdropScrim");
    backdrop.GetNode().SetAsFirstSibling();
    if (onClose)
        backdrop.OnClick.Subscribe(&backdrop, std::move(onClose));
    UiImage& image = *backdrop.GetNode().Get<UiImage>();
    image.SetColor(scrimColor);
    return image;
}

void PibboModalCoordinator::OnUpdate()
{
    if (!Input::Get().WasPressed(Key::Escape))
        return;
    if (IsAnyModalOpen())
        CloseAllExcept();
    else
        ShowExitToWalletConfirm();
}

void PibboModalCoordinator::FoldAllFloatingCards()
{
    if (auto* nearby = FindFirst<ExploreNearbyList>())
        nearby->CollapseImmediate();
    if (auto* quests = FindFirst<QuestTodoList>())
        quests->CollapseImmediate();
}

void PibboModalCoordinator::SyncHudLayerSuppression()
{
    const bool suppress = !State().ActiveClosers.empty();
    // The new value is stored and compared in one step, and the HUD is told only when it changes.
    if (std::exchange(State().SuppressHudVisuals, suppress) == suppress)
        return;
    if (auto* panels = FindFirst<MapHudPanels>())
        panels->SetExternalModalSuppression(suppress);
}

void PibboModalCoordinator::StartDrainingIfIdle()
{
    Modals& state = State();
    if (IsAnyModalOpen() || state.PendingModalQueue.empty() || !Instance() || state.DrainingQueue)
        return;
    state.DrainingQueue = true;
    Instance()->Start(DrainPendingQueueRoutine());
}

Routine<> PibboModalCoordinator::DrainPendingQueueRoutine()
{
    // Closing one screen to open another leaves a short idle moment. After this frame the new
    // screen has registered, and the queue stays put.
    co_await NextFrame();
    Modals& state = State();
    // Cleared before the action runs, since StartDrainingIfIdle below refuses to schedule the next
    // drain while it is set.
    state.DrainingQueue = false;
    if (!IsAnyModalOpen() && !state.PendingModalQueue.empty())
    {
        const Action open = std::move(state.PendingModalQueue.front());
        // Taken off the queue before it runs, so an action that throws is not tried again.
        state.PendingModalQueue.pop_front();
        RunOrWarn(open, "Queued modal open failed");
    }
    // Goes on only if the action left nothing open; otherwise the next NotifyClosed resumes the
    // queue.
    StartDrainingIfIdle();
}
} // namespace ZuviQuest::UI
