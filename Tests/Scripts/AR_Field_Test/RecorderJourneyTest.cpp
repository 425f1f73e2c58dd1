/*
 * Checks the files that the telemetry recorder writes and how the operator's wizard keeps its
 * progress. The recorder tests run a session, read the output back as text lines and count
 * columns, events and counters in it. The wizard tests cover a capture the recorder never takes,
 * time spent in the background, and saved progress from older or damaged summaries. Recorder and
 * Wizard look up the scene's own components on each call, so nothing is held across a destroyed
 * node.
 */
#include "Engine/Storage/Files.h"
#include "Scripts/AR_Field_Test/Operator/ARFieldTestWizard.h"
#include "Scripts/AR_Field_Test/Operator/ARPhase0TelemetryRecorder.h"
#include "Tests/Scripts/AR_Field_Test/FieldTestFixture.h"

#include <sstream>

using namespace Testing;
using Platform::SimulatedARWorld;

namespace
{
// A file that cannot be read gives an empty list, so callers check the size before they index into
// it.
std::vector<std::string> FileLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::istringstream in(Files::Read(path).value_or(""));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Counts commas and adds one: "a,b,c" has two commas and three fields. Quotes are not understood,
// so a comma inside a quoted value would count as a separator.
int Fields(const std::string& line)
{
    return 1 + static_cast<int>(std::count(line.begin(), line.end(), ','));
}

struct RecorderTest : FieldTest
{
    static ARPhase0TelemetryRecorder& Recorder() { return *FindFirst<ARPhase0TelemetryRecorder>(); }
    // The lookup includes inactive objects, because tests reach the wizard before opening it.
    static ARFieldTestWizard& Wizard() { return *FindFirst<ARFieldTestWizard>(Inactive::Include); }

