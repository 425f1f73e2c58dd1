/*
 * Works the field-test panel as an operator would, tapping its Indonesian labels and reading the
 * text on screen over a simulated AR world. The tests cover a distance test, the blaster, an
 * evidence point and the guided wizard. Each one calibrates first, because placement is refused
 * until tracking is ready. Placement, arrival and capture take several frames, so they are waited
 * for with a time limit, and what the screen does not show is read from the scene's components.
 */
#include "Engine/Render/Screen.h"
#include "Engine/Storage/Files.h"
#include "Scripts/AR_Field_Test/Operator/ARFieldTestWizard.h"
#include "Scripts/AR_Field_Test/Operator/ARPhase0TelemetryRecorder.h"
#include "Scripts/AR_Field_Test/Presentation/FloatingMonsterPresentation.h"
#include "Scripts/AR_Field_Test/Presentation/SolarBlasterPresentation.h"
#include "Tests/Scripts/AR_Field_Test/FieldTestFixture.h"
#include "Tests/Support/UiDriver.h"

#include <filesystem>

using namespace Testing;

namespace
{
// The arena preview stands the monster straight ahead, so a shot at this point hits it as long as
// the device has not moved.
Vec2 ScreenCentre()
{
    return Screen::Size() / 2.f;
}

TEST_F(FieldTest, TheOperatorRunsADistanceTestFromThePanelAndClosesIt)
{
    ExpectText("Gerakkan HP perlahan untuk tracking.");
    Calibrate();
    ExpectText("Siap. Pilih pengukuran atau pratinjau visual.");
    TakePicture("field-test-operator-ready");
    Tap("Uji 10 m");
    // Both conditions are needed: right after the tap the placement may not have begun, and then
    // it is not busy either.
    ASSERT_TRUE(RunUntil([] { return Anchors().IsValidationActive() && !Anchors().IsPlacementBusy(); }, 10));
    EXPECT_EQ(Anchors().CurrentTestLabel, "Distance-10m");
    ExpectText("Kontrol AR");
    // During the test the panel has folded into a single button, so its title is gone and the next
    // tap has to open it again.
    ExpectNoText("ZuviQuest | Uji AR");
    TakePicture("field-test-operator-compact");
    Tap("Kontrol AR"); // opens the details with the control panel
    ExpectText("Pengukuran tetap (tanpa tembakan) | Distance-10m");
    ExpectText("Jarak pose monster 10.00 m");
    TakePicture("field-test-operator-details");
    Tap("Ringkas");
    ExpectText("Kontrol AR");
    Tap("Kontrol AR");
    Tap("Tutup portal");
    EXPECT_TRUE(RunUntil([] { return !Anchors().IsValidationActive(); }, 2));
}

TEST_F(BuiltInFieldTest, TheBlasterShowsAfterTheArrivalAndATapHitsTheMonster)
{
    Calibrate();
    Tap("Main arena (10 m)");
    ASSERT_TRUE(RunUntil([] { return Anchors().PortalState() == PortalArrivalState::Stable; }, 10));
    auto& blaster = *FindFirst<SolarBlasterPresentation>();
    // Waited for separately, as the weapon may follow the settled portal by some frames.
    ASSERT_TRUE(RunUntil([&] { return blaster.CanShowWeapon(); }, 2));
    ExpectText("Ketuk layar untuk menembak");
    auto& monster = *FindFirst<FloatingMonsterPresentation>();
    TapAt(ScreenCentre());
    ASSERT_TRUE(RunUntil([&] { return blaster.ShotsFired == 1; }, 1));
    EXPECT_EQ(blaster.TargetHits, 1);
    EXPECT_EQ(monster.Health(), 4);
    Step(2);
    TakePicture("field-test-blaster-hit");

    // A press on the panel's buttons never fires.
    Tap("Kontrol AR");
    EXPECT_EQ(blaster.ShotsFired, 1);
}

TEST_F(BuiltInFieldTest, HoldingFiresEveryIntervalAndOutsideTheArenaNothingFires)
{
    Calibrate();
    Anchors().StartCombatPreview(10);
    auto& blaster = *FindFirst<SolarBlasterPresentation>();
    ASSERT_TRUE(RunUntil([&] { return blaster.CanShowWeapon(); }, 10));
    // A hold of one second fires five times, where the single tap in the test above fires once.
    HoldAt(ScreenCentre(), 1);
    EXPECT_EQ(blaster.ShotsFired, 5);

    // The arena's centre lies 10 m ahead of the start, so a device 40 m behind the start is 50 m
    // away from it.
    Sim().SetDevicePose({0, Platform::SimulatedARWorld::EyeHeight, -40}, 0);
    ASSERT_TRUE(RunUntil([] { return !Anchors().IsPlayerInsideArena(); }, 2));
    ExpectText("Di luar arena - tembakan nonaktif");
    TapAt(ScreenCentre());
    Step(3);
    // Still the five shots of the hold: the tap outside added none.
    EXPECT_EQ(blaster.ShotsFired, 5);
}

TEST_F(FieldTest, AnEvidencePointWritesAScreenshotARecordAndAReadyMarker)
{
    Calibrate();
    auto& recorder = *FindFirst<ARPhase0TelemetryRecorder>();
    Tap("Kirim titik uji");
    ASSERT_TRUE(RunUntil([&] { return !recorder.IsOperatorCaptureBusy; }, 2));
    ASSERT_TRUE(recorder.LastOperatorCaptureSucceeded);
    ExpectText("Bukti tersimpan: ");
    // Picture, record and marker share this base name and differ only in their extension; the
    // marker's content is the point's id.
    const std::string base =
        Files::Combine(ARPhase0TelemetryRecorder::OperatorPointFolder(), recorder.LastOperatorPointId);
    EXPECT_TRUE(Files::Exists(base + ".png"));
    EXPECT_EQ(Files::Read(base + ".ready"), recorder.LastOperatorPointId);
    const auto record = Json::Parse(*Files::Read(base + ".json"));
    ASSERT_TRUE(record);
    // No placement was started, so the record describes an idle session.
    EXPECT_EQ((*record)["mode"].Text(), "Idle");
    EXPECT_EQ((*record)["selectionMode"].Text(), "none");
    EXPECT_EQ((*record)["captureError"].Text(), "");
    // Checks the order in the file as well, since the id has to be the first member.
    EXPECT_EQ(record->Members().front().Name, "id");
    EXPECT_EQ(LinesOf("operator_point_ready").size(), 0u); // the recorder's own lines go to its file
}

TEST_F(FieldTest, TheWizardOpensOnTheLocationStepAndClosesWithoutTouchingTheSession)
{
    Calibrate();
    Tap("Panduan uji");
    ExpectText("Pilih lokasi uji");
    TakePicture("field-test-wizard-location");
    // The label includes its empty box, so finding it also shows that the item starts out
    // unticked.
    Tap("[ ] Uji portal melayang");
    Tap("[ ] Berdiri di tanah lapangan");
    Tap("Mulai portal dari tanah lapangan");
    ExpectText("Lapangan 1/4: Portal 10 m", 3);
    TakePicture("field-test-wizard-portal");
    auto& wizard = *FindFirst<ARFieldTestWizard>();
    ASSERT_TRUE(wizard.Session());
    EXPECT_EQ(wizard.Session()->Answers.size(), 1u);
    Tap("Tutup panduan sementara");
    // Closing hides the wizard but keeps its place: the step is still 6 afterwards.
    EXPECT_FALSE(wizard.IsOpen);
    EXPECT_EQ(wizard.CurrentStep(), 6);
}
} // namespace
