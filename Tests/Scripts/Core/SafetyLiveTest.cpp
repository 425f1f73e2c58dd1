#include "Sandbox/Services/Safety.h"
#include "Scripts/Core/PibboSafetyLive.h"
#include "Scripts/Network/ApiClient.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/SignIn.h"

namespace Testing
{
namespace
{
constexpr auto SosPath = "/safety/sos";
constexpr auto MinePath = "/safety/cases/mine";
constexpr auto PointPath = "/safety/cases/{id}/location";

/// What an operation of the service reported.
struct Outcome
{
    int Calls = 0;
    bool Ok = false;
    std::string Text;
};

class SafetyLive : public Journey
{
protected:
    void SetUp() override
    {
        Launch();
        User = &EnterMap();
        Step(2);
        Server().ForgetRequests();
    }

    static PibboSafetyLive& Live() { return *PibboSafetyLive::Instance(); }

    PibboSafetyLive::Done Record(const std::shared_ptr<Outcome>& outcome)
    {
        return [outcome](bool ok, const std::string& text) {
            ++outcome->Calls;
            outcome->Ok = ok;
            outcome->Text = text;
        };
    }

    /// Raises an SOS and waits for its answer.
    Outcome Raise()
    {
        const auto outcome = std::make_shared<Outcome>();
        Live().TriggerSos(Record(outcome));
        EXPECT_TRUE(RunUntil([&] { return outcome->Calls > 0; }));
        return *outcome;
    }

    /// A "safety:update" that is neither a check nor a desk acknowledgement: the service reads its cases again.
    void PokeRestore() { Server().Push(User->Id, "safety:update", Json{{"caseId", "other"}}); }

    std::size_t Count(const char* method, const char* path) { return Server().Requests(method, path).size(); }

    Sandbox::SafetyDesk& Desk() { return Server().State<Sandbox::SafetyDesk>(); }

