/*
 * Presses through check-in and claim at reward points and checks messages, requests and what
 * survives a failure. Act makes one press and waits for its attempt to leave the Busy state; the
 * first successful press checks in, and the next one claims. The manager is shared and keeps an
 * attempt for each point, so a test that wants a fresh start calls Clear. Sandbox faults stand for
 * refused or lost answers, and skipped time brings on expiry and the next day.
 */
#include "Platform/DeviceIntegrity.h"
#include "Sandbox/Services/Points.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Network/ApiClient.h"
#include "Scripts/Network/Points/ZuviPointCheckinManager.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/SignIn.h"
#include "Tests/Support/App/Walking.h"

namespace Testing
{
namespace
{
using Manager = Network::ZuviPointCheckinManager;

// The two points differ in their demands: the fountain takes a plain check-in, the park wants
// proof of the device. The paths below repeat the fountain's id and must change with it.
constexpr auto Fountain = "zp-square-fountain";
constexpr auto Park = "zp-canal-park";
constexpr auto FountainDetail = "/zuvipoints/zp-square-fountain";
constexpr auto FountainCheckin = "/zuvipoints/zp-square-fountain/checkin";
constexpr auto FountainClaim = "/zuvipoints/zp-square-fountain/claim";

/// Gives whatever proof a test sets, at once.
class FakeIntegrity final : public Platform::DeviceIntegrity
{
public:
    bool IsConfigured() const override { return true; }
    void RequestProof(const std::string& binding, std::function<void(Platform::IntegrityProof)> onDone) override
    {
        Bindings.push_back(binding);
        // Answers inside the request itself, so the manager gets its proof before RequestProof
        // returns.
        onDone(Proof);
    }

    Platform::IntegrityProof Proof{.Id = "proof-1", .DeviceVerified = true};
    std::vector<std::string> Bindings;
};

class CheckinManager : public Journey
{
protected:
    void SetUp() override
    {
        Launch();
        Player = &EnterMap();
        // Close enough to the fountain to check in. The log is cleared afterwards, so counts in
        // the tests leave out launch and sign-in.
        StandAt(FromStart(0, -10));
        Server().ForgetRequests();
    }

    static Manager& Checkins() { return Manager::Ensure(); }

    /// One step, to its end.
    Manager::AttemptPtr Act(const std::string& id = Fountain)
    {
        Checkins().Act(id);
        // Fetched after the press and then watched until it rests. Clearing or signing out makes
        // the manager hand out a different attempt, so a pointer kept from before goes stale.
        const auto attempt = Checkins().State(id);
        EXPECT_TRUE(RunUntil([&] { return !attempt->Busy; }, 5));
        return attempt;
    }

    // Needs at least one check-in to have reached the server, as back() on an empty list is
    // undefined.
    Sandbox::Request LastCheckin() { return Server().Requests("POST", FountainCheckin).back(); }

