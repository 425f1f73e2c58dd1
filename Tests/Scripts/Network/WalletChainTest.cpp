/*
 * Checks amount formatting, address checking and JSON scanning as plain functions, then runs the
 * wallet client against a sandboxed server through the WalletChain fixture. A fixture test scripts
 * the server's answers, starts a refresh or a faucet request, and compares the text of the
 * outcome, which begins with "ok: " or "failed: ". Answers have to be scripted before the call
 * that fetches them. Linking a wallet makes requests and reports of its own, so the fixture clears
 * both before a test counts or compares anything.
 */
#include "Engine/Storage/Preferences.h"
#include "Scripts/Network/JsonScanner.h"
#include "Tests/Scripts/Network/WalletTest.h"

namespace Testing
{
namespace
{
using Client = KorvaneWalletClient;
constexpr std::int64_t Kvn = Client::VeltsPerKvn;

TEST(WalletAmounts, AreFormattedWithoutLosingOrInventingDigits)
{
    // The plain formats cut extra digits instead of rounding: 199,999,999 gives 1.99, and -5 keeps
    // its sign as -0.00. INT64_MIN is listed because its magnitude does not fit in an int64, so
    // negating it directly would overflow. The compact form starts at 10,000 and rounds to one
    // decimal, so 12,250 is 12.25K and shows as 12.3K. The unit is chosen before rounding, which
    // is why 999,950 gives 1000K and not 1M.
    const std::tuple<std::string (*)(std::int64_t), std::int64_t, const char*> cases[] = {
        {Client::FormatKvn, 0, "0.00 KVN"},
        {Client::FormatKvn, 1, "0.00000001 KVN"},
        {Client::FormatKvn, -110'000'000, "-1.10 KVN"},
        {Client::FormatPibbo, 123'456'789'012'345, "1,234,567.89012345 PIBBO"},
        {Client::FormatKvn, INT64_MIN, "-92,233,720,368.54775808 KVN"},
        {Client::FormatKvnNumberOnly, 199'999'999, "1.99"},
        {Client::FormatPibboNumberOnly, -5, "-0.00"},
        {Client::FormatKvnCompactHud, 10'000 * Kvn - 1, "9,999.99 KVN"},
        {Client::FormatKvnCompactHud, 10'000 * Kvn, "10K KVN"},
        {Client::FormatKvnCompactHud, -12'250 * Kvn, "-12.3K KVN"},
        {Client::FormatKvnCompactHud, 999'950 * Kvn, "1000K KVN"},
        {Client::FormatPibboCompactHud, 2'500'000 * Kvn, "2.5M PIBBO"},
        {Client::FormatKvnCompactHud, 1'500'000'000 * Kvn, "1.5B KVN"},
        {Client::FormatKusd, 1'234'999'999, "1,234.99 KUSD"}};
    for (const auto& [format, amount, text] : cases)
        EXPECT_EQ(format(amount), text);
}

TEST(WalletAmounts, AnAddressIsCheckedInItsNormalForm)
{
    std::string normal;
    // Outer spaces are trimmed and letters lowered before the check, and the result is handed back
    // through the second argument.
    EXPECT_TRUE(Client::IsValidKorvaneAddress("  KV1ABCDEFGHIJ0123456 ", normal));
    EXPECT_EQ(normal, "kv1abcdefghij0123456");
    EXPECT_TRUE(Client::IsValidKorvaneAddress("kv1" + std::string(117, 'a')));
    // The normal form above is 20 characters long, so its first 19 fall just below the minimum.
    // The accepted "kv1" plus 117 letters makes 120, and one letter more is refused.
    for (const auto& bad :
         {normal.substr(0, 19), "kv1" + std::string(118, 'a'), normal + "_", normal + "é", "x" + normal})
        EXPECT_FALSE(Client::IsValidKorvaneAddress(bad)) << bad;
}

TEST(JsonScanning, FindsValuesByPlainSearch)
{
    using namespace JsonScanner;
    // The first object hides braces and an escaped quote inside a string, which must not end it
    // early. The last one is never closed, so the third call finds no object.
    const std::string json =
        "[{\"a\":\"}\\\"{\",\"b\":{\"n\": \"12\"}},{\"late\":\n5,\"t\":\n TRUE,\"q\":\"true\"},{\"cut";
    std::size_t cursor = 0;
    std::string_view first, second, none;
    ASSERT_TRUE(TryNextJsonObject(json, cursor, first) && TryNextJsonObject(json, cursor, second));
    EXPECT_FALSE(TryNextJsonObject(json, cursor, none));

    // The key sits in a nested object and its number is quoted, and both are accepted.
    EXPECT_EQ(ExtractJsonLong(first, "n"), 12);
    EXPECT_EQ(ExtractJsonLong(second, "late"), 0);
    // The string lookup takes the next quoted text after the key. The value 5 has no quotes, so
    // the following key, t, is what comes back.
    EXPECT_EQ(ExtractJsonString(second, "late"), "t");
    EXPECT_EQ(ExtractJsonString(second, "absent"), "");
    EXPECT_TRUE(ExtractJsonBool(second, "t"));
    EXPECT_FALSE(ExtractJsonBool(second, "q"));
}

class WalletChain : public WalletTest
{
protected:
    void Link()
    {
        LinkWallet();
        // Reading the report also empties it, so the outcome of linking cannot show up in the
        // test's first comparison.
        Reported();
        Server().ForgetRequests();
    }

    std::string Refresh()
    {
        Client().RefreshConnectedBalances(Noted());
        Rest();
        return Reported();
    }

    std::string AskTheFaucet()
    {
        Client().RequestDevnetFaucet(Noted());
        // ASSERT_TRUE cannot be used here, because it needs a function that returns void.
        EXPECT_TRUE(RunUntil([&] { return !Outcomes.empty(); }, 20));
        return Reported();
    }
};

TEST_F(WalletChain, WithNoChainTheDefaultsStand)
{
    // The drop has to precede the restart, so that the client starts without a single answer from
    // the chain.
    Server().Drop("*", "/*", Sandbox::Always);
    Restart();
    Rest();
    EXPECT_FALSE(Client().IsNetworkReachable() || Client().HasLiveDexRate() || Client().DevFaucetEnabled());
    // One KUSD is 1,000,000 units and yields about 1,754.386 KVN, a default rate of 0.00057 KUSD
    // per KVN. An amount too large to convert stops at INT64_MAX instead of wrapping.
    EXPECT_EQ(Client().ConvertKusdUnitsToKvnVelts(1'000'000), 175'438'596'491);
    EXPECT_EQ(Client().ConvertKusdUnitsToKvnVelts(INT64_MAX), INT64_MAX);
    EXPECT_EQ(Refresh(), "failed: Connect a verified Korvane Wallet first.");
    EXPECT_EQ(AskTheFaucet(), "failed: Connect and sign with Korvane Wallet first.");
}

TEST_F(WalletChain, TheExplorerStandsInForAFailedNodeButNotForABadAccount)
{
    Link();
    WalletBalances()["KVN"] = Kvn;
    AnswerWith("GET", "/chain/status", "<html>");
    AnswerWith("GET", "/scan/status", R"({"chain_id":"other","height":9,"dev_faucet_enabled":false})");
    Server().Drop("GET", "/chain/account/*");
    EXPECT_EQ(Refresh(), "ok: Connected " + Client().GetShortAddress() + " • 1.00 KVN");
    EXPECT_EQ(Client().LatestHeight(), 9);
    EXPECT_TRUE(Client().DevFaucetEnabled()) << "the web host's faucet is open";

    // The node does answer this time, so its unusable account is reported and the explorer is not
    // used to cover for it. The balance from the earlier refresh stays in place.
    AnswerWith("GET", "/chain/account/*", "null");
    EXPECT_EQ(Refresh(), "failed: Empty account response from Korvane RPC.");
    AnswerWith("GET", "/chain/account/*", "{");
    EXPECT_THAT(Refresh(), testing::StartsWith("failed: Account parse error: "));
    EXPECT_EQ(Client().BalanceVelts(), Kvn);
}

TEST_F(WalletChain, RatesAndTokensComeFromTheActiveEntries)
{
    Link();
    AnswerWith("GET", "/chain/gas/config", R"({"base_fee_transfer":7,"base_fee_market":0})");
    // Pool p1 lists its assets in reverse and in mixed case: 570 KUSD against 1,000 KVN gives
    // 0.57. The paused pool and the one with an empty reserve must not affect the rate. The last
    // pool is recognised by its id, and 3 / 4 gives 0.75.
    AnswerWith("GET", "/chain/dex/pools",
               R"([
        {"pool_id":"p1","asset_0":"KVN:KUSD","asset_1":"kvn:native","reserve_0":"570000000","reserve_1":1e11},
        {"pool_id":"p2","status":"Paused","asset_0":"kvn:native","asset_1":"kvn:kusd","reserve_0":1,"reserve_1":1},
        {"pool_id":"p3","asset_0":"kvn:native","asset_1":"kvn:kusd","reserve_0":0,"reserve_1":1},
        {"pool_id":")" +
                   Wallet::PibboKvnPoolId() +
                   R"(","asset_0":"kvn:native","asset_1":"x","reserve_0":3,"reserve_1":4}])");
    // Only 5 and 6 count towards the 11: a missing status passes as active, while negative and
    // spent entries are skipped.
    AnswerWith("GET", "/chain/objects/*", R"([
        {"denom":"kvn:kusd","balance":5},{"asset":"kvn:kusd","balance_base_units":"6","status":"active"},
        {"asset_id":"kvn:kusd","balance":-9},{"asset_id":"kvn:kusd","balance":9,"status":"Spent"}])");
    Refresh();

    EXPECT_DOUBLE_EQ(Client().LiveKusdPerKvn(), 0.57);
    EXPECT_EQ(Client().ActiveDexPoolId(), "p1");
    EXPECT_DOUBLE_EQ(Client().LiveKvnPerPibbo(), 0.75);
    EXPECT_EQ(Client().BaseTransferGasVelts(), 7);
    EXPECT_EQ(Client().BaseMarketGasVelts(), 2000);
    EXPECT_EQ(Client().KusdBalanceUnits(), 11);
    EXPECT_EQ(Client().PibboBalanceAtoms(), 0);
}

TEST_F(WalletChain, TheFaucetGrantsKvnAndGas)
{
    Link();
    EXPECT_EQ(AskTheFaucet(), "ok: Faucet confirmed! 1,001.00 KVN");
    // The balance of 100,100,000,000 velts divided by 2,000 velts of gas per transaction gives
    // this count.
    EXPECT_EQ(Client().EstimatedGasTxCount(), 50'050'000);
    const auto posts = Server().Requests("POST", "/rpc/faucet");
    ASSERT_EQ(posts.size(), 2);
    EXPECT_THAT(posts[0].RawBody,
                testing::MatchesRegex(R"(\{"address":"kv1.*","object_id":"0x[0-9a-f]{32}","amount":100000000000\})"));

    // A server error and a 429 with an empty body both let the request move on to the next host.
    // The explorer needs two answers because one faucet request sends two posts.
    AnswerWith("POST", "/rpc/faucet", "", 500);
    AnswerWith("POST", "/chain/faucet", "", 429);
    Server().Answer("POST", "/scan/faucet", {}, 2);
    EXPECT_EQ(AskTheFaucet(), "ok: Faucet sent! Balance updates on next block.");
    EXPECT_EQ(Server().Requests("POST", "/scan/faucet").size(), 2);
}

TEST_F(WalletChain, AFaucetsRefusalIsQuoted)
{
    Link();
    // A refusal that has a body ends the request at the first host. Long bodies are cut at 160
    // characters, not bytes, so a two-byte letter is never split.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"code":"C","message":"M"})", "[C] M"},
        {R"({"code":"C"})", "Faucet error (C)"},
        {R"({"error":"E"})", "Rate limit (429): E"},
        {" ", "429 HTTP 429"},
        {Text::Repeat("é", 300), "HTTP 429: " + Text::Repeat("é", 160) + "..."}};
    for (const auto& [body, message] : cases)
    {
        AnswerWith("POST", "/rpc/faucet", body, 429);
        EXPECT_EQ(AskTheFaucet(), "failed: " + message);
    }
    EXPECT_TRUE(Server().Requests("POST", "/chain/faucet").empty());
}

TEST_F(WalletChain, LateAnswersDoNotUndoADisconnect)
{
    Link();
    // With a balance above zero on the server, a late answer that was still applied would show in
    // the final sum.
    WalletBalances()["KVN"] = Kvn;
    // One account request is held for each of the three calls below, so all of them are in flight
    // at the disconnect.
    Server().Hold("GET", "/chain/account/*", 3);
    Client().RequestDevnetFaucet();
    Client().RefreshConnectedBalances();
    Client().RefreshAllAsync();
    RunFor(3);
    ASSERT_EQ(Server().HeldCount(), 3);

    Client().Disconnect();
    Server().Release();
    RunFor(5);
    EXPECT_FALSE(Client().IsConnected() || Prefs::HasKey(Wallet::PrefKeyAddress));
    EXPECT_EQ(Client().BalanceVelts() + Client().KusdBalanceUnits(), 0);
}
} // namespace
} // namespace Testing