    Sandbox::User* User = nullptr;
};
} // namespace

TEST_F(SafetyLive, AnSosHoldsTheCaseAndSendsThePositionEveryFifteenSeconds)
{
    int opened = 0;
    PibboSafetyLive::OnSosOpened().Subscribe(this, [&] { ++opened; });
    const Outcome outcome = Raise();
    ASSERT_TRUE(outcome.Ok) << outcome.Text;
    EXPECT_EQ(opened, 1);

    const auto sos = Server().Requests("POST", SosPath);
    ASSERT_EQ(sos.size(), 1u);
    EXPECT_TRUE(sos[0].Body["lat"].IsNumber() && sos[0].Body["lon"].IsNumber()) << sos[0].RawBody;
    ASSERT_TRUE(Live().OpenSos());
    const Sandbox::SafetyCase& held = *Desk().Find(Live().OpenSos()->Id);
    EXPECT_EQ(Live().SosLink(), ApiClient::Instance()->ApiBaseUrl + "/safety/link/" + held.ShareToken + "/view");
    EXPECT_EQ(Live().Location(), PibboSafetyLive::LocationState::Sending) << "the SOS carried the position";

    RunFor(14);
    EXPECT_EQ(Count("POST", PointPath), 0u);
    RunFor(2);
    EXPECT_EQ(Count("POST", PointPath), 1u);
    RunFor(15);
    EXPECT_EQ(Count("POST", PointPath), 2u);
    EXPECT_EQ(Desk().Find(held.Id)->Points.size(), 3u);
}

TEST_F(SafetyLive, ASecondSosWhileOneIsInFlightIsRefused)
{
    Server().Hold("POST", SosPath);
    const auto first = std::make_shared<Outcome>();
    const auto second = std::make_shared<Outcome>();
    Live().TriggerSos(Record(first));
    Step(2);
    Live().TriggerSos(Record(second));
    EXPECT_EQ(second->Calls, 1);
    EXPECT_FALSE(second->Ok);
    EXPECT_EQ(second->Text, "Sedang diproses...");
    Server().Release();
    ASSERT_TRUE(RunUntil([&] { return first->Calls > 0; }));
    EXPECT_TRUE(first->Ok);
    EXPECT_EQ(Count("POST", SosPath), 1u);
}

TEST_F(SafetyLive, AFailedSosChangesNothingAndSaysWhy)
{
    Server().Fail("POST", SosPath, 503, "UNAVAILABLE");
    Outcome outcome = Raise();
    EXPECT_FALSE(outcome.Ok);
    EXPECT_EQ(outcome.Text, "UNAVAILABLE");
    Server().Drop("POST", SosPath);
    outcome = Raise();
    EXPECT_EQ(outcome.Text, "Tidak ada koneksi ke server.");
    EXPECT_FALSE(Live().OpenSos());
    EXPECT_FALSE(Live().SosLink());
}

TEST_F(SafetyLive, AnOpenCaseComesBackAfterARestart)
{
    ASSERT_TRUE(Raise().Ok);
    const std::string id = Live().OpenSos()->Id;
    Restart();
    EnterMap();
    // The restore that began on the login screen is answered after the sign-in, and is done again at once.
    ASSERT_TRUE(RunUntil([] { return PibboSafetyLive::Instance()->OpenSos().has_value(); }, 5));
    EXPECT_EQ(Live().OpenSos()->Id, id);
    EXPECT_TRUE(Live().SosLink());
    EXPECT_GE(Server().Requests("POST", SosPath).size(), 2u) << "asking again gives the case's share token";
    EXPECT_EQ(Desk().Cases.size(), 1u);
    EXPECT_TRUE(Logged.Count("repeat=True") > 0);
}

TEST_F(SafetyLive, ACaseClosedOnTheServerIsDropped)
{
    ASSERT_TRUE(Raise().Ok);
    Step(3); // the overlay's contacts
    int changes = 0;
    Live().OnChanged.Subscribe(this, [&] { ++changes; });

    // The next point is refused.
    Desk().Find(Live().OpenSos()->Id)->Status = "resolved";
    RunFor(16);
    EXPECT_FALSE(Live().OpenSos());
    EXPECT_FALSE(Live().SosLink());
    EXPECT_EQ(changes, 1);

    // A restore whose answer has no list counts as no case.
    ASSERT_TRUE(Raise().Ok);
    Server().Answer("GET", MinePath, Json::Object());
    PokeRestore();
    ASSERT_TRUE(RunUntil([&] { return !Live().OpenSos(); }));
    EXPECT_FALSE(Live().SosLink());
}

TEST_F(SafetyLive, FollowsTheDeskAndTheChecksOfTheServer)
{
    ASSERT_TRUE(Raise().Ok);
    const std::string id = Live().OpenSos()->Id;
    std::vector<std::tuple<std::string, Network::SafetyCheckReason, int>> checks;
    PibboSafetyLive::OnCheckAsked().Subscribe(this, [&](const std::string& caseId, Network::SafetyCheckReason reason,
                                                        int seconds) { checks.emplace_back(caseId, reason, seconds); });

    Server().Push(User->Id, "safety:update", Json{{"caseId", id}, {"deskAcknowledged", true}});
    Step(2);
    EXPECT_TRUE(Live().OpenSos()->DeskAcknowledged);

    Server().Push(User->Id, "safety:update", Json{{"caseId", "check-9"}, {"check", true}, {"reason", "off_route"}});
    Server().Push(User->Id, "other:event", Json{{"caseId", "check-9"}, {"check", true}});
    Server().PushPacket("42[\"safety:update\",\"not an object\"]");
    Step(2);
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0], std::make_tuple(std::string("check-9"), Network::SafetyCheckReason::OffRoute, 60));

    const std::size_t restores = Count("GET", MinePath);
    PokeRestore();
    Step(3);
    EXPECT_EQ(Count("GET", MinePath), restores + 1);

    // A pending check is asked again by every restore, with the time that is left.
    Sandbox::RaiseSafetyCheck(Server(), User->Id, "stopped", 45);
    Step(2);
    checks.clear();
    TestClock->Advance(5);
    PokeRestore();
    Step(3);
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(std::get<1>(checks[0]), Network::SafetyCheckReason::Stopped);
    EXPECT_NEAR(std::get<2>(checks[0]), 40, 1);
}