    void ReferenceBallOnTheTable()
    {
        Calibrate();
        const Vec3 eye{0, SimulatedARWorld::EyeHeight, 0}, way = SimulatedARWorld::TableCentre - eye;
        // Yaw is measured from +z towards +x, and pitch is the height difference over the
        // horizontal distance, so a table below the eye gives a negative pitch.
        Sim().SetDevicePose(eye, glm::degrees(std::atan2(way.x, way.z)),
                            glm::degrees(std::atan2(way.y, Length(Flat(way)))));
        Surface().BeginReferenceSelection();
        ASSERT_TRUE(RunUntil([] { return Surface().CanSelectCenter(); }, 3));
        Surface().SelectCenter();
        Surface().SetAreaConfirmedClear(true);
        Surface().Confirm();
        ASSERT_TRUE(RunUntil([] { return !Anchors().IsPlacementBusy() && Anchors().IsSurfaceReference(); }, 5));
    }
};

TEST_F(RecorderTest, RowsHaveEveryColumnAndTheSummaryClosesTheFile)
{
    Calibrate();
    Anchors().StartDistanceValidation(10);
    ASSERT_TRUE(RunUntil([] { return !Anchors().IsPlacementBusy(); }, 10));
    RunFor(2);
    // Both paths are taken while the recorder still exists. Destroying its node is what closes the
    // file with the summary line checked below.
    const std::string path = Recorder().OutputPath(), posePath = Recorder().PoseTracePath();
    EXPECT_TRUE(Recorder().IsPoseTraceOpen());
    FindFirst<ARPhase0TelemetryRecorder>()->GetNode().DestroyNow();

    const auto lines = FileLines(path);
    ASSERT_GT(lines.size(), 20u);
    EXPECT_EQ(lines[0], "# ZuviQuest AR Phase 0 telemetry");
    // The seventh line holds the column names. The loop skips it by its text, along with the lines
    // that begin with #, and what remains are data rows.
    EXPECT_EQ(Fields(lines[6]), 93);
    int rows = 0;
    for (const auto& line : lines)
        if (!line.starts_with("#") && line != lines[6])
        {
            ++rows;
            EXPECT_EQ(Fields(line), 93) << line;
        }
    EXPECT_GE(rows, 15);
    EXPECT_TRUE(lines.back().starts_with("# summary_tracking_loss_count,0"));
    EXPECT_TRUE(std::ranges::any_of(
        lines, [](const std::string& line) { return line.starts_with("# event,placement_ready,"); }));

    const auto pose = FileLines(posePath);
    ASSERT_GT(pose.size(), 3u);
    EXPECT_EQ(Fields(pose[0]), 49);
    EXPECT_EQ(Fields(pose[1]), 49);
    // Both captures of one frame carry its number.
    EXPECT_NE(pose[1].find(",late_update,"), pose[2].find(",late_update,"));
    EXPECT_EQ(pose[1].substr(0, pose[1].find(',')), pose[2].substr(0, pose[2].find(',')));
}

TEST_F(RecorderTest, SectionsFirstDrawnAfterTheFirstWindowStillHaveCounters)
{
    // Nothing is placed, so the blaster's controls are not drawn when the first window sets the counters up.
    Calibrate();
    RunFor(11);
    // The file is read while the recorder is still running, so the events must already have
    // reached the disk by now.
    const auto lines = FileLines(Recorder().OutputPath());
    const auto eventsOf = [&lines](std::string_view name) {
        std::vector<std::string> found;
        for (const auto& line : lines)
            if (line.starts_with("# event," + std::string(name) + ","))
                found.push_back(line);
        return found;
    };
    const auto stats = eventsOf("profiler_stat");
    // The range starts at FirstOwnCounter, so the counters before it are not required to be valid.
    for (int i = ARPhase0TelemetryRecorder::FirstOwnCounter; i < ARPhase0TelemetryRecorder::CounterCount; ++i)
    {
        const std::string name(ARPhase0TelemetryRecorder::CounterNames[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(std::ranges::any_of(stats, [&](const std::string& line) {
            return line.ends_with(",name=\"" + name + "\",unit=TimeNanoseconds,valid=True");
        })) << name;
    }
    const auto frames = eventsOf("profiler_frame");
    ASSERT_GE(frames.size(), 2u);
    for (const auto& line : frames)
    {
        EXPECT_NE(line.find("main_thread_raw="), std::string::npos) << line;
        // Only the engine's allocation counters, which it does not keep, read -1.
        EXPECT_EQ(line.find("=-1", line.find("main_thread_raw=")), std::string::npos) << line;
    }
}

TEST_F(RecorderTest, AnIgnoredCaptureLeavesTheWizardWithoutAnAnswer)
{
    Calibrate();
    Wizard().Open();
    Recorder().SetEnabled(false);
    // With the recorder disabled nobody takes the capture. The wizard then reports that the
    // evidence was not saved and asks for the answer again, and it must not store the answer.
    Wizard().Save("checkpoint", false);
    RunFor(0.2);
    EXPECT_EQ(Wizard().Note(), "Bukti gagal disimpan. Tekan jawaban lagi.");
    EXPECT_TRUE(Wizard().Session()->Answers.empty());
}

TEST_F(RecorderTest, TimeInTheBackgroundIsNoContinuousTracking)
{
    ReferenceBallOnTheTable();
    Wizard().Open();
    ASSERT_TRUE(Wizard().RestoreProgress(
        R"({"id":"wizard-20260101-120000-0a1b2c3d","profile":"near_reference","schemaVersion":3,"savedStep":2})"));
    RunFor(1);
    EXPECT_GT(Wizard().TrackingSeconds(), 0.9f);
    // If the time in the background were added, the count would stand far above 1. It has to start
    // again after the return.
    Minimise(310);
    Step(2);
    EXPECT_LT(Wizard().TrackingSeconds(), 1);
}

TEST_F(RecorderTest, OldSummariesRebuildTheirStepAndBadOnesAreRefused)
{
    auto& wizard = Wizard();
    EXPECT_FALSE(wizard.RestoreProgress("{\"id\":\"wizard-x\"}"));
    EXPECT_FALSE(wizard.RestoreProgress("not json"));
    // Schema 1 has no savedStep, so the step is rebuilt from the answers. Four answers give step
    // 2, which shows that they are not simply counted.
    ASSERT_TRUE(wizard.RestoreProgress(R"({"id":"wizard-20260101-120000-0a1b2c3d","schemaVersion":1,
        "answers":[{"step":"Lokasi","answer":"site_selected"},{"step":"Pasang bola dekat","answer":"x"},
                   {"step":"Diam 5 menit","answer":"checkpoint"},{"step":"Nowhere","answer":"y"}]})"));
    EXPECT_EQ(wizard.CurrentStep(), 2);
    // A saved step past the end is pulled back to the last one, so 44 becomes 10.
    ASSERT_TRUE(wizard.RestoreProgress(R"({"id":"wizard-20260101-120000-0a1b2c3d","schemaVersion":3,
        "savedStep":44})"));
    EXPECT_EQ(wizard.CurrentStep(), 10);
    // The completed flag outweighs savedStep: the wizard lands on step 10, not on 3.
    ASSERT_TRUE(wizard.RestoreProgress(R"({"id":"wizard-20260101-120000-0a1b2c3d","schemaVersion":3,
        "savedStep":3,"completed":true})"));
    EXPECT_EQ(wizard.CurrentStep(), 10);
}
} // namespace
