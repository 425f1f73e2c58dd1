/*
 * Drives the SOS overlay through hold, countdown, active case, pill, contacts form and safety
 * check against the sandbox server. Gestures or static calls open a view, simulated time moves it
 * on, and the outcome is read from shown texts, opened links and counted requests. The case and
 * the contacts live in PibboSafetyLive and outlast any single view, so closing the overlay does
 * not end a case. SetUp has to enter the map before anything else, because the tests address the
 * server's data by that user's id.
 */
#include "Engine/Core/Settings.h"
#include "Engine/Core/Url.h"
#include "Engine/Input/Input.h"
#include "Engine/Ui/UiLabel.h"
#include "Sandbox/Message.h"
#include "Sandbox/Services/Safety.h"
#include "Scripts/Core/PibboSafetyLive.h"
#include "Scripts/UI/Safety/PibboSafetyOverlay.h"
#include "Scripts/UI/Toolkit/Toolkit.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/SignIn.h"

namespace Testing
{
namespace
{
constexpr auto SosPath = "/safety/sos";
constexpr auto ContactsPath = "/safety/contacts";
constexpr auto HideText = "Sembunyikan layar (SOS tetap aktif)";

class SafetyOverlay : public Journey
{
protected:
    void SetUp() override
    {
        Launch();
        User = &EnterMap();
        Step(2);
        // Tests that need the desk's acknowledgement push it themselves, at a moment they choose.
        Server().State<Sandbox::SafetyDesk>().AcknowledgeSeconds = -1;
        // Entering the map has already talked to the server; forgetting that lets the counts start
        // at zero.
        Server().ForgetRequests();
    }

    static PibboSafetyLive& Live() { return *PibboSafetyLive::Instance(); }

    // Counts requests that reached the server, including those it answered with an injected
    // failure. The path is a route, so "/safety/cases/{id}/resolve" covers any case id.
    std::size_t Count(const char* method, const char* path) { return Server().Requests(method, path).size(); }

    /// A button that holds to raise an SOS, as the ride screen has one.
    Node& AddHoldButton()
    {
        Node& root = *CreateOverlayRoot("HoldTestRoot", 150);
        Button& button = PlushButton(root, "HoldSos", "SOS ride", CoralPop, {}, Ui::Centered({600, 144}, {0, -600}));
        // The label is passed along because the hold writes its countdown into it and puts the old
        // text back after a short hold.
        PibboSafetyOverlay::AttachHold(button.GetNode(), LabelOf(button),
                                       [this](const std::string& hint) { Hints.push_back(hint); });
        Step();
        return button.GetNode();
    }

    // Saves through the app, so the contact ends up both on the server and in Live(). The flag
    // takes the value of ok, so a refused save also fails the assertion. That assertion leaves
    // only this helper; the calling test runs on.
    void SaveContact(std::string name, std::string phone)
    {
        bool done = false;
        Live().SaveContacts({{.Name = std::move(name), .Phone = std::move(phone)}}, true,
                            [&](bool ok, const std::string&) { done = ok; });
        ASSERT_TRUE(RunUntil([&] { return done; }));
    }

    /// A contact that the server keeps and the app has not read yet.
    void KeepContactOnTheServer()
    {
        // Written straight into the sandbox's state, so it adds no request to the counts.
        Server().State<Sandbox::SafetyDesk>().Contacts[User->Id] = {{.Name = "Ibu", .Phone = "0812 77"}};
    }

    // Raises a case without the hold or the countdown, at the cost of one POST that later counts
    // include. The overlay is not opened here: it reacts to the new case by itself, and the two
    // steps at the end give it time to do so.
    void RaiseSos()
    {
        bool done = false;
        Live().TriggerSos([&](bool ok, const std::string&) { done = ok; });
        ASSERT_TRUE(RunUntil([&] { return done; }));
        Step(2);
    }

