#pragma once

#include "Engine/Ui/Immediate/Gui.h"
#include "Scripts/Game.h"

namespace ZuviQuest::ARRaid::Phase0
{
class ARTrackingController;
class WorldAnchorManager;

/// Demands an uninterrupted stretch of session tracking before the field test may place anything, then sets
/// `Tracking`; draws the unsupported, calibrating and tracking-lost notices.
class CalibrationController : public Component, public GuiHandler
{
public:
    float MinimumCalibrationDuration = 2.5f; ///< seconds

    CalibrationController(ARTrackingController* trackingController = nullptr,
                          WorldAnchorManager* anchorManager = nullptr);

    bool IsCalibrating() const { return _isCalibrating; }
    float CalibrationProgress() const;
    void StartCalibration();

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnGui(Gui& gui) override;
    void DrawUnsupported(Gui& gui) const;
    void DrawCalibrating(Gui& gui) const;
    static void DrawTrackingLost(Gui& gui);

    Ref<ARTrackingController> _trackingController;
    Ref<WorldAnchorManager> _anchorManager;
    float _timer = 0;
    bool _isCalibrating = false;
};
} // namespace ZuviQuest::ARRaid::Phase0
