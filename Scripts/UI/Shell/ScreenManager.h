#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::Core
{
enum class AppState;
}

namespace ZuviQuest::UI
{
class BagModalView;
class CharacterCreationView;
class LoadingScreenView;
class LoginView;
class MapHUDView;

/// Shows the views that belong to the app's state, and covers the way to the map with the loading overlay.
class ScreenManager final : public Component
{
public:
    /// Any of them may be missing.
    struct Views
    {
        Ref<LoginView> Login;
        Ref<CharacterCreationView> CharacterCreation;
        Ref<MapHUDView> MapHud;
        Ref<BagModalView> Bag;
        Ref<LoadingScreenView> Loading;
        Ref<Node> WorldGpsMap;
    };

    explicit ScreenManager(Views views = {}) : _views(std::move(views)) {}

private:
    void OnStart() override;

    void HandleStateChanged(AppState state);
    void ApplyStateImmediate(AppState state);
    Routine<> TransitionToMainMap();

    Views _views;
    AppState _previousState{};
    RoutineHandle _transition;
};
} // namespace ZuviQuest::UI
