/*
 * Drives the sandbox's jastip order routes as a buyer and a helper, and checks which stage and
 * which party each step accepts. Requests go through Post to the server, while Jobs and ChainStep
 * reach into the server's state to switch the scripted helper off or to plant a chain transaction.
 * The first test walks an order by hand from placing through funding to acceptance, with the
 * refusals asserted between the steps. The second leaves the script on, marks the order as funded
 * and lets time carry it to delivery, after which the buyer confirms with the pin.
 */
#include "Sandbox/Services/Chain.h"
#include "Sandbox/Services/Jastip.h"
#include "Tests/Support/SandboxTest.h"

namespace Testing
{
namespace
{
class JastipService : public SandboxTest
{
protected:
    Sandbox::User& Buyer() { return *_buyer; }
    Sandbox::User& Helper() { return *_helper; }
    Sandbox::JastipState& Jobs() { return Server().State<Sandbox::JastipState>(); }

    void SetUp() override
    {
        _buyer = &Server().AddUser("Buyer");
        _helper = &Server().AddUser("Helper");
    }

    Sandbox::Response Post(Sandbox::User& user, const std::string& path, const Json& body = Json::Object())
    {
        return Server().Call(&user, "POST", "/api/v1/jastip/" + path, body);
    }

    // A complete order that the server accepts; tests remove or replace a field to get a bad one.
    // At the store's price of 2'800'000 units, two cups come to 5'600'000, which is exactly the
    // item ceiling.
    static Json OrderBody()
    {
        return Json{{"partnerId", "ptn-kopi"},
                    {"storeName", "Kopi Pibbo Square"},
                    {"storeLat", 1.127},
                    {"storeLon", 104.047},
                    {"dropLabel", "Home"},
                    {"dropLat", 1.125},
                    {"dropLon", 104.045},
                    {"itemsSummary", nullptr},
                    {"items", Json::Array({Json{{"itemId", "kopi-susu"}, {"qty", 2}}})},
                    {"dropNote", nullptr},
                    {"vehicle", "motor"},
                    {"distanceM", 1400},
                    {"itemCeilingKusdUnits", 5'600'000},
                    {"deliveryFeeKusdUnits", 1'200'000},
                    {"tipKusdUnits", 0},
                    {"paymentAsset", "KUSD"}};
    }