TEST_F(SafetyLive, ARestoreAnsweredAfterTheCaseChangedIsReadAgain)
{
    // Sent with the case open, answered after the player closed it: it must not raise the SOS again.
    ASSERT_TRUE(Raise().Ok);
    Server().Hold("GET", MinePath);
    PokeRestore();
    Step(3);
    const auto closed = std::make_shared<Outcome>();
    Live().ImSafe(std::nullopt, Record(closed));
    ASSERT_TRUE(RunUntil([&] { return closed->Calls > 0; }));
    ASSERT_TRUE(closed->Ok);
    const std::size_t restores = Count("GET", MinePath);
    Server().Release();
    Step(5);
    EXPECT_GT(Count("GET", MinePath), restores) << "read again";
    EXPECT_FALSE(Live().OpenSos());
    EXPECT_EQ(Count("POST", SosPath), 1u);

    // Sent with no case, answered after an SOS: it must not clear the new case.
    Server().Hold("GET", MinePath);
    PokeRestore();
    Step(3);
    ASSERT_TRUE(Raise().Ok);
    Server().Release();
    Step(5);
    ASSERT_TRUE(Live().OpenSos());
    RunFor(16);
    EXPECT_EQ(Count("POST", PointPath), 1u) << "the pings go on";
}

TEST_F(SafetyLive, ClosingWithoutACaseSendsNothing)
{
    const auto outcome = std::make_shared<Outcome>();
    Live().ImSafe(std::nullopt, Record(outcome));
    EXPECT_EQ(outcome->Calls, 1);
    EXPECT_TRUE(outcome->Ok);
    Live().ImSafe(std::string(), Record(outcome));
    EXPECT_EQ(outcome->Calls, 2);
    Step(2);
    EXPECT_TRUE(Server().Requests("POST", "/safety/*").empty());
}

TEST_F(SafetyLive, ASharedTripNeedsAToken)
{
    struct Shared
    {
        int Calls = 0;
        bool Ok = false;
        std::string Link, Error;
    };
    const auto shared = std::make_shared<Shared>();
    const auto record = [shared](bool ok, const std::string& link, const std::string& error) {
        *shared = {shared->Calls + 1, ok, link, error};
    };
    Live().ShareTrip(record);
    ASSERT_TRUE(RunUntil([&] { return shared->Calls == 1; }));
    EXPECT_TRUE(shared->Ok);
    EXPECT_TRUE(shared->Link.ends_with("/view")) << shared->Link;
    EXPECT_FALSE(Live().OpenSos()) << "a share holds no case";

    Server().Answer("POST", "/safety/share", Json{{"case", Json{{"id", "share-9"}}}, {"shareToken", ""}});
    Live().ShareTrip(record);
    ASSERT_TRUE(RunUntil([&] { return shared->Calls == 2; }));
    EXPECT_FALSE(shared->Ok);
    EXPECT_TRUE(shared->Link.empty());
    EXPECT_FALSE(shared->Error.empty());
}

TEST_F(SafetyLive, ContactsAreReplacedOnlyBySuccess)
{
    const auto outcome = std::make_shared<Outcome>();
    Live().SaveContacts({{.Name = "Ibu", .Phone = "+62 811"}}, true, Record(outcome));
    ASSERT_TRUE(RunUntil([&] { return outcome->Calls == 1; }));
    ASSERT_TRUE(outcome->Ok) << outcome->Text;
    ASSERT_EQ(Live().Contacts().size(), 1u);
    EXPECT_EQ(Live().Contacts()[0].Phone, "+62 811");
    EXPECT_TRUE(Live().ContactsLoaded());

    Server().Fail("GET", "/safety/contacts", 500, "BROKEN");
    Live().LoadContacts(Record(outcome));
    ASSERT_TRUE(RunUntil([&] { return outcome->Calls == 2; }));
    EXPECT_FALSE(outcome->Ok);
    EXPECT_EQ(Live().Contacts().size(), 1u);
}

TEST_F(SafetyLive, SignedOutTheCaseStaysAndNothingIsSent)
{
    ASSERT_TRUE(Raise().Ok);
    Step(3); // the overlay's contacts
    ApiClient::Instance()->ClearSession();
    Server().ForgetRequests();
    RunFor(70);
    EXPECT_TRUE(Live().OpenSos());
    EXPECT_TRUE(Server().Requests("*", "/safety/*").empty());

    const auto outcome = std::make_shared<Outcome>();
    Live().ImSafe(std::nullopt, Record(outcome));
    Step();
    EXPECT_FALSE(outcome->Ok);
    EXPECT_EQ(outcome->Text, "Masuk dulu untuk memakai fitur keamanan.");
}
} // namespace Testing
