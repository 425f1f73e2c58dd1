/*
 * Captures one evidence point per operator press: a screenshot, a JSON record of the AR state and
 * a marker file, all under one id. CaptureOperatorPoint takes the state at the moment of the press
 * and starts a coroutine, which waits for the end of the frame, takes the picture and writes the
 * files. Callers follow the result through the busy flag and the success flag: success holds only
 * if it is set once busy has dropped. Wizard fields such as the step and the answer must be filled
 * in before the call.
 */
#include "Scripts/AR_Field_Test/Operator/ARPhase0TelemetryRecorder.h"
#include "Engine/Core/Crypto.h"
#include "Engine/Core/DateTime.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Frame.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/Folders.h"
#include "Platform/Host.h"
#include "Scripts/AR_Field_Test/Anchors/WorldAnchorManager.h"
#include "Scripts/AR_Field_Test/FieldTest.h"
#include "Scripts/AR_Field_Test/Placement/ARSurfacePlacementController.h"
#include "Scripts/AR_Field_Test/Session/ARNames.h"
#include "Scripts/AR_Field_Test/Session/ARSessionBehaviour.h"
#include "Scripts/AR_Field_Test/Tracking/ARTrackingController.h"

#include <filesystem>

namespace ZuviQuest::ARRaid::Phase0
{
namespace
{
constexpr std::string_view PointFolder = "AROperatorPoints";

std::string JsonText(std::string_view text)
{
    std::string out = "\"";
    // Read as unsigned so that UTF-8 bytes from 0x80 up are not negative, which would make them
    // look like control characters. They pass through unchanged.
    for (const unsigned char c : text)
    {
        if (c == '"' || c == '\\')
            out += {'\\', static_cast<char>(c)};
        else if (c < 0x20)
            out += Format("\\u{0:X4}", static_cast<int>(c));
        else
            out += static_cast<char>(c);
    }
    return out + '"';
}
} // namespace

/// The evidence record; its fields in this order are also the JSON keys.
struct ARPhase0TelemetryRecorder::OperatorPoint
{
    std::string id, utc, build, telemetryFile, mode, anchorId, cameraTracking, sessionState, surfaceStatus, scanStatus,
        captureError, wizardSession, wizardStep, operatorAnswer, testSite, targetSite, selectionMode, lastScanOutcome,
        lastScanReason, lastHitPlaneId;
    // A negative distance stands for no value; it is also used when there is no surface
    // controller.
    float lastHitDistanceMeters = -1;
    float heightAboveFieldMeters = 0;
    // The press and the picture are recorded as separate frames, which shows how far the state in
    // the record and the image may lie apart.
    std::int64_t pressedFrame = 0;
    std::int64_t screenshotFrame = 0;
    float elapsedSeconds = 0;
    bool selecting = false, candidate = false, areaConfirmed = false, presentationSuppressed = false;
    Vec3 cameraPosition, targetPosition, candidateGroundPosition;
    Quat cameraRotation{1, 0, 0, 0};