    /// A transaction of the chain's ledger, as the wallet would have sent it.
    std::string ChainStep(const std::string& orderId, const std::string& action)
    {
        // Sixty-four copies of one letter chosen by the ledger's size: 'a' for an empty ledger,
        // 'b' for one entry. Each call adds an entry, so the next call gets a different hash. The
        // letters last for 26 entries.
        const std::string hash =
            std::string(64, 'a' + static_cast<char>(Server().State<Sandbox::Chain>().Transactions.size()));
        // Sender, asset and amount keep their defaults; the lock in the first test is expected to
        // pass without them.
        Server().State<Sandbox::Chain>().Transactions[hash] = {.Action = action, .OrderId = orderId};
        return hash;
    }

private:
    // Pointers because the users exist only once SetUp has run; Buyer and Helper must not be
    // called before that.
    Sandbox::User* _buyer = nullptr;
    Sandbox::User* _helper = nullptr;
};
} // namespace

TEST_F(JastipService, OrdersMoveOnlyInStageOrderAndOnlyForTheirParties)
{
    // A scripted helper could otherwise take the order once it is funded, before Helper gets to
    // it.
    Jobs().Scripted = false;
    // Neither refused body may leave an order behind, or the valid one below would meet the 409
    // for a second order.
    Json incomplete = OrderBody();
    incomplete.Remove("storeLat");
    EXPECT_EQ(Post(Buyer(), "orders", incomplete).Status, 400);
    Json unknown = OrderBody();
    unknown.Set("items", Json::Array({Json{{"itemId", "caviar"}, {"qty", 1}}}));
    EXPECT_EQ(Post(Buyer(), "orders", unknown).Status, 400);

    const Json placed = Post(Buyer(), "orders", OrderBody()).Document()["order"];
    const std::string id = placed["id"].Text();
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(placed["items"][0]["priceKusdUnits"].Int64(), 2'800'000); // priced by the store, not the app
    EXPECT_EQ(placed["pin"].Text().size(), 4u);
    EXPECT_EQ(Post(Buyer(), "orders", OrderBody()).Status, 409); // one order at a time

    const auto title = [](const Sandbox::Response& answer) { return answer.Document()["title"].Text(); };
    // The buyer breaks two rules here, as the escrow is unfunded too, so the answer shows that
    // ownership is checked before funding.
    EXPECT_EQ(title(Post(Buyer(), "orders/" + id + "/accept")), "OWN_ORDER");
    EXPECT_EQ(title(Post(Helper(), "orders/" + id + "/accept")), "ESCROW_NOT_FUNDED");
    // Empty before the lock and one offer after it: helpers see an order only once its escrow is
    // funded.
    EXPECT_EQ(Server().Call(&Helper(), "GET", "/api/v1/jastip/open-offers").Document()["offers"].Size(), 0u);

    // The action is right but the order is another one, so it cannot fund this order. It also
    // grows the ledger, which gives the real lock below its own hash.
    const std::string lockOfOther = ChainStep("jst-other", "create_and_fund_order");
    EXPECT_EQ(title(Post(Buyer(), "orders/" + id + "/escrow-verify",
                         Json{{"action", "lock"}, {"txHash", lockOfOther}, {"evidenceHash", ""}})),
              "TX_NOT_VERIFIED");
    const std::string lock = ChainStep(id, "create_and_fund_order");
    // The ledger's key has no 0x in front, so the route has to match the prefixed form to the bare
    // one.
    ASSERT_TRUE(Post(Buyer(), "orders/" + id + "/escrow-verify",
                     Json{{"action", "lock"}, {"txHash", "0x" + lock}, {"evidenceHash", ""}})
                    .IsSuccess());
    EXPECT_EQ(Server().Call(&Helper(), "GET", "/api/v1/jastip/open-offers").Document()["offers"].Size(), 1u);

    const Json taken = Post(Helper(), "orders/" + id + "/accept").Document()["order"];
    EXPECT_EQ(taken["role"].Text(), "helper");
    // The buyer's copy of this order carried a four-character pin; the helper's copy has null in
    // its place.
    EXPECT_TRUE(taken["pin"].IsNull());
    EXPECT_TRUE(taken["escrow"]["releaseSecret"].IsNull());
    EXPECT_EQ(title(Post(Buyer(), "orders/" + id + "/cancel", Json{{"reason", ""}})), "ORDER_ALREADY_ACCEPTED");
    EXPECT_EQ(title(Post(Helper(), "orders/" + id + "/deliver")), "INVALID_STAGE"); // no receipt yet
    // The receipt that delivery waits for is itself held back until the escrow is bonded. The sum
    // stays under the 5'600'000 ceiling, so the amount gives no reason to refuse.
    EXPECT_EQ(title(Post(Helper(), "orders/" + id + "/receipt", Json{{"actualItemKusdUnits", 5'000'000}})),
              "ESCROW_NOT_BONDED");
    const Sandbox::User& stranger = Server().AddUser("Stranger");
    EXPECT_EQ(Server().Call(&stranger, "GET", "/api/v1/jastip/orders/" + id + "/messages").Status, 403);
}

TEST_F(JastipService, TheScriptedHelperWorksAFundedOrderThroughToTheDoor)
{
    const std::string id = Post(Buyer(), "orders", OrderBody()).Document()["order"]["id"].Text();
    RunFor(20);
    EXPECT_EQ(Jobs().Orders.at(id).Status, "open"); // nobody takes an unfunded order

    // Sets the flag directly instead of going through escrow-verify, so this test needs no chain
    // transaction.
    Jobs().Orders.at(id).Funded = true;
    // Long enough for the script to accept, hand in a receipt and deliver; the fields checked
    // below are filled in on the way.
    RunFor(40);
    const Json active = Server().Call(&Buyer(), "GET", "/api/v1/jastip/active").Document()["buyerOrder"];
    EXPECT_EQ(active["status"].Text(), "delivered");
    EXPECT_FALSE(active["receiptEvidenceId"].Text().empty());
    EXPECT_LE(active["actualItemKusdUnits"].Int64(), 5'600'000);
    EXPECT_EQ(Server().Call(&Buyer(), "GET", "/api/v1/jastip/orders/" + id + "/messages").Document()["messages"].Size(),
              1u);

    // Five characters can never equal a four-character pin, so this fails whatever pin the order
    // was given.
    EXPECT_EQ(Post(Buyer(), "orders/" + id + "/confirm", Json{{"pin", "0000x"}}).Status, 409);
    const std::string pin = active["pin"].Text();
    EXPECT_EQ(Post(Buyer(), "orders/" + id + "/confirm", Json{{"pin", pin}}).Document()["order"]["status"].Text(),
              "completed");
}
} // namespace Testing