    // Set by SetUp from the reference that EnterMap returns; the fixture does not own it.
    Sandbox::User* User = nullptr;
    std::vector<std::string> Hints;
};
} // namespace

TEST(SafetyTexts, TheAgeOfTheLastPoint)
{
    // Halves go to the even neighbour: 59.5 becomes 60 and reads as one minute, while 58.5 becomes
    // 58. A negative age, as from clocks that disagree, is shown as zero.
    const std::pair<double, const char*> cases[] = {
        {125, "2 menit"}, {59.5, "1 menit"}, {58.5, "58 detik"}, {0.4, "0 detik"}, {-3, "0 detik"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(PibboSafetyOverlay::AgeText(seconds), text) << seconds;
}

// The label shows the remaining time rounded up: 1.5 s left reads 2, and 0.5 s left reads 1. At
// 2.1 s the hold is complete and a countdown from 5 begins. Nothing is sent 3 s into it, and the
// single POST is out once a further 2.2 s have passed.
TEST_F(SafetyOverlay, HoldingTwoSecondsCountsDownAndSendsTheSos)
{
    AddHoldButton();
    const Vec2 at = Reach("SOS ride");
    PointerDown(at);
    RunFor(0.5);
    ExpectText("Tahan... 2");
    RunFor(1);
    ExpectText("Tahan... 1");
    TakePicture("sos-hold");
    // A finger that slides off keeps the hold.
    Input::Get().Push(MouseMoved{at + Vec2{0, 400}});
    RunFor(0.6);
    ExpectText("SOS akan dikirim");
    ExpectText("5");
    TakePicture("sos-countdown");
    // The release comes after the hold has completed, so it neither stops the countdown nor counts
    // as a short hold, which would give a hint.
    PointerUp(at + Vec2{0, 400});
    EXPECT_TRUE(Hints.empty());
    EXPECT_EQ(Count("POST", SosPath), 0u);

    RunFor(3);
    EXPECT_EQ(Count("POST", SosPath), 0u);
    RunFor(2.2);
    EXPECT_EQ(Count("POST", SosPath), 1u);
    ExpectText("SOS aktif");
    ExpectText("Tim PibboGo sudah diberi tahu.");
    ExpectText("Lokasimu dikirim tiap 15 detik.");
    ExpectText("Atur kontak darurat");
    TakePicture("sos-active");
}

TEST_F(SafetyOverlay, AShortHoldOnlyHints)
{
    AddHoldButton();
    // Half a second short of the two that the hold needs, so the release gives one hint and opens
    // nothing.
    Hold("SOS ride", 1.5);
    Step(2);
    ExpectText("SOS ride");
    EXPECT_EQ(Hints, std::vector<std::string>{"Tahan tombol SOS 2 detik."});
    EXPECT_FALSE(PibboSafetyOverlay::IsOpen());

    // With a case open the button brings the case back at once.
    RaiseSos();
    // This hides the view but leaves the case open in Live(), which is why the next press needs no
    // hold.
    PibboSafetyOverlay::Close();
    Step();
    PointerDown(Reach("SOS ride"));
    Step(2);
    EXPECT_TRUE(PibboSafetyOverlay::IsOpen());
    EXPECT_EQ(PibboSafetyOverlay::Active()->CurrentMode(), PibboSafetyOverlay::Mode::Active);
}

TEST_F(SafetyOverlay, CancellingTheCountdownSendsNothing)
{
    PibboSafetyOverlay::StartCountdown();
    Step();
    RunFor(2);
    Tap("Batalkan");
    // With the 2 s before the cancel this makes 7 s, well past the moment when a countdown still
    // running would have sent.
    RunFor(5);
    EXPECT_FALSE(PibboSafetyOverlay::IsOpen());
    EXPECT_EQ(Count("POST", SosPath), 0u);
}

TEST_F(SafetyOverlay, AFailedSosShowsWhyAndCanBeSentAgain)
{
    // The failure applies to one request, so the retry further down gets a normal answer.
    Server().Fail("POST", SosPath, 503, "UNAVAILABLE");
    PibboSafetyOverlay::StartCountdown();
    RunFor(5.5);
    ExpectText("SOS belum terkirim");
    ExpectText("UNAVAILABLE");
    TakePicture("sos-failed");
    // As long as a whole countdown, so a view that had quietly started another one would be caught
    // by the count.
    RunFor(5);
    EXPECT_EQ(Count("POST", SosPath), 1u) << "the failure view never sends by itself";

    Tap("Telepon 112");
    EXPECT_EQ(OpenedLinks.back(), "tel:112");
    Tap("Close"); // the dialler
    Tap("Coba lagi");
    ExpectText("SOS aktif", 2);
    EXPECT_EQ(Count("POST", SosPath), 2u);
}

TEST_F(SafetyOverlay, TheActiveViewReachesTheContactsAndHidesBehindThePill)
{
    SaveContact("Ibu", "+62 812 3");
    RaiseSos();
    ExpectText("SOS aktif");
    Tap("WA Ibu");
    const std::string link = Live().SosLink().value();
    // The number loses its plus sign in the link. The message is escaped as a whole, because it
    // holds spaces, a line break and a link of its own.
    EXPECT_EQ(OpenedLinks.back(),
              Settings::Text("safety.chatUrl") + "62 812 3?text=" +
                  Url::Escape("SOS PibboGo: aku butuh bantuan. Lihat lokasiku: " + link + "\nDarurat: telepon 112."));
    Tap("Close"); // the messaging app
    ExpectText("Bagikan tautan lokasi");
    TakePicture("sos-active-contacts");

    Server().Push(User->Id, "safety:update", Json{{"caseId", Live().OpenSos()->Id}, {"deskAcknowledged", true}});
    ExpectText("Tim PibboGo sedang menangani.");

    // Hiding is not resolving: the case stays open and the pill stands in for the overlay.
    Tap(HideText);
    EXPECT_FALSE(PibboSafetyOverlay::IsOpen());
    ExpectText("SOS", 0.5);
    ASSERT_TRUE(FindNode("SosPill"));
    TakePicture("sos-pill");

    // Another screen, such as the commerce hub, hides the pill, and it comes back when that closes.
    PibboModalCoordinator::PrepareExclusiveOpen("commerce_hub",
                                                [] { PibboModalCoordinator::NotifyClosed("commerce_hub"); });
    RunFor(0.5);
    EXPECT_FALSE(FindNode("SosPill"));
    PibboModalCoordinator::NotifyClosed("commerce_hub");
    RunFor(0.5);
    ASSERT_TRUE(FindNode("SosPill"));

    Tap("SOS");
    ExpectText("Saya sudah aman");
    Step(10);
    EXPECT_FALSE(FindNode("SosPill")) << "not while the overlay shows";
    Tap("Saya sudah aman");
    ASSERT_TRUE(RunUntil([] { return !PibboSafetyOverlay::IsOpen(); }));
    EXPECT_EQ(Count("POST", "/safety/cases/{id}/resolve"), 1u);
    // Closing the overlay brought the pill up before. Now the case is resolved, so the same wait
    // must not show one.
    RunFor(0.5);
    EXPECT_FALSE(FindNode("SosPill"));
}

TEST_F(SafetyOverlay, TheActiveViewAsksForContactsOnceAtATimeAndAfterAFailureOnlyWhenBuiltAgain)
{
    // Hold keeps the answer back until Release, so the view can be rebuilt while its request is
    // still open. The 503 is spent on this one request, and the next GET succeeds.
    Server().Inject("GET", ContactsPath, {.Answer = Sandbox::Problem(503, "UNAVAILABLE"), .Hold = true});
    KeepContactOnTheServer();
    RaiseSos();
    Server().Push(User->Id, "safety:update", Json{{"caseId", Live().OpenSos()->Id}, {"deskAcknowledged", true}});
    ExpectText("Tim PibboGo sedang menangani.");
    Step(3);
    EXPECT_EQ(Count("GET", ContactsPath), 1u) << "the desk's change rebuilds the view while the request is open";

    Server().Release();
    Step(3);
    EXPECT_EQ(Count("GET", ContactsPath), 1u) << "a failure alone asks nothing";
    ExpectNoText("WA Ibu");
    // Unknown contacts are not the same as none: after a failure the view shows neither a contact
    // nor the offer to set one up.
    ExpectNoText("Atur kontak darurat");

    // Building the view again is what allows a new request after the failure.
    PibboSafetyOverlay::ShowActive();
    ExpectText("WA Ibu");
    EXPECT_EQ(Count("GET", ContactsPath), 2u);
    PibboSafetyOverlay::ShowActive();
    Step(3);
    EXPECT_EQ(Count("GET", ContactsPath), 2u) << "loaded contacts are not asked for again";
}

TEST_F(SafetyOverlay, TheContactsFormIsFilledByTheOpenRequestWhicheverViewAskedIt)
{
    KeepContactOnTheServer();
    Server().Hold("GET", ContactsPath);
    RaiseSos();
    ExpectText("SOS aktif");
    // The form replaces the active view, whose request goes on. Opening the form, even twice, must
    // join that request and not start another.
    PibboSafetyOverlay::ShowContacts();
    ExpectText("Kontak darurat");
    PibboSafetyOverlay::ShowContacts();
    Step(3);
    EXPECT_EQ(Count("GET", ContactsPath), 1u) << "the active view's request is still open";
    ExpectNoText("Ibu");

    Server().Release();
    ExpectText("Ibu", 2);
    // The box comes up ticked with the loaded contacts, though nobody has touched it in this form.
    ExpectText("[x] Mereka setuju menerima lokasiku");
    EXPECT_EQ(Count("GET", ContactsPath), 1u);
}

TEST_F(SafetyOverlay, AnAnswerWithoutContactsLeavesWhatWasTypedInTheForm)
{
    Server().Hold("GET", ContactsPath);
    PibboSafetyOverlay::ShowContacts();
    ExpectText("Kontak darurat");
    TypeInto("Nama 1", "Ibu");
    Server().Release();
    Step(3);
    // Proves that the empty answer did arrive. Otherwise the typed name could have survived merely
    // because nothing came.
    EXPECT_TRUE(Live().ContactsLoaded());
    ExpectText("Ibu");
}

TEST_F(SafetyOverlay, TheContactsFormChecksEachRowAndTheConsent)
{
    PibboSafetyOverlay::ShowContacts();
    ExpectText("Kontak darurat");
    TypeInto("Nama 1", "Ibu");
    // The row has a name but no number, so it is neither complete nor empty.
    Tap("Simpan");
    ExpectText("Isi nama dan nomor HP, atau kosongkan barisnya.");
    // The phone fields share one label, so the index picks the first row.
    TypeInto(Aim("No. HP", 0), "0812 77");
    // A name of blanks counts as empty. The second row therefore passes, and the check moves on to
    // the consent.
    TypeInto("Nama 2", "  ");
    Tap("Simpan");
    ExpectText("Centang dulu: mereka setuju menerima lokasimu.");
    Tap("[  ] Mereka setuju menerima lokasiku");
    ExpectText("[x] Mereka setuju menerima lokasiku");
    TakePicture("sos-contacts");
    EXPECT_EQ(Count("PUT", "/safety/contacts"), 0u);
    Tap("Simpan");
    ASSERT_TRUE(RunUntil([] { return !PibboSafetyOverlay::IsOpen(); }));
    const auto saved = Server().Requests("PUT", "/safety/contacts");
    ASSERT_EQ(saved.size(), 1u);
    // The blank second row is left out, and the number is sent as it was typed, space included.
    EXPECT_EQ(saved[0].RawBody, R"({"contacts":[{"name":"Ibu","phone":"0812 77"}],"consent":true})");

    // Opened again, it holds what was saved, and saving with an open case leads to the case.
    RaiseSos();
    PibboSafetyOverlay::ShowContacts();
    ExpectText("[x] Mereka setuju menerima lokasiku");
    ExpectText("Ibu");
    Tap("Simpan");
    ExpectText("SOS aktif", 2);
    ExpectText("WA Ibu");
}

TEST_F(SafetyOverlay, ACheckAsksAndIsAnswered)
{
    const Sandbox::SafetyCase& check = Sandbox::RaiseSafetyCheck(Server(), User->Id, "off_route", 30);
    // Kept as a copy, so the path check below does not depend on what becomes of the case once it
    // is resolved.
    const std::string checkId = check.Id;
    ExpectText("Kamu aman?", 2);
    ExpectText("Kendaraanmu keluar dari rute.");
    ExpectText("Jawab dalam 30 detik. Jika tidak dijawab, tim PibboGo diberi tahu.");
    TakePicture("sos-check");
    // One second past the 30 s limit. The check stays open and can still be answered; only its
    // text changes.
    RunFor(31);
    ExpectText("Tim PibboGo sudah diberi tahu. Jawab jika kamu aman.");
    Tap("Aman");
    ASSERT_TRUE(RunUntil([] { return !PibboSafetyOverlay::IsOpen(); }));
    const auto resolved = Server().Requests("POST", "/safety/cases/{id}/resolve");
    ASSERT_EQ(resolved.size(), 1u);
    EXPECT_EQ(resolved[0].Path, "/api/v1/safety/cases/" + checkId + "/resolve");

    // Over the active view a check is not shown; "Butuh bantuan" raises the SOS at once.
    RaiseSos();
    Sandbox::RaiseSafetyCheck(Server(), User->Id, "stopped", 30);
    Step(3);
    ExpectText("SOS aktif");
    ExpectNoText("Kamu aman?");
    PibboSafetyOverlay::Close();
    ASSERT_TRUE(Live().OpenSos());
    bool closed = false;
    // The case from RaiseSos has to be over first, so that the help button raises a second one.
    // That makes the two POSTs counted at the end.
    Live().ImSafe(std::nullopt, [&](bool ok, const std::string&) { closed = ok; });
    ASSERT_TRUE(RunUntil([&] { return closed; }));
    PibboSafetyOverlay::ShowCheck("check-x", Network::SafetyCheckReason::Stopped, 0);
    ExpectText("Kendaraanmu berhenti lebih dari 5 menit.");
    Tap("Butuh bantuan");
    ExpectText("SOS aktif", 2);
    EXPECT_EQ(Count("POST", SosPath), 2u);
}
TEST_F(SafetyOverlay, ACheckTheServerDoesNotHoldEndsWithAPlainWord)
{
    constexpr auto Gone = "Pemeriksaan ini sudah tidak berlaku.";
    // Answered "safe": the server does not know the case, so the check is over.
    PibboSafetyOverlay::ShowCheck("check-unknown", Network::SafetyCheckReason::Stopped, 30);
    ExpectText("Kamu aman?");
    Tap("Aman");
    ASSERT_TRUE(RunUntil([] { return !PibboSafetyOverlay::IsOpen(); }));
    ExpectText(Gone);
    // The server's error code must not reach the player; the plain sentence replaces it.
    ExpectNoText("CASE_NOT_FOUND");

    // A refused SOS says so plainly and leaves the check to be answered.
    Server().Fail("POST", SosPath, 409, "SOS_REFUSED");
    PibboSafetyOverlay::ShowCheck("check-unknown", Network::SafetyCheckReason::Stopped, 3);
    Tap("Butuh bantuan");
    ExpectText("SOS belum terkirim. Coba lagi atau telepon 112.");
    ExpectNoText("SOS_REFUSED");
    TakePicture("sos-check-unsent");

    // While the server cannot be asked, the time running out claims nothing.
    Server().Fail("GET", "/safety/cases/mine", 503, "UNAVAILABLE");
    // Outlasts the 3 s given to ShowCheck. The app then asks the server, gets the failure, and so
    // may not say that the team was told.
    RunFor(3.5);
    ExpectText("Waktu menjawab habis. Jawab jika kamu aman.");
    ExpectNoText("Tim PibboGo sudah diberi tahu. Jawab jika kamu aman.");
    EXPECT_TRUE(PibboSafetyOverlay::IsOpen());

    // When the server answers that it holds no such check, the time running out closes it.
    PibboSafetyOverlay::ShowCheck("check-unknown", Network::SafetyCheckReason::Stopped, 1);
    // The failure above is used up, so this time the server can answer that it has no such check.
    RunFor(1.5);
    ASSERT_TRUE(RunUntil([] { return !PibboSafetyOverlay::IsOpen(); }));
    ExpectText(Gone);
}
} // namespace Testing
