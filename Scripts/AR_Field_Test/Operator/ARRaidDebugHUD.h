#pragma once

#include "Engine/Ui/Immediate/Gui.h"
#include "Scripts/Game.h"

namespace ZuviQuest::ARRaid::Phase0
{
class WorldAnchorManager;
class ARTrackingController;
class ARSurfacePlacementController;
class ARPhase0TelemetryRecorder;
class ARFieldTestWizard;

/// The operator's control panel of the field test over the camera view: title, status, measurements on demand,
/// warnings, and the buttons that start every test, move the monster, capture evidence and open the wizard, whose
/// panel it hosts. It lays out in units of screen width / 480 (never below 1) inside the safe area. A compact mode
/// keeps the view free while a test runs; its hit areas tell the blaster which touches belong to the panel.
class ARRaidDebugHUD : public Component, public GuiHandler
{
public:
    static constexpr float UnitPixels = 480;

    /// The detail panel is shown; the blaster does not fire meanwhile.
    bool AreControlsExpanded() const { return _showDetails; }
    /// Whether a touch at that screen pixel (y up) belongs to the panel.
    bool IsPointerOverControls(Vec2 pixel) const;
    bool IsCompact() const;
    float Fps() const { return _fps; }

    /// The panel's scale: screen width / 480, at least 1.
    static float PanelScale(float screenWidth);
    static Rect DetailRect(float width);
    static Rect CaptureRect(bool compact, float width, float height);
    static Rect GuideRect(bool compact, float width, float height);
    static Rect ControlsRect(float height);
    static float OperatorControlRowY(float height, bool compact);
    /// A screen pixel (y up) in panel units (y down from the safe area's top).
    static Vec2 ScreenPointToGui(Vec2 pixel, const Rect& safeArea, float scale);
    static bool IsCompactControlPoint(Vec2 point, float width, float height);

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnGui(Gui& gui) override;
    int GuiOrder() const override { return 10; }

private:
    void FindPeers();
    void DrawPanel(Gui& gui, float width, float height);
    std::string StatusLine() const;
    void DrawMonsterLine(Gui& gui, bool compact, float width) const;
    void DrawDetails(Gui& gui, float width) const;
    void DrawWarning(Gui& gui, float width) const;
    void DrawEvidenceRow(Gui& gui, bool compact, float width, float height);
    void DrawControlPanel(Gui& gui, float width, float height);
    void DrawSelectionControls(Gui& gui, float width, float top);
    void DrawMovementControls(Gui& gui, float width, float top);
    void DrawRunningTestControls(Gui& gui, float width, float top);
    void DrawStartControls(Gui& gui, float width, float top);
    /// Panel units; first in black, grown by 2, then in `colour`.
    static void DrawReticle(Gui& gui, Vec2 centre, float half, Color colour);

    Ref<WorldAnchorManager> _anchor;
    Ref<ARTrackingController> _tracking;
    Ref<ARSurfacePlacementController> _surface;
    Ref<ARPhase0TelemetryRecorder> _recorder;
    Ref<ARFieldTestWizard> _wizard;
    bool _showDetails = false;
    int _frames = 0;
    float _seconds = 0;
    float _fps = 0;
    TextStyle _labelStyle{.size = 13, .align = Align::TopLeft, .wrap = true};
    TextStyle _titleStyle{.size = 16, .align = Align::TopLeft, .bold = true, .wrap = true};
    TextStyle _buttonStyle{.size = 14, .wrap = true};
};
} // namespace ZuviQuest::ARRaid::Phase0