    // Builds the JSON by hand in a fixed order. A new field has to be added both to the struct and
    // here, or it will not reach the file.
    std::string ToJson() const
    {
        std::string json = "{\n";
        const auto add = [&json](std::string_view key, const std::string& value) {
            // The opening brace and line break are two characters, so anything longer means that a
            // field is already there and a comma is due.
            if (json.size() > 2)
                json += ",\n";
            json += "    \"" + std::string(key) + "\": " + value;
        };
        // Text goes through JsonText; add itself inserts the value as it is, so callers must hand
        // it finished JSON.
        const auto text = [&](std::string_view key, const std::string& value) { add(key, JsonText(value)); };
        const auto flag = [&](std::string_view key, bool value) { add(key, value ? "true" : "false"); };
        const auto vector = [&](std::string_view key, Vec3 v) {
            add(key, "{\n        \"x\": " + RoundTrip(v.x) + ",\n        \"y\": " + RoundTrip(v.y) +
                         ",\n        \"z\": " + RoundTrip(v.z) + "\n    }");
        };
        text("id", id);
        text("utc", utc);
        text("build", build);
        text("telemetryFile", telemetryFile);
        text("mode", mode);
        text("anchorId", anchorId);
        text("cameraTracking", cameraTracking);
        text("sessionState", sessionState);
        text("surfaceStatus", surfaceStatus);
        text("scanStatus", scanStatus);
        text("captureError", captureError);
        text("wizardSession", wizardSession);
        text("wizardStep", wizardStep);
        text("operatorAnswer", operatorAnswer);
        text("testSite", testSite);
        text("targetSite", targetSite);
        text("selectionMode", selectionMode);
        text("lastScanOutcome", lastScanOutcome);
        text("lastScanReason", lastScanReason);
        text("lastHitPlaneId", lastHitPlaneId);
        // Numbers are written through RoundTrip instead of a fixed number of decimals.
        add("lastHitDistanceMeters", RoundTrip(lastHitDistanceMeters));
        add("heightAboveFieldMeters", RoundTrip(heightAboveFieldMeters));
        add("pressedFrame", std::to_string(pressedFrame));
        add("screenshotFrame", std::to_string(screenshotFrame));
        add("elapsedSeconds", RoundTrip(elapsedSeconds));
        flag("selecting", selecting);
        flag("candidate", candidate);
        flag("areaConfirmed", areaConfirmed);
        flag("presentationSuppressed", presentationSuppressed);
        vector("cameraPosition", cameraPosition);
        vector("targetPosition", targetPosition);
        vector("candidateGroundPosition", candidateGroundPosition);
        add("cameraRotation", "{\n        \"x\": " + RoundTrip(cameraRotation.x) + ",\n        \"y\": " +
                                  RoundTrip(cameraRotation.y) + ",\n        \"z\": " + RoundTrip(cameraRotation.z) +
                                  ",\n        \"w\": " + RoundTrip(cameraRotation.w) + "\n    }");
        return json + "\n}";
    }
};

// The wizard writes its session summaries here too, so moving this folder moves both.
std::string ARPhase0TelemetryRecorder::OperatorPointFolder()
{
    return Folders::Data(PointFolder);
}

// Does its first part within the call: when it returns from an accepted press, the busy flag is up
// and the state has been copied. The files follow later.
void ARPhase0TelemetryRecorder::CaptureOperatorPoint()
{
    if (IsOperatorCaptureBusy || !IsActiveAndEnabled())
    {
        // An ignored press is no success: a caller that waits for it must not take the last point for this one.
        LastOperatorCaptureSucceeded = false;
        return;
    }
    // Raised before the coroutine is started, so that callers can wait on it straight away and a
    // second press is refused.
    IsOperatorCaptureBusy = true;
    // Cleared at the start and set only by FinishOperatorCapture, so a failure along the way needs
    // no extra handling to count as one.
    LastOperatorCaptureSucceeded = false;
    OperatorCaptureStatus = "Menyimpan bukti...";
    // Milliseconds and eight uuid characters keep points apart that are taken within the same
    // second. The id is also the base name of the files.
    const std::string id =
        "point-" + DateTime::UtcNow().ToString("yyyyMMdd-HHmmss-fff") + "-" + NewCompactUuid().substr(0, 8);
    // Shared ownership keeps the record alive for the coroutine after this method has returned.
    auto point = std::make_shared<OperatorPoint>(BuildOperatorPoint(id));
    RecordDiagnosticEvent(Format("operator_point_pressed,{0},id={1}", point->pressedFrame, id));
    World::Spawn(*this, RunOperatorCapture(point));
}

// Copies the state without changing it. Peers that are absent give placeholder values such as
// "none", so a point can be taken before AR is fully set up.
ARPhase0TelemetryRecorder::OperatorPoint ARPhase0TelemetryRecorder::BuildOperatorPoint(const std::string& id) const
{
    OperatorPoint point;
    point.id = id;
    point.utc = DateTime::UtcNow().ToString("o");
    const auto* host = FindService<Platform::Host>();
    point.build = host ? host->AppVersion() : "";
    point.telemetryFile = OutputFileName();
    WorldAnchorManager* manager = _anchorManager.Get();
    point.mode = manager ? manager->CurrentTestLabel : "none";
    point.anchorId = manager ? manager->ActiveAnchorTrackableId() : "none";
    point.cameraTracking = _trackingController ? TrackingStateName(_trackingController->CurrentState()) : "none";
    const Platform::ARSession* session = ARSessionBehaviour::Subsystem();
    point.sessionState = session ? SessionStateName(session->State()) : "None";
    // Looked up at each press, so a controller created later is found as well.
    const ARSurfacePlacementController* surface = FindFirst<ARSurfacePlacementController>();
    point.surfaceStatus = surface ? surface->Status() : "none";
    point.scanStatus = surface ? surface->ScanStatus() : "none";
    point.wizardSession = WizardSession;
    point.wizardStep = WizardStep;
    point.operatorAnswer = OperatorAnswer;
    point.testSite = TestSite;
    point.targetSite = TargetSite;
    // The kind of selection has meaning only while one is running; otherwise the mode is "none".
    point.selectionMode =
        surface && surface->IsSelecting() ? (surface->IsReferenceSelection() ? "reference" : "portal") : "none";
    point.lastScanOutcome = surface ? surface->LastScanOutcome() : "none";
    point.lastScanReason = surface ? surface->LastScanReason() : "none";
    point.lastHitPlaneId = surface ? surface->LastHitPlaneId() : "none";
    point.lastHitDistanceMeters = surface ? surface->LastHitDistance() : -1;
    point.heightAboveFieldMeters = HeightAboveFieldMeters;
    point.pressedFrame = Time::FrameCount();
    point.elapsedSeconds = _elapsed;
    point.selecting = surface && surface->IsSelecting();
    point.candidate = surface && surface->HasCandidate();
    point.areaConfirmed = surface && surface->AreaConfirmedClear();
    point.presentationSuppressed = manager && manager->IsPresentationSuppressed();
    // Without a main camera, position and rotation keep their defaults.
    if (const Camera* eye = MainCamera())
    {
        point.cameraPosition = eye->GetNode().Position();
        point.cameraRotation = eye->GetNode().Rotation();
    }
    point.targetPosition = manager ? manager->AuthoritativeTargetPosition() : Vec3{};
    // The candidate flag can be true only when a surface controller was found, so the pointer is
    // valid in that branch. Without a candidate the position stays at the default, and readers
    // should check the flag first.
    point.candidateGroundPosition = point.candidate ? surface->CandidateGroundPosition() : Vec3{};
    return point;
}

// The record already holds the state of the press; only the screenshot and its frame number are
// added here. Errors from capturing or writing end in the catch block.
Routine<> ARPhase0TelemetryRecorder::RunOperatorCapture(std::shared_ptr<OperatorPoint> point)
{
    co_await EndOfFrame(); // the screenshot shows the finished frame
    // The component may have gone away while waiting for the end of the frame.
    if (!IsAlive())
        co_return;
    try
    {
        const std::string folder = OperatorPointFolder();
        std::filesystem::create_directories(folder);
        // Has to be set before the JSON is written below, or the record would keep 0.
        point->screenshotFrame = Time::FrameCount();
        const Bitmap screenshot = CaptureWorld();
        // An empty picture counts as a failure, so no record is written without its image.
        if (screenshot.IsEmpty())
            throw std::runtime_error("Screenshot unavailable");
        // Turns a failed write into an exception, which skips the files after it. The marker is
        // therefore missing whenever the image or the JSON could not be written.
        const auto write = [&](std::string_view extension, std::string_view bytes) {
            const std::string path = Files::Combine(folder, point->id + std::string(extension));
            if (!Files::Write(path, bytes))
                throw std::runtime_error("Cannot write " + path);
        };
        write(".png", screenshot.EncodePng());
        write(".json", point->ToJson());
        write(".ready", point->id); // last: marks a complete set
        // Reached only after all three writes, so success is not reported for a partial set.
        FinishOperatorCapture(*point);
    }
    catch (const std::exception& failure)
    {
        OperatorCaptureStatus = "Bukti gagal disimpan; tekan lagi.";
        Log::Error("[AROperatorPoint] Capture failed: {}", failure.what());
        // The failure also goes into the telemetry with the same id, where it can be matched to
        // the earlier pressed event.
        RecordDiagnosticEvent(Format("operator_point_failed,{0},id={1},reason={2}", Time::FrameCount(), point->id,
                                     Quoted(failure.what())));
    }
    // Lowered after success and failure alike, and last, so a waiting caller finds the success
    // flag and point id already settled.
    IsOperatorCaptureBusy = false;
}

void ARPhase0TelemetryRecorder::FinishOperatorCapture(const OperatorPoint& point)
{
    LastOperatorPointId = point.id;
    LastOperatorCaptureSucceeded = true;
    // The "o" format has ten characters of date and a "T" before the time, so eight characters
    // from index 11 are hours, minutes and seconds.
    OperatorCaptureStatus = "Bukti tersimpan: " + point.utc.substr(11, 8) + " UTC";
    RecordDiagnosticEvent(Format("operator_point_ready,{0},id={1}", Time::FrameCount(), point.id));
}
} // namespace ZuviQuest::ARRaid::Phase0
