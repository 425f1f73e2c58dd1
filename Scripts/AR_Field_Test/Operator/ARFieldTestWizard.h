#pragma once

#include "Engine/Ui/Immediate/Gui.h"
#include "Scripts/Game.h"

#include <array>
#include <optional>
#include <vector>

namespace ZuviQuest::ARRaid::Phase0
{
class WorldAnchorManager;
class ARSurfacePlacementController;
class ARPhase0TelemetryRecorder;

/// The operator's checklist for an outdoor test, in Indonesian: pick what to test and from where, then walk through
/// fixed steps. Each answer captures an evidence point and is appended to a JSON session summary in the data folder's
/// "AROperatorPoints"; sessions survive restarts and chain to each other when the operator changes location. Its
/// panel is drawn inside the operator HUD.
class ARFieldTestWizard : public Component
{
public:
    static constexpr int LastStep = 10;
    static constexpr int SchemaVersion = 3;
    static constexpr float ContinuousTrackingSeconds = 300;
    static const std::array<std::string_view, LastStep + 1> Steps;

    struct Answer
    {
        std::string Step;
        std::string Code;
        std::string PointId;
        std::string Utc;
        float TrackingSeconds = 0;
    };

    struct Summary
    {
        std::string Id;
        std::string Build;
        std::string Site;
        std::string TargetSite;
        std::string Profile;
        std::string ParentSession;
        std::string EndReason;
        std::string PlacementBasis;
        int SchemaVersion = ARFieldTestWizard::SchemaVersion;
        int SavedStep = 0;
        float HeightAboveFieldMeters = 0;
        bool Completed = false;
        bool Finalized = false;
        std::vector<Answer> Answers;

        std::string ToJson() const;
    };

    bool IsOpen = false;
    int CurrentStep() const { return _step; }
    const std::optional<Summary>& Session() const { return _summary; }
    const std::string& Note() const { return _note; }
    bool IsSaving() const { return _saving; }
    float TrackingSeconds() const { return _trackingSeconds; }

    void Open();
    /// The panel, inside the HUD's scaled drawing space of `width` × `height` units.
    void Draw(float width, float height, const TextStyle& buttonStyle, const TextStyle& labelStyle);
    /// Captures an evidence point for `code`, then records the answer; `advance` moves to the next step.
    void Save(const std::string& code, bool advance);
    void ChangeLocation();
    void CreateSession(const std::string& parentId);
    bool RestoreProgress(const std::string& json);
    void PersistSummary();
    static std::string DirectoryPath();
    static int NextStepFor(std::string_view profile, int currentStep);
    static bool IsLocationReady(std::string_view profile, std::string_view viewpoint, float height);
    static bool IsSessionId(std::string_view id);

protected:
    void OnUpdate() override;
    void OnPause(bool paused) override;

private:
    void FindPeers();
    void RestoreOrCreate();
    bool IsEnabledForInput() const;
    Routine<> RunSave(std::string code, bool advance);
    void SelectProfile(std::string site, float height, std::string profile, std::string target);
    void AdvanceTracking(float seconds);

    void DrawTitle(Gui& gui) const;
    void DrawStep(Gui& gui);
    void DrawLocationStep(Gui& gui);
    void DrawNearMarkStep(Gui& gui);
    void DrawStationaryStep(Gui& gui);
    void DrawResumeStep(Gui& gui);
    void DrawPortalStep(Gui& gui, int distance);
    void DrawFinishedStep(Gui& gui);
    void DrawAnswerPair(Gui& gui, std::string_view pass, std::string_view fail);
    void DrawPortalPlacement(Gui& gui, int distance);
    void DrawReferencePlacement(Gui& gui);
    bool Button(Gui& gui, std::string_view text, bool enabled = true);
    void Text(Gui& gui, std::string_view text);

    Ref<WorldAnchorManager> _anchor;
    Ref<ARSurfacePlacementController> _surface;
    Ref<ARPhase0TelemetryRecorder> _recorder;
    std::optional<Summary> _summary;
    int _step = 0;
    bool _saving = false;
    bool _paused = false;
    bool _sawPause = false;
    bool _sawResume = false;
    bool _resumeCaptured = false;
    bool _rangePlaced = false;
    bool _skipResumeFrame = false;
    std::string _anchorBeforePause;
    std::string _note;
    std::string _selectedSite;
    float _heightAboveField = 0;
    float _trackingSeconds = 0;
    float _scroll = 0;
    TextStyle _buttonStyle;
    TextStyle _labelStyle;
};
} // namespace ZuviQuest::ARRaid::Phase0
