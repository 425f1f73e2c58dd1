/*
 * Runs the operator's test session: its step, tracking timer, saved answers and files on disk.
 * Open restores the last session or creates one; after that Save starts a coroutine that has the
 * recorder capture evidence, waits for it, appends the answer, advances the step and writes the
 * summary. OnUpdate and OnPause feed the timer and the resume check, which the panel uses to
 * unlock answers. The _saving flag covers the whole coroutine, and input, timer and location
 * changes all hold while it is set.
 */
#include "Scripts/AR_Field_Test/Operator/ARFieldTestWizard.h"

#include "Engine/Core/Crypto.h"
#include "Engine/Core/DateTime.h"
#include "Engine/Core/Json.h"
#include "Engine/Storage/Files.h"
#include "Platform/Host.h"
#include "Scripts/AR_Field_Test/Anchors/WorldAnchorManager.h"
#include "Scripts/AR_Field_Test/FieldTest.h"
#include "Scripts/AR_Field_Test/Operator/ARPhase0TelemetryRecorder.h"
#include "Scripts/AR_Field_Test/Placement/ARSurfacePlacementController.h"

#include <algorithm>
#include <filesystem>
#include <regex>

namespace ZuviQuest::ARRaid::Phase0
{
namespace
{
// Holds a copy of the current session's JSON, so that a restart can find it without searching.
constexpr std::string_view ActiveFile = "wizard-active.json";
constexpr int FieldPortalFirstStep = 6;
constexpr int NearReferenceLastStep = 5;
constexpr float MinimumBalconyMeters = 1;
constexpr float MaximumBalconyMeters = 20;

// These keys are read back by RestoreProgress and must change together with it. The answer's code
// is stored under "answer".
Json AnswerJson(const ARFieldTestWizard::Answer& answer)
{
    return {{"step", answer.Step},
            {"answer", answer.Code},
            {"pointId", answer.PointId},
            {"utc", answer.Utc},
            {"trackingSeconds", answer.TrackingSeconds}};
}

// Gives -1 for a name that is not in Steps, for example one from an older list.
int StepIndex(std::string_view name)
{
    const auto& steps = ARFieldTestWizard::Steps;
    const auto found = std::find(steps.begin(), steps.end(), name);
    return found == steps.end() ? -1 : static_cast<int>(found - steps.begin());
}
} // namespace

// The names are data as well as labels. They are saved with each answer, and older summaries are
// resumed by looking them up, so a renamed step is no longer recognised there.
const std::array<std::string_view, ARFieldTestWizard::LastStep + 1> ARFieldTestWizard::Steps = {"Lokasi",
                                                                                                "Pasang bola dekat",
                                                                                                "Diam 5 menit",
                                                                                                "Putar kanan/kiri",
                                                                                                "Geser dan kembali",
                                                                                                "Minimize dan buka",
                                                                                                "Portal 10 m",
                                                                                                "Portal 20 m",
                                                                                                "Portal 30 m",
                                                                                                "Arah dan keselamatan",
                                                                                                "Selesai"};

std::string ARFieldTestWizard::Summary::ToJson() const
{
    Json answers = Json::Array();
    for (const Answer& answer : Answers)
        answers.Add(AnswerJson(answer));
    const Json json{{"id", Id},
                    {"build", Build},
                    {"site", Site},
                    {"targetSite", TargetSite},
                    {"profile", Profile},
                    {"parentSession", ParentSession},
                    {"endReason", EndReason},
                    {"placementBasis", PlacementBasis},
                    {"schemaVersion", SchemaVersion},
                    {"savedStep", SavedStep},
                    {"heightAboveFieldMeters", HeightAboveFieldMeters},
                    {"completed", Completed},
                    {"finalized", Finalized},
                    {"answers", answers}};
    return json.DumpIndented(4);
}

// Summaries share the recorder's evidence folder, next to the point files that their answers refer
// to.
std::string ARFieldTestWizard::DirectoryPath()
{
    return ARPhase0TelemetryRecorder::OperatorPointFolder();
}

// Accepts "wizard-", eight digits, six digits and eight lower-case hex digits, joined by hyphens.
// CreateSession must build ids in this shape, or its sessions could not be restored. Since the id
// becomes a file name, separators and dots are ruled out.
bool ARFieldTestWizard::IsSessionId(std::string_view id)
{
    // Static, so the pattern is compiled once rather than for each file tried.
    static const std::regex pattern("^wizard-\\d{8}-\\d{6}-[a-f0-9]{8}$");
    return std::regex_match(id.begin(), id.end(), pattern);
}

// The profiles use separate ranges of one step list: field goes 0, 6, 7, 8, 9, 10 and balcony goes
// 0 to 5, then 10. Other moves add one and stop at 10.
int ARFieldTestWizard::NextStepFor(std::string_view profile, int currentStep)
{
    if (currentStep == 0 && profile == "field_portal")
        return FieldPortalFirstStep;
    if (currentStep == NearReferenceLastStep && profile == "near_reference")
        return LastStep;
    return std::min(currentStep + 1, LastStep);
}

// Ground means height 0 exactly, and balcony means 1 to 20 m inclusive. So balcony at 5 passes,
// while balcony at 0.5 or ground at 5 does not. An unknown profile or viewpoint, or a height that
// is not finite, is refused.
bool ARFieldTestWizard::IsLocationReady(std::string_view profile, std::string_view viewpoint, float height)
{
    if ((profile != "near_reference" && profile != "field_portal") || !std::isfinite(height))
        return false;
    return (viewpoint == "ground" && height == 0) ||
           (viewpoint == "balcony" && height >= MinimumBalconyMeters && height <= MaximumBalconyMeters);
}

void ARFieldTestWizard::FindPeers()
{
    FindIfMissing(_anchor);
    FindIfMissing(_surface);
    FindIfMissing(_recorder);
}

void ARFieldTestWizard::Open()
{
    FindPeers();
    IsOpen = true;
    // Opening the panel again keeps the session in memory, with its step and timer.
    if (!_summary)
        RestoreOrCreate();
}

void ARFieldTestWizard::RestoreOrCreate()
{
    try
    {
        const std::string folder = DirectoryPath();
        // The active file comes first. If it is absent or cannot be restored, the search goes on
        // to the individual session files.
        if (const auto active = Files::Read(Files::Combine(folder, ActiveFile)); active && RestoreProgress(*active))
            return;
        if (std::filesystem::is_directory(folder))
        {
            std::vector<std::filesystem::directory_entry> files;
            for (const auto& entry : std::filesystem::directory_iterator(folder))
            {
                const std::string name = entry.path().filename().string();
                // The active file fits the same prefix and suffix, so it has to be excluded by
                // name; it was already tried above.
                if (name.starts_with("wizard-") && name.ends_with(".json") && name != ActiveFile)
                    files.push_back(entry);
            }
            std::ranges::sort(files, [](const auto& a, const auto& b) {
                return a.last_write_time() > b.last_write_time(); // newest first
            });
            // The first file that restores wins, so a damaged newest file falls back to the next
            // older one.
            for (const auto& file : files)
                if (const auto text = Files::Read(file.path().string()); text && RestoreProgress(*text))
                    return;
        }
    }
    catch (const std::exception& failure)
    {
        // A file system error is only logged. Control then reaches CreateSession, so a session
        // exists after this method in either case.
        Log::Warning("Wizard progress restore: {}", failure.what());
    }
    CreateSession({});
}

// Parses into a local summary and touches the wizard's fields only at the end, so a false return
// leaves the current session as it was.
bool ARFieldTestWizard::RestoreProgress(const std::string& json)
{
    const auto parsed = Json::Parse(json);
    if (!parsed || !parsed->IsObject())
        return false;
    const Json& root = *parsed;
    Summary summary;
    summary.Id = root["id"].Text();
    if (!IsSessionId(summary.Id))
        return false;
    summary.Build = root["build"].Text();
    summary.Site = root["site"].Text();
    summary.TargetSite = root["targetSite"].Text();
    summary.Profile = root["profile"].Text();
    summary.ParentSession = root["parentSession"].Text();
    summary.EndReason = root["endReason"].Text();
    summary.PlacementBasis = root["placementBasis"].Text();
    summary.SchemaVersion = root["schemaVersion"].Int();
    summary.SavedStep = root["savedStep"].Int();
    summary.HeightAboveFieldMeters = root["heightAboveFieldMeters"].Float();
    summary.Completed = root["completed"].Bool();
    summary.Finalized = root["finalized"].Bool();
    for (const Json& item : root["answers"].Items())
        summary.Answers.push_back({item["step"].Text(), item["answer"].Text(), item["pointId"].Text(),
                                   item["utc"].Text(), item["trackingSeconds"].Float()});

    // Keeps the index inside Steps, which is read without a bounds check. A stored 15 becomes 10
    // and a stored -1 becomes 0.
    int step = std::clamp(summary.SavedStep, 0, LastStep);
    if (summary.SchemaVersion < 2)
    {
        // Older summaries kept no step: it follows from the last answer that moved the session on.
        step = 0;
        for (const Answer& answer : summary.Answers)
        {
            const int index = StepIndex(answer.Step);
            // Checkpoints and automatic resume records were saved without advancing, so they say
            // nothing about the step.
            if (index < 0 || answer.Code == "checkpoint" || answer.Code.starts_with("resume_recovered"))
                continue;
            // The last matching answer decides: index 3 resumes at step 4. Index 9 or higher means
            // the tests are over, and an index of 10 would otherwise run past the end.
            step = index >= 9 ? LastStep : index + 1;
        }
    }
    // A closed session opens on its result page and does not take up testing again.
    if (summary.Completed || summary.Finalized)
        step = LastStep;
    _selectedSite = summary.Site;
    _heightAboveField = summary.HeightAboveFieldMeters;
    _summary = std::move(summary);
    _step = step;
    // Tracking time and placement are not carried over a restart. The 300 s start again, and a
    // portal must be placed anew before it counts.
    _trackingSeconds = 0;
    _sawPause = _sawResume = _resumeCaptured = _rangePlaced = false;
    return true;
}

void ARFieldTestWizard::CreateSession(const std::string& parentId)
{
    Summary summary;
    // UTC time keeps the ids in order of creation, and the eight uuid characters separate sessions
    // made in the same second.
    summary.Id = "wizard-" + DateTime::UtcNow().ToString("yyyyMMdd-HHmmss") + "-" + NewCompactUuid().substr(0, 8);
    const auto* host = FindService<Platform::Host>();
    summary.Build = host ? host->AppVersion() : "";
    summary.ParentSession = parentId;
    _summary = std::move(summary);
    _selectedSite.clear();
    _step = 0;
    _heightAboveField = 0;
    _trackingSeconds = 0;
    _saving = _sawPause = _sawResume = _resumeCaptured = _rangePlaced = false;
    _scroll = 0;
}

// Throws when a write fails, so callers have to catch. RunSave and ChangeLocation both do, and
// turn the error into a note.
void ARFieldTestWizard::PersistSummary()
{
    if (!_summary)
        return;
    const std::string folder = DirectoryPath();
    std::filesystem::create_directories(folder);
    // Stamps the current version together with the step, so an older summary, once saved again,
    // resumes from SavedStep and no longer from its answers.
    _summary->SchemaVersion = SchemaVersion;
    _summary->SavedStep = _step;
    const std::string json = _summary->ToJson();
    // The session's own file goes first. If it fails, the active file is left alone and keeps the
    // previous state.
    if (!Files::Write(Files::Combine(folder, _summary->Id + ".json"), json) ||
        !Files::Write(Files::Combine(folder, ActiveFile), json))
        throw std::runtime_error("Cannot write the session summary");
    // The marker follows the JSON, so its presence means that the summary of a closed session has
    // been written.
    if ((_summary->Finalized || _summary->Completed) &&
        !Files::Write(Files::Combine(folder, _summary->Id + ".ready"), _summary->Id))
        throw std::runtime_error("Cannot write the session marker");
}

void ARFieldTestWizard::Save(const std::string& code, bool advance)
{
    if (_saving || !_recorder || _recorder->IsOperatorCaptureBusy || !_summary)
        return;
    // Set before the coroutine starts, so a second press in the same frame returns above.
    _saving = true;
    World::Spawn(*this, RunSave(code, advance));
}

// Takes the code by value because the coroutine outlives the call, and callers often pass a
// temporary string.
Routine<> ARFieldTestWizard::RunSave(std::string code, bool advance)
{
    const Ref<ARPhase0TelemetryRecorder> recorder = _recorder;
    // These fields must be filled in before the capture call, which copies them into the evidence
    // point at once.
    recorder->WizardSession = _summary->Id;
    recorder->WizardStep = std::string(Steps[static_cast<std::size_t>(_step)]);
    recorder->OperatorAnswer = code;
    recorder->TestSite = _selectedSite;
    recorder->HeightAboveFieldMeters = _heightAboveField;
    recorder->TargetSite = _summary->TargetSite;
    recorder->CaptureOperatorPoint();
    // The recorder raises its busy flag within the call above, so the loop cannot slip past before
    // the capture begins. A call it ignored reports no success, which is handled below.
    while (recorder && recorder->IsOperatorCaptureBusy)
        co_await NextFrame();
    // The wizard may have been destroyed during the wait, so its members must not be touched
    // before this check.
    if (!IsAlive())
        co_return;
    // Without evidence no answer is recorded and the step stays, so the operator can press again.
    if (!recorder || !recorder->LastOperatorCaptureSucceeded)
    {
        _note = "Bukti gagal disimpan. Tekan jawaban lagi.";
        _saving = false;
        co_return;
    }
    _summary->Site = _selectedSite;
    _summary->HeightAboveFieldMeters = _heightAboveField;
    // Added before the step and timer change, so the answer carries the step it was given on and
    // the time reached there. The point id links it to the evidence files.
    _summary->Answers.push_back({std::string(Steps[static_cast<std::size_t>(_step)]), code,
                                 recorder->LastOperatorPointId, DateTime::UtcNow().ToString("o"), _trackingSeconds});
    _note = "Jawaban dan gambar sudah tersimpan.";
    if (advance)
    {
        _step = NextStepFor(_summary->Profile, _step);
        // Each step has to earn its own 300 s and its own placement.
        _trackingSeconds = 0;
        _rangePlaced = false;
        _scroll = 0;
    }
    _summary->Completed = _step == LastStep;
    _summary->Finalized = _summary->Completed;
    _summary->EndReason = _summary->Completed ? "completed" : "";
    try
    {
        PersistSummary();
    }
    catch (const std::exception& failure)
    {
        // The evidence point and the answer in memory remain, and the step has already moved. The
        // next successful write includes this answer, since the whole summary is written each
        // time.
        _note = std::string("Titik tersimpan, ringkasan gagal: ") + failure.what();
        Log::Error("[ARFieldTestWizard] {}", failure.what());
    }
    _saving = false;
}

// Closes the current session, ends placement and encounter, and starts a new one that names the
// old as its parent. An error on the way is shown as a note.
void ARFieldTestWizard::ChangeLocation()
{
    if (_saving)
        return;
    try
    {
        // A session without answers is not marked as finalized, since it holds no results.
        if (_summary && !_summary->Answers.empty())
        {
            _summary->Finalized = true;
            _summary->EndReason = _summary->Completed ? "completed" : "location_changed_before_completion";
            PersistSummary();
        }
        if (_surface && _surface->IsSelecting())
            _surface->CancelSelection();
        if (_anchor)
            _anchor->StopEncounter();
        CreateSession(_summary ? _summary->Id : "");
        _note = "Hasil sebelumnya tersimpan. Pilih lokasi untuk sesi baru.";
        // Saving at once makes the new session the active one, so a restart does not return to the
        // closed one.
        PersistSummary();
    }
    catch (const std::exception& failure)
    {
        _note = std::string("Belum bisa mengganti lokasi: ") + failure.what();
        Log::Error("[ARFieldTestWizard] {}", failure.what());
    }
}

// Also stands still while a save runs, so the seconds spent capturing are not counted as tracking.
void ARFieldTestWizard::OnUpdate()
{
    if (!_summary || _paused || _saving || !_anchor)
        return;
    if (_skipResumeFrame)
    {
        // The first frame after a resume spans the time in the background, which is no tracking.
        _skipResumeFrame = false;
        return;
    }
    AdvanceTracking(Time::UnscaledDelta());
    // On the minimize step, evidence is recorded automatically once the anchor is reliable again
    // after the return. The flag makes this happen once per session, and the step stays open for
    // the operator's own answer.
    if (_step == NearReferenceLastStep && _sawPause && _sawResume && !_resumeCaptured &&
        _anchor->IsPresentationReliable())
    {
        _resumeCaptured = true;
        Save(std::string("resume_recovered; same_anchor=") +
                 (_anchor->ActiveAnchorTrackableId() == _anchorBeforePause ? "True" : "False"),
             false);
    }
}

// Only steps 2 and 7 are timed. The caller has already checked that the anchor manager exists.
void ARFieldTestWizard::AdvanceTracking(float seconds)
{
    if (_step != 2 && _step != 7)
        return;
    // Step 2 needs the ball on a surface, while step 7 needs a portal placed during this step and
    // finished placing.
    const bool valid = _anchor->IsPresentationReliable() &&
                       (_step == 2 ? _anchor->IsSurfaceReference()
                                   : _rangePlaced && _anchor->IsVisualPreview() && !_anchor->IsPlacementBusy());
    // For example, one unreliable frame after 200 s sets the count to 0 and the full 300 s must be
    // repeated.
    _trackingSeconds = valid ? _trackingSeconds + seconds : 0; // the 300 s must be continuous
}

void ARFieldTestWizard::OnPause(bool paused)
{
    _paused = paused;
    // A trip to the background breaks continuity, so a timed step starts over.
    if (paused && (_step == 2 || _step == 7))
        _trackingSeconds = 0;
    if (!paused)
        _skipResumeFrame = true;
    if (_step != NearReferenceLastStep || !_summary)
        return;
    if (paused)
    {
        _sawPause = true;
        // Stored when leaving, because the comparison after the return needs the anchor from
        // before the pause.
        _anchorBeforePause = _anchor ? _anchor->ActiveAnchorTrackableId() : "none";
    }
    else if (_sawPause)
        _sawResume = true;
}
} // namespace ZuviQuest::ARRaid::Phase0
