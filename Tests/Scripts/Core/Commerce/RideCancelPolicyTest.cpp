/*
 * Checks the cancellation rules as a table: a row holds a situation and the decision expected for
 * it, and one test body runs once per row. Small builders fill in the situation, so a row shows
 * just what sets it apart. The policy gets a plain context, without a server or an order, so a
 * further case needs no more than another row.
 */
#include "Scripts/Core/Commerce/PibboRideCancelPolicy.h"
#include "Tests/Support/WorldTest.h"

namespace Testing
{
namespace
{
using namespace ZuviQuest::Core;
using enum PibboRideCancelStage;

// Rows fill these fields by position, so a new field or a changed order affects the whole table.
// Fees are in millionths of a KUSD: 300'000 is 0.3 KUSD.
struct CancelCase
{
    const char* Name;
    PibboRideCancelContext Context;
    bool Allowed;
    std::int64_t FeeKusdUnits;
    bool Redispatch;
    int DriverStrikes;
    bool OpensDispute;
    const char* ReasonStart;
};

constexpr double Rate = 0.00057;

PibboRideCancelContext ByRider(PibboRideCancelStage stage, PibboVehicleType vehicle = PibboVehicleType::Motor)
{
    return {.Stage = stage, .Actor = PibboRideCancelActor::Rider, .Vehicle = vehicle, .KusdPerKvn = Rate};
}

// The defaults describe a driver who simply cancels. A no-show case needs both the claim and the
// seconds waited.
PibboRideCancelContext ByDriver(PibboRideCancelStage stage, bool claim = false, double waited = 0)
{
    return {.Stage = stage,
            .Actor = PibboRideCancelActor::Driver,
            .Vehicle = PibboVehicleType::Motor,
            .KusdPerKvn = Rate,
            .SecondsWaitedAtPickup = waited,
            .RiderNoShowClaim = claim};
}

// Takes the context by value, so the change works on a copy that is then returned.
template <class F>
PibboRideCancelContext With(PibboRideCancelContext context, F change)
{
    change(context);
    return context;
}

// Some rows sit on both sides of a limit: a no-show claim is turned down after 240 s with one more
// minute to wait, and allowed after 300 s.
const CancelCase Cases[] = {
    {"rider while searching", ByRider(Searching), true, 0, false, 0, false, "No driver yet"},
    {"rider in the grace window", ByRider(AcceptedGrace), true, 0, false, 0, false, "Within 2 min"},
    {"rider, driver on the way", ByRider(DriverEnRoute), true, 300'000, false, 0, false, "Driver is on the way"},
    {"rider, driver late", With(ByRider(DriverEnRoute), [](auto& c) { c.DriverLate = true; }), true, 0, false, 0, false,
     "Driver is more than 10 min late"},
    {"rider, driver stalled", With(ByRider(DriverEnRoute), [](auto& c) { c.DriverStalled = true; }), true, 0, false, 0,
     false, "Driver is not getting closer"},
    {"rider, driver arrived", ByRider(DriverArrived), true, 600'000, false, 0, false, "Driver has arrived"},
    {"rider ends a car trip after 1 km",
     With(ByRider(InTrip, PibboVehicleType::Mobil), [](auto& c) { c.KmTravelled = 1; }), true, 1'200'000, false, 0,
     false, "End the trip here"},
    {"rider ends a motor trip after 5 km", With(ByRider(InTrip), [](auto& c) { c.KmTravelled = 5; }), true, 1'100'000,
     false, 0, false, "End the trip here"},
    {"rider SOS in a trip", With(ByRider(InTrip), [](auto& c) { c.IsSos = true; }), true, 0, false, 0, true, "SOS"},
    {"rider after the end", ByRider(Finished), false, 0, false, 0, false, "Finished orders cannot be cancelled;"},
    {"driver before accepting", ByDriver(Searching), false, 0, false, 0, false, "No driver has accepted"},
    {"driver in the grace window", ByDriver(AcceptedGrace), true, 0, true, 1, false, "Rider pays nothing"},
    {"driver at pickup without a claim", ByDriver(DriverArrived), true, 0, true, 1, false, "Rider pays nothing"},
    {"driver claims a no-show after 240 s", ByDriver(DriverArrived, true, 240), false, 0, false, 0, false,
     "Wait 1 more min"},
    {"driver claims a no-show after 300 s", ByDriver(DriverArrived, true, 300), true, 600'000, false, 0, false,
     "Rider did not come"},
    {"driver stops a trip", ByDriver(InTrip), true, 0, false, 2, true, "During a trip"},
    {"driver after the end", ByDriver(Finished), false, 0, false, 0, false, "Finished orders cannot be cancelled."},
};
} // namespace

class RideCancelPolicy : public WorldTest, public testing::WithParamInterface<CancelCase>
{};

TEST_P(RideCancelPolicy, DecidesWhoPaysWhat)
{
    const CancelCase& expected = GetParam();
    const PibboRideCancelOutcome outcome = PibboRideCancelPolicy::Evaluate(expected.Context);
    EXPECT_EQ(outcome.Allowed, expected.Allowed);
    EXPECT_EQ(outcome.FeeKusdUnits, expected.FeeKusdUnits);
    // Not a column of the table: a fee, where there is one, goes to the driver.
    EXPECT_EQ(outcome.FeeToDriver, expected.FeeKusdUnits > 0);
    // For 300'000 units: 0.3 KUSD / 0.00057 is about 526.3158 KVN, and times 10^8, rounded, that
    // makes 52'631'578'947 velts.
    EXPECT_EQ(outcome.FeeKvnVelts,
              expected.FeeKusdUnits > 0 ? std::llround(expected.FeeKusdUnits / 1e6 / Rate * 1e8) : 0);
    EXPECT_EQ(outcome.Redispatch, expected.Redispatch);
    EXPECT_EQ(outcome.DriverStrikes, expected.DriverStrikes);
    EXPECT_EQ(outcome.OpensDispute, expected.OpensDispute);
    EXPECT_TRUE(outcome.ReasonEn.starts_with(expected.ReasonStart)) << outcome.ReasonEn;
    EXPECT_FALSE(outcome.ReasonId.empty());
}

// GoogleTest wants unique names without spaces or punctuation, so "rider, driver late" becomes
// "riderdriverlate". Two rows that differ just in such characters would clash. The cast is needed
// because isalnum is undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Cases, RideCancelPolicy, testing::ValuesIn(Cases), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.Name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    return name;
});
} // namespace Testing
