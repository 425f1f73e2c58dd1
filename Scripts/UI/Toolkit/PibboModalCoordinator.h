#pragma once

#include "Scripts/Game.h"

namespace Engine
{
class Canvas;
class UiImage;
} // namespace Engine

namespace ZuviQuest::UI
{
/// Keeps at most one registered screen open, and owns the back key: it closes whatever is open, or else offers to
/// leave the app. Only the key and the queue need the component. A screen usually gets all this from Modal<T>.
class PibboModalCoordinator final : public Singleton<PibboModalCoordinator>
{
public:
    using Action = std::function<void()>;

    static void Bootstrap() { Ensure(); }

    /// A registered screen or the HUD's bottom sheet is open. A screen that is animating out is not.
    static bool IsAnyModalOpen();
    /// Empty when there is none.
    static std::string ActiveModalId();

    /// Closes everything else and registers a screen that is about to build itself. `closeCallback` must close it and
    /// lead to NotifyClosed. Without an id or a callback nothing is registered.
    static void PrepareExclusiveOpen(const std::string& modalId, Action closeCallback);
    /// For a screen that has begun to close or was destroyed.
    static void NotifyClosed(std::string_view modalId);
    /// Also closes the bag, the HUD sheet and the radial menu.
    static void CloseAllExcept(const std::string& keepId = {});
    /// Runs the action now if nothing is open, else a frame after everything has closed and those before it have run.
    static void EnqueueWhenIdle(Action openAction);

    /// The root canvas on which screens are built, or null.
    static Canvas* FindOverlayCanvas();
    /// Adds "BackdropScrim" as the root's first child; a tap on it calls `onClose`, which may be empty.
    static UiImage& AttachBackdropScrim(Node& root, Color scrimColor, Action onClose);

    static void ShowExitToWalletConfirm();

private:
    void OnUpdate() override;

    static void FoldAllFloatingCards();
    static void SyncHudLayerSuppression();
    static void StartDrainingIfIdle();
    static Routine<> DrainPendingQueueRoutine();
    static void CloseExitConfirm();
};
} // namespace ZuviQuest::UI
