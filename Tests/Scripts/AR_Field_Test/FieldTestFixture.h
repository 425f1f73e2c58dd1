#pragma once

#include "Platform/Desktop/SimulatedARWorld.h"
#include "Scripts/AR_Field_Test/Anchors/WorldAnchorManager.h"
#include "Scripts/AR_Field_Test/FieldTest.h"
#include "Scripts/AR_Field_Test/Placement/ARSurfacePlacementController.h"
#include "Scripts/AR_Field_Test/Safety/SafetyBoundaryWatcher.h"
#include "Scripts/AR_Field_Test/Session/ARAnchor.h"
#include "Scripts/AR_Field_Test/Tracking/ARTrackingController.h"
#include "Scripts/AR_Field_Test/Tracking/CalibrationController.h"
#include "Tests/Support/App/Journey.h"

namespace Testing
{
using namespace ZuviQuest::ARRaid::Phase0;

/// The field-test scene over the simulated AR world, with every event line kept.
struct FieldTest : Journey
{
    FieldTest()
    {
        Options.Scene = "ar-field-test";
        FrameSeconds = 1.0 / 60;
    }

    void SetUp() override
    {
        Journey::SetUp();
        Anchors().DiagnosticEvent.Subscribe(this, [this](const std::string& line) { Lines.push_back(line); });
    }

    static Platform::SimulatedARWorld& Sim() { return *FindService<Platform::SimulatedARWorld>(); }
    static WorldAnchorManager& Anchors() { return *FindFirst<WorldAnchorManager>(); }
    static ARTrackingController& Tracking() { return *FindFirst<ARTrackingController>(); }
    static CalibrationController& Calibration() { return *FindFirst<CalibrationController>(); }
    static ARSurfacePlacementController& Surface() { return *FindFirst<ARSurfacePlacementController>(); }
    static SafetyBoundaryWatcher& Safety() { return *FindFirst<SafetyBoundaryWatcher>(); }

    void Calibrate()
    {
        ASSERT_TRUE(RunUntil([] { return Anchors().CanPlace(); }, 5));
    }

    /// Calibrates and runs a placement to its ready label.
    void PlaceReady(const std::function<void()>& start)
    {
        Calibrate();
        start();
        ASSERT_TRUE(RunUntil([] { return !Anchors().IsPlacementBusy(); }, 20));
    }

    /// The lines that begin with `name` and a comma.
    std::vector<std::string> LinesOf(std::string_view name) const
    {
        std::vector<std::string> found;
        for (const auto& line : Lines)
            if (line.starts_with(std::string(name) + ","))
                found.push_back(line);
        return found;
    }

    Platform::TrackableId ActiveAnchorId() const
    {
        const Node* node = Anchors().ActiveAnchorTransform();
        return node ? node->Get<ARAnchor>()->TrackableId() : Platform::TrackableId{};
    }

    std::vector<std::string> Lines;
};

/// The same scene without the animated monster, so that the visual previews use the built-in portal and monster.
struct BuiltInFieldTest : FieldTest
{
    BuiltInFieldTest() { Options.Scene = "ar-field-test-builtin"; }
};
} // namespace Testing
