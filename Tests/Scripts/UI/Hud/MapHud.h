/*
 * Gives HUD tests a launched app on the map, plus shortcuts to the panels and rectangles they
 * measure.
 */
#pragma once

#include "Engine/Ui/Ui.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/SignIn.h"

namespace Testing
{
/// A guest on the map, with the HUD up.
class MapHud : public Journey
{
protected:
    void SetUp() override
    {
        Launch();
        EnterMap();
        // Drops the requests made while starting up, so a test can count just its own.
        Server().ForgetRequests();
    }

    // Looked up afresh on each call, and the node has to exist by then.
    static MapHudPanels& Panels() { return *FindFirst<MapHudPanels>(); }
    static UiRect& RectNamed(std::string_view name) { return UiRect::Of(*FindNode(name)); }
    static UiRect& Capsule() { return RectNamed("ToastCapsule"); }
    static UiRect& Sheet() { return RectNamed("SheetFrame"); }
    static float RootHeight() { return UiRect::Of(*Panels().LayoutRoot).Height(); }
};
} // namespace Testing