    Sandbox::User* Player = nullptr;
};
} // namespace

TEST_F(CheckinManager, KeepsTheBodyAndKeyOnlyWhileTheServerMayNotHaveSeenThem)
{
    // After 429, 408 or 503 the check-in may still be undecided, so the retry repeats it under the
    // same key. After 403 or 400 it was judged, and the retry is a new one.
    for (const auto& [status, keeps] : {std::pair{429, true}, {408, true}, {503, true}, {403, false}, {400, false}})
    {
        Checkins().Clear();
        Server().Fail("POST", FountainCheckin, status, "NOPE");
        EXPECT_EQ(Act()->Message, "Check-in unconfirmed. Retry to verify server status");
        const Sandbox::Request first = LastCheckin();
        // Moves the clock on, so a body built anew could differ in its capture time; equal bodies
        // then show that the first was kept.
        RunFor(1);
        EXPECT_EQ(Act()->Message, "Location verified. Claim your reward");
        const Sandbox::Request second = LastCheckin();
        EXPECT_EQ(first.Header("Idempotency-Key") == second.Header("Idempotency-Key"), keeps) << status;
        if (keeps)
            EXPECT_EQ(first.RawBody, second.RawBody) << status;
    }
}

TEST_F(CheckinManager, SendsThePlainBodyOfAnOrdinaryPoint)
{
    Act();
    const Json body = LastCheckin().Body;
    std::vector<std::string> members, device;
    for (const auto& member : body.Members())
        members.push_back(member.Name);
    for (const auto& member : body["device"].Members())
        device.push_back(member.Name);
    // The exact lists also prove an absence: an ordinary point gets neither a proof id nor an
    // integrity flag.
    EXPECT_EQ(members, (std::vector<std::string>{"location", "capturedAt", "device"}));
    EXPECT_EQ(device, (std::vector<std::string>{"platform", "osVersion", "appVersion", "model"}));
    EXPECT_EQ(body["device"]["platform"].Text(), "editor");
    EXPECT_TRUE(body["location"]["accuracyM"].IsNumber());
}

TEST_F(CheckinManager, TellsTheFirstKnownFlag)
{
    // The unknown flag is passed over and does not force the general text, which is left for lists
    // with no known flag and for no list at all.
    const std::vector<std::string> flags{"SOMETHING_NEW", "OUT_OF_RANGE", "LOW_ACCURACY"};
    EXPECT_EQ(Manager::FlagMessage(&flags), "Move closer to this ZuviPoint");
    const std::vector<std::string> unknown{"SOMETHING_NEW"};
    EXPECT_EQ(Manager::FlagMessage(&unknown), "Check-in not eligible");
    EXPECT_EQ(Manager::FlagMessage(nullptr), "Check-in not eligible");
    EXPECT_EQ(Manager::Indonesian("Move closer to this ZuviPoint"), "Dekati ZuviPoint ini");
    // A message without a translation gives an empty text, not the English one.
    EXPECT_EQ(Manager::Indonesian("GPS fix expired. Wait for a fresh fix"), "");
}

TEST_F(CheckinManager, ClaimsRefreshesAndThenRestsUntilTheNextDay)
{
    EXPECT_TRUE(Act()->Eligible);
    const auto attempt = Act();
    EXPECT_TRUE(attempt->Claimed && !attempt->ProfilePending && !attempt->Eligible);
    EXPECT_EQ(attempt->Message, "Reward claimed today");
    EXPECT_EQ(AppManager::Instance()->Player->CurrentXP, 50);
    EXPECT_EQ(attempt->Reward.Xp, 50);

    // With today's reward claimed, a further press must not send anything.
    const std::size_t sent = Server().Requests().size();
    Act();
    EXPECT_EQ(Server().Requests().size(), sent);

    // Midnight in UTC+7 is 17:00 UTC.
    const std::int64_t now = Time::UnixSeconds();
    // Counts the seconds to the next 17:00 UTC. At 18:00 that is 61200 - 64800 + 86400 = 82800, or
    // 23 hours; the added day keeps the sum from going negative, and the last second steps past
    // midnight.
    Skip(double((17 * 3600 - now % 86400 + 86400) % 86400) + 1);
    EXPECT_FALSE(Checkins().State(Fountain)->Claimed);
}

TEST_F(CheckinManager, CountsAClaimAnsweredAlreadyClaimedAsClaimed)
{
    Act();
    Server().Fail("POST", FountainClaim, 409, "ALREADY_CLAIMED_TODAY");
    const auto attempt = Act();
    EXPECT_TRUE(attempt->Claimed && !attempt->Eligible);
    EXPECT_EQ(attempt->Message, "Reward claimed today");
    // This answer brings no reward data, and the profile is fetched once.
    EXPECT_EQ(Server().Requests("GET", "/me").size(), 1u);
}

TEST_F(CheckinManager, AClaimWhoseAnswerWasLostNeverExpiresOverTheReward)
{
    Act();
    // The server handles the claim but its answer is lost, so the next press has to find out that
    // the reward was given.
    Server().Inject("POST", FountainClaim, {.LoseAnswer = true});
    EXPECT_EQ(Act()->Message, "Claim unconfirmed. Retry to verify server status");
    const auto attempt = Act();
    EXPECT_TRUE(attempt->Claimed);
    EXPECT_FALSE(attempt->Eligible);
    // Longer than an unclaimed check-in lasts, so an expiry that ignored the claim would replace
    // the message.
    Skip(400);
    EXPECT_EQ(Checkins().State(Fountain)->Message, "Reward claimed today");
}

TEST_F(CheckinManager, AnUnclaimedCheckinExpiresWithoutARequest)
{
    EXPECT_TRUE(Act()->Eligible);
    Server().ForgetRequests();
    Skip(301);
    // Asking for the state is enough to show the expiry; no press and no request are needed.
    const auto attempt = Checkins().State(Fountain);
    EXPECT_FALSE(attempt->Eligible);
    EXPECT_EQ(attempt->Message, "Check-in expired. Check in again");
    EXPECT_TRUE(Server().Requests("*", "/zuvipoints/*").empty());
}

TEST_F(CheckinManager, ASignOutDuringAStepEndsItAndForgetsTheAttempts)
{
    // Keeps the step waiting for the point's details, so the sign-out falls in the middle of it.
    Server().Hold("GET", FountainDetail);
    Checkins().Act(Fountain);
    const auto attempt = Checkins().State(Fountain);
    Step(2);
    AppManager::Instance()->Logout();
    Server().Release();
    Step(3);
    // The old attempt keeps its last message, as the late answer must not touch it. No check-in
    // follows, and a new attempt has taken its place.
    EXPECT_EQ(attempt->Message, "Checking server status...");
    EXPECT_NE(Checkins().State(Fountain), attempt);
    EXPECT_TRUE(Server().Requests("POST", FountainCheckin).empty());
}

TEST_F(CheckinManager, WantsAFreshPreciseFix)
{
    Walker().AccuracyMeters = 45;
    // Gives the walker time to report a fix with the new, coarser accuracy.
    Skip(2);
    EXPECT_EQ(Act()->Message, "Wait for a fresh, precise GPS fix");
    EXPECT_TRUE(Server().Requests("POST", FountainCheckin).empty());
}

TEST_F(CheckinManager, SendsTheLatestFixOfAPlayerWhoHasStoodStill)
{
    // Readings that stay within the jitter hold the place but still count as fresh fixes.
    for (int second = 0; second < 90; ++second)
        Skip(1);
    EXPECT_EQ(Act()->Message, "Location verified. Claim your reward");
    const auto capturedAt = DateTime::Parse(LastCheckin().Body["capturedAt"].Text());
    ASSERT_TRUE(capturedAt);
    // The capture time must come from the latest reading and not from the moment the player
    // stopped.
    EXPECT_LT(DateTime::UtcNow().SecondsSince(*capturedAt), 5);
}

TEST_F(CheckinManager, ProvesTheDeviceWhereThePointAsksForIt)
{
    StandAt(FromStart(-60, 40));
    Server().ForgetRequests();
    // No integrity provider is set up yet, so the step ends before a check-in is sent.
    EXPECT_EQ(Act(Park)->Message, "Rewards are unavailable without device verification");
    EXPECT_TRUE(Server().Requests("POST", "/zuvipoints/*/checkin").empty());

    // A detail that does not say counts as asking for it.
    Server().Answer("GET", FountainDetail, Json{{"id", Fountain}, {"isClaimedToday", false}});
    StandAt(FromStart(0, -10));
    EXPECT_EQ(Act()->Message, "Rewards are unavailable without device verification");

    auto& integrity = Provide<Platform::DeviceIntegrity, FakeIntegrity>();
    StandAt(FromStart(-60, 40));
    EXPECT_EQ(Act(Park)->Message, "Location verified. Claim your reward");
    const Json body = Server().Requests("POST", "/zuvipoints/zp-canal-park/checkin").back().Body;
    EXPECT_EQ(body["integrityProofId"].Text(), "proof-1");
    EXPECT_TRUE(body["device"]["integrityVerified"].Bool());
    // One proof for one check-in, bound to the point by the id at the start of its binding.
    ASSERT_EQ(integrity.Bindings.size(), 1u);
    EXPECT_TRUE(integrity.Bindings[0].starts_with("zp-canal-park|"));

    // The park is already checked in, so without this the next press would claim and never ask for
    // a proof.
    Checkins().Clear();
    integrity.Proof = {.ErrorCode = "DEVICE_PROOF_PAUSED"};
    EXPECT_EQ(Act(Park)->Message, "Device verification paused. Try later");
}
} // namespace Testing

namespace Testing
{
TEST_F(CheckinManager, APauseEndsTheStepAndTheNextPressGoesOn)
{
    EXPECT_EQ(Checkins().State(""), nullptr);
    EXPECT_TRUE(Act()->Eligible);
    Server().Hold("POST", FountainClaim);
    Checkins().Act(Fountain);
    const auto attempt = Checkins().State(Fountain);
    // Brings the press as far as the held claim, so that the pause hits a request under way.
    Step(3);
    ASSERT_TRUE(attempt->Busy);
    Checkins().Act(Fountain);
    Minimise(5);
    EXPECT_FALSE(attempt->Busy);
    // The check-in outlives the pause, so the next press claims and need not check in again.
    EXPECT_TRUE(attempt->Eligible);
    Server().Release();
    Step(3);

    const std::string key = attempt->Key;
    EXPECT_TRUE(Act()->Claimed);
    const auto claims = Server().Requests("POST", FountainClaim);
    // The server may have seen the interrupted claim, so the repeat has to carry the same key to
    // count as the same one.
    EXPECT_EQ(claims.back().Header("Idempotency-Key"), key);
}
} // namespace Testing
