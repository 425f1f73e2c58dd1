/*
 * Checks the sandbox's ride API: quoting, booking, the offer to a driver, the stages of a ride and
 * the escrow that locks its fare. The fixture switches the scripted driver and rider off, so a
 * ride moves only when a test asks for it. Ask and Quote send requests as a given user, TestClock
 * and Tick move time for offers and expiry, and the chain's ledger is filled by hand. A ride goes
 * from quote to booking, offer, acceptance and arrival, and its start is then held back by an
 * unlocked fare or a wrong pin.
 */
#include "Sandbox/Services/Rides.h"
#include "Sandbox/Services/Chain.h"
#include "Tests/Support/SandboxTest.h"

namespace Testing
{
namespace
{
class RidesService : public SandboxTest
{
protected:
    RidesService()
    {
        // The base class is already constructed, so Server() can be used here. A scripted driver
        // left on could take the ride that a test's own driver is waiting for.
        auto& state = Server().State<Sandbox::RidesState>();
        state.ScriptedDriver = state.ScriptedRider = false;
    }

    Sandbox::Response Ask(Sandbox::User& user, std::string method, std::string path, const Json& body = {})
    {
        return Server().Call(&user, std::move(method), "/api/v1" + path, body);
    }

    // The trip is fixed, so quotes from separate calls differ in id, owner and age but not in
    // route.
    std::string Quote(Sandbox::User& user)
    {
        const Json body{{"pickup", Json{{"lat", 1.1262}, {"lon", 104.0464}}},
                        {"dest", Json{{"lat", 1.14}, {"lon", 104.03}}},
                        {"vehicle", "motor"}};
        return Ask(user, "POST", "/rides/quote", body).Document()["quote"]["id"].Text();
    }
};
} // namespace

TEST_F(RidesService, HoldsEveryStepToItsStageAndSide)
{
    Sandbox::User& rider = Server().AddUser("Rider");
    Sandbox::User& driver = Server().AddUser("Driver");
    const std::string quote = Quote(rider);
    ASSERT_FALSE(quote.empty());
    // A quote works only for the user who asked for it. The driver's attempt must not use it up,
    // since the rider books with it next.
    EXPECT_EQ(Ask(driver, "POST", "/rides", Json{{"quoteId", quote}}).Status, 404);
    const Json booked = Ask(rider, "POST", "/rides", Json{{"quoteId", quote}}).Document();
    const std::string id = booked["order"]["id"].Text();
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(booked["order"]["releaseSecret"].Text().empty(), true) << "only inside the escrow record";
    EXPECT_FALSE(booked["order"]["escrow"]["releaseSecret"].Text().empty());

    // An outsider is told that the ride does not exist, while the rider, who may see it, gets 403
    // for a step that belongs to the driver.
    EXPECT_EQ(Ask(driver, "GET", "/rides/" + id).Status, 404);
    EXPECT_EQ(Ask(rider, "POST", "/rides/" + id + "/arrived", Json::Object()).Status, 403);

    // The driver comes online with the vehicle the ride asks for, 0.0062 degrees of latitude and
    // 0.0064 of longitude from the pickup, which is about 1 km.
    Ask(driver, "POST", "/driver/presence",
        Json{{"online", true}, {"vehicle", "motor"}, {"lat", 1.12}, {"lon", 104.04}});
    Server().Tick();
    // The test's clock moves only when told to, so it is put forward between the two ticks to let
    // the server bring the waiting ride and the new driver together.
    TestClock->Advance(1.0);
    Server().Tick();
    const Json offer = Ask(driver, "GET", "/rides/active").Document()["offer"];
    ASSERT_EQ(offer["orderId"].Text(), id);
    const Json taken =
        Ask(driver, "POST", "/driver/offers/" + offer["id"].Text() + "/accept", Json::Object()).Document();
    EXPECT_EQ(taken["order"]["role"].Text(), "driver");
    // Blank for the driver, so the pin used for the start below has to come from the rider's
    // booking answer.
    EXPECT_EQ(taken["order"]["pin"].Text(), "");
    EXPECT_EQ(taken["order"]["escrow"]["releaseSecret"].Text(), "");

    // The right side at the wrong stage gives 409, unlike the 403 above for the wrong side.
    EXPECT_EQ(Ask(driver, "POST", "/rides/" + id + "/complete", Json::Object()).Status, 409);
    EXPECT_EQ(Ask(driver, "POST", "/rides/" + id + "/arrived", Json::Object()).Status, 200);
    const std::string pin = booked["order"]["pin"].Text();
    EXPECT_EQ(Ask(driver, "POST", "/rides/" + id + "/start", Json{{"pin", pin}}).Document()["title"].Text(),
              "ESCROW_NOT_FUNDED");

    // The fare is locked only by a matching transaction on the chain, once.
    auto& chain = Server().State<Sandbox::Chain>();
    // The short one names the right order but pays 1 unit. The other two differ only in the order
    // id, so the id alone decides between them.
    chain.Transactions["tx-short"] = {
        .From = "kv1x", .Action = "create_and_fund_order", .OrderId = id, .Asset = "KVN", .Amount = 1};
    chain.Transactions["tx-other"] = {
        .Action = "create_and_fund_order", .OrderId = "else", .Asset = "KVN", .Amount = 1'000'000'000'000};
    chain.Transactions["tx-good"] = {
        .Action = "create_and_fund_order", .OrderId = id, .Asset = "KVN", .Amount = 1'000'000'000'000};
    const auto verify = [&](std::string hash) {
        return Ask(rider, "POST", "/rides/" + id + "/escrow-verify",
                   Json{{"action", "lock"}, {"txHash", hash}, {"evidenceHash", ""}});
    };
    EXPECT_EQ(verify("tx-none").Status, 404);
    EXPECT_EQ(verify("tx-short").Document()["title"].Text(), "ESCROW_AMOUNT_SHORT");
    EXPECT_EQ(verify("tx-other").Document()["title"].Text(), "TX_MISMATCH");
    EXPECT_EQ(verify("tx-good").Document()["order"]["escrowStatus"].Text(), "locked");
    EXPECT_EQ(verify("tx-good").Document()["title"].Text(), "TX_ALREADY_USED");

    // Four wrong pins answer 400 and the fifth answers 423. After that even the right pin gets
    // 423, so the lock-out is checked before the pin.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Ask(driver, "POST", "/rides/" + id + "/start", Json{{"pin", "x"}}).Status, 400);
    EXPECT_EQ(Ask(driver, "POST", "/rides/" + id + "/start", Json{{"pin", "x"}}).Status, 423);
    EXPECT_EQ(Ask(driver, "POST", "/rides/" + id + "/start", Json{{"pin", pin}}).Status, 423);
}

TEST_F(RidesService, AQuoteExpiresAndAQuoteNeedsBothEnds)
{
    Sandbox::User& rider = Server().AddUser("Rider");
    const std::string quote = Quote(rider);
    // An expired quote is still known until its owner asks again, so the answer names the expiry
    // instead of giving 404.
    TestClock->Advance(301.0);
    EXPECT_EQ(Ask(rider, "POST", "/rides", Json{{"quoteId", quote}}).Document()["title"].Text(), "QUOTE_EXPIRED");
    EXPECT_EQ(Ask(rider, "POST", "/rides/quote", Json{{"pickup", Json{{"lat", 1.1}}}}).Status, 400);

    // Asking again forgets the expired quote, so a long run does not pile them up.
    Sandbox::User& other = Server().AddUser("Other");
    const std::string othersQuote = Quote(other);
    TestClock->Advance(301.0);
    const std::string fresh = Quote(rider);
    // Only the asking user's stale quotes are dropped: the rider's first id is gone, while the
    // other user's quote, by now 301 seconds old, still answers as expired.
    EXPECT_EQ(Ask(rider, "POST", "/rides", Json{{"quoteId", quote}}).Status, 404);
    EXPECT_EQ(Ask(other, "POST", "/rides", Json{{"quoteId", othersQuote}}).Document()["title"].Text(), "QUOTE_EXPIRED");
    EXPECT_EQ(Ask(rider, "POST", "/rides", Json{{"quoteId", fresh}}).Status, 200);
}

TEST_F(RidesService, ARideSettlesInEveryAssetTheBookingScreenOffersAndLocksItsFareInThatAsset)
{
    struct Case
    {
        std::string Asset;
        std::string Settles;
        std::string AssetId;
    };
    // With no asset named the ride settles in KVN, and lower-case kusd is read as KUSD.
    const std::vector<Case> cases{{"", "KVN", "kvn:native"},
                                  {"KVN", "KVN", "kvn:native"},
                                  {"kusd", "KUSD", "kvn:kusd"},
                                  {"PIBBO", "PIBBO", Sandbox::Chain::PibboAssetId}};
    for (const Case& c : cases)
    {
        // Each case gets a rider of its own, so a booking from the case before cannot get in the
        // way.
        Sandbox::User& rider = Server().AddUser("Rider " + c.Asset);
        Json body{{"quoteId", Quote(rider)}};
        // The empty case leaves the field out instead of sending empty text, so it tests the
        // default.
        if (!c.Asset.empty())
            body.Set("paymentAsset", c.Asset);
        const Json order = Ask(rider, "POST", "/rides", body).Document()["order"];
        EXPECT_EQ(order["paymentAsset"].Text(), c.Settles) << c.Asset;
        EXPECT_EQ(order["escrow"]["assetId"].Text(), c.AssetId) << c.Asset;
        const std::int64_t velts = order["totalKvnVelts"].Int64();
        // The escrow counts in units of the settling asset: KUSD takes the fare's own KUSD total,
        // PIBBO multiplies the velts by its fixed rate, and KVN takes the velts as they are.
        const std::int64_t due = c.Settles == "KUSD"    ? order["fare"]["totalKusdUnits"].Int64()
                                 : c.Settles == "PIBBO" ? velts * Sandbox::Chain::PibboAtomsPerVelt
                                                        : velts;
        // A due of zero would also match an escrow of zero, so the comparison below needs this
        // first.
        EXPECT_GT(due, 0) << c.Asset;
        EXPECT_EQ(order["escrow"]["amountUnits"].Int64(), due) << c.Asset;
    }
    Sandbox::User& rider = Server().AddUser("Rider in ZUVI");
    // An asset the service does not settle in is refused; it does not fall back to KVN.
    EXPECT_EQ(Ask(rider, "POST", "/rides", Json{{"quoteId", Quote(rider)}, {"paymentAsset", "ZUVI"}}).Status, 400);
}
} // namespace Testing
