#include "Engine/Core/Crypto.h"
#include "Engine/Storage/Preferences.h"
#include "Platform/Desktop/DesktopApps.h"
#include "Platform/Desktop/DesktopHost.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Network/ApiClient.h"
#include "Tests/Scripts/Network/WalletTest.h"
#include "Tests/Support/App/SignIn.h"

namespace Testing
{
namespace
{
using testing::HasSubstr;
using testing::StartsWith;

class WalletConnect : public WalletTest
{
protected:
    /// Starts an attempt that the wallet leaves unanswered, and gives the link that would approve it.
    std::string Begin()
    {
        // This must be set before the flow starts, or the wallet app could answer the link as soon
        // as it opens.
        WalletApp().Answer = NeverReturn;
        Client().BeginSignedConnectFlow();
        // The challenge has to arrive and the link has to open before the next line reads the last
        // opened link.
        Step(2);
        return WalletApp().ApprovalOf(Url::Parse(OpenedLinks.back()).value());
    }

    void Deliver(std::string link)
    {
        DeliverLink(std::move(link));
        Rest();
    }

    static std::string Short()
    {
        return Text::Left(WalletApp().Address, 8) + "..." + Text::Right(WalletApp().Address, 6);
    }
};

TEST_F(WalletConnect, ApprovingInTheWalletAppSignsIn)
{
    Client().BeginSignedConnectFlow();
    // A second start during a running attempt is ignored, which is why a single challenge request
    // is expected below.
    Client().BeginSignedConnectFlow();
    ExpectText("Connect to PibboGo?");
    Tap("Approve");
    Rest();

    EXPECT_THAT(Statuses,
                testing::ElementsAre("Requesting server challenge...", "Approve connection in Korvane Wallet...",
                                     "Verifying ML-DSA-44 signature...", "Connected " + Short()));
    const auto challenges = Server().Requests("POST", "/auth/wallet/challenge");
    ASSERT_EQ(challenges.size(), 1);
    // The challenge request carries only the SHA-256 of the verifier, and the login reveals the
    // verifier itself. That ties both requests to the same client.
    const auto verifier = Server().Requests("POST", "/auth/web3-login").at(0).Body["codeVerifier"].Text();
    EXPECT_EQ(verifier.size(), 64);
    EXPECT_EQ(challenges[0].Body, (Json{{"walletType", "korvane"}, {"codeChallenge", Sha256Hex(verifier)}}));
    EXPECT_NE(AppManager::Instance()->CurrentState(), AppState::Login);
    EXPECT_EQ(Wallet::FormatPibboCompactHud(Client().PibboBalanceAtoms()), "1,200.00 PIBBO");

    Restart();
    EXPECT_TRUE(Client().IsVerifiedWalletSession());
    // The wallet session rests on the saved tokens. Without them, a restart must also forget the
    // stored address instead of showing a wallet that is no longer signed in.
    Prefs::DeleteKey(ApiClient::PrefAccess);
    Prefs::DeleteKey(ApiClient::PrefRefresh);
    Restart();
    EXPECT_FALSE(Client().IsConnected() || Prefs::HasKey(Wallet::PrefKeyAddress));
}

TEST_F(WalletConnect, AGuestBindsAfterRejectingTwice)
{
    SignInAsGuest();
    // Two rounds show that a rejection leaves nothing behind that would block the next attempt.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        Client().BeginSignedConnectFlow();
        Tap("Reject");
        Rest();
        EXPECT_EQ(Reported(), "failed: Connection rejected in Korvane Wallet.");
    }
    const auto address = LinkWallet();
    EXPECT_EQ(Reported(), "ok: Verified! +25 ZUVI bonus queued.");
    // A guest already has an account, so the wallet is bound to it. The single request shows that
    // the rejected attempts never got this far.
    EXPECT_EQ(Server().Requests("POST", "/me/wallet/bind").size(), 1);
    EXPECT_EQ(AppManager::Instance()->CurrentWalletAddress, address);
}

TEST_F(WalletConnect, ACallbackThatRelaunchesTheAppSignsInOnce)
{
    // The app is started again with the approval as its launch link, so the attempt has to be
    // picked up from the preferences.
    Options.Link = Begin();
    const auto stored = Prefs::GetString(Wallet::PrefKeyPendingAuth);
    Restart();
    Listen();
    Rest();
    EXPECT_EQ(Reported(), "ok: Connected " + Short());
    const auto verifier = Server().Requests("POST", "/auth/web3-login").at(0).Body["codeVerifier"].Text();
    // The login after the restart can still send the verifier, yet the saved text must not contain
    // it in readable form.
    EXPECT_THAT(stored, testing::Not(HasSubstr(verifier)));

    Begin();
    // The launch options still hold the used approval, and regaining focus is a moment when it
    // could be handled again.
    World::Current().SetFocus(false);
    World::Current().SetFocus(true);
    EXPECT_TRUE(Client().IsWaitingForWalletApproval()) << "the launch link must not end the new attempt";

    // Without a launch link, the restart has only the saved attempt to go by, and that attempt is
    // now too old to resume.
    Options.Link.clear();
    Skip(301);
    Restart();
    EXPECT_FALSE(Client().IsWaitingForWalletApproval() || Prefs::HasKey(Wallet::PrefKeyPendingAuth));
}

TEST_F(WalletConnect, ABadCallbackEndsTheAttempt)
{
    const auto address = "address=" + WalletApp().Address;
    // In the second case, the key decodes to " Error" and still counts as error, while the
    // malformed %zz is kept as it stands. In the fourth, wallet=kv2 makes the response incomplete
    // although a good address, a key and a signature are present.
    const std::pair<std::string, const char*> cases[] = {
        {"error=REJECTED", "Connection rejected in Korvane Wallet."},
        {"+%45rror=no+key%zz", "Wallet error: no key%zz"},
        {address + "&pubkey=p", "Incomplete wallet signature response."},
        {address + "&wallet=kv2&pubkey=p&sig=s", "Incomplete wallet signature response."},
        {address + "&pubkey=p&sig=s&nonce=other", "Wallet challenge mismatch. Please start over."}};
    for (const auto& [query, message] : cases)
    {
        Begin();
        // Scheme, host and path match in any letter case. The result is true even for a failed
        // sign-in, because it says that the link was recognised, not that it succeeded.
        EXPECT_TRUE(Client().TryHandleWalletCallbackUrl("PIBBOGO://Wallet/Callback?" + query));
        EXPECT_EQ(Reported(), std::string("failed: ") + message);
        EXPECT_FALSE(Client().IsWaitingForWalletApproval() || Prefs::HasKey(Wallet::PrefKeyPendingAuth));
    }

    const auto approval = Begin();
    // None of these counts as a callback, so the attempt stays pending and the late approval below
    // is still met with the expiry message.
    for (const auto* link :
         {"", "pibbogo://wallet/callback", "pibbogo://wallet/callback?", "pibbogo://wallet-return?a=b"})
        EXPECT_FALSE(Client().TryHandleWalletCallbackUrl(link)) << link;
    Skip(301);
    Deliver(approval);
    EXPECT_EQ(Reported(), "failed: Wallet challenge expired. Please try again.");
    // The expiry is noticed on the client, before anything is sent to the server.
    EXPECT_TRUE(Server().Requests("POST", "/auth/web3-login").empty());
}

TEST_F(WalletConnect, TheEchoMayBeTheTextTheNonceOrMissing)
{
    // The first echo decodes to " Sign\r\nthis ", so outer spaces and the kind of line break make
    // no difference. The nonce matches in any letter case, and a missing echo is accepted.
    for (const auto* echo : {"&challenge=+Sign%0D%0Athis+", "&kv_nonce=ABC", ""})
    {
        AnswerWith("POST", "/auth/wallet/challenge", R"({"success":true,"nonce":"abc","message":"Sign\nthis"})");
        Begin();
        const auto link =
            "pibbogo://wallet/callback?kv_address=" + WalletApp().Address + "&kv_pubkey=p&kv_sig=s" + echo;
        // The same link comes twice without a pause for the first to finish, and still one report
        // is expected.
        DeliverLink(link);
        Deliver(link);
        // It got as far as the server, which never issued that nonce.
        EXPECT_EQ(Reported(), "failed: The challenge is unknown, used or expired.") << echo;
    }
}

TEST_F(WalletConnect, AnUnusableChallengeOpensNothing)
{
    // A challenge without a nonce and a nonce without a challenge text give different messages.
    // The last text is 513 characters long, one more than the longest accepted.
    const std::tuple<std::string, int, const char*> cases[] = {
        {"", 502, "HTTP 502"},
        {R"({"success":false})", 200, "Challenge failed."},
        {R"({"success":true,"challenge":"c"})", 200, "Could not get challenge from server."},
        {R"({"success":true,"nonce":"n"})", 200, "Invalid challenge returned by server."},
        {R"({"success":true,"nonce":"n","challenge":")" + std::string(513, 'x') + "\"}", 200,
         "Invalid challenge returned by server."}};
    for (const auto& [body, status, message] : cases)
    {
        AnswerWith("POST", "/auth/wallet/challenge", body, status);
        Client().BeginSignedConnectFlow();
        Step(2);
        EXPECT_EQ(Reported(), std::string("failed: ") + message);
    }
    EXPECT_TRUE(OpenedLinks.empty());
}

TEST_F(WalletConnect, WithoutTheAppTheWebWalletOpens)
{
    Service<Platform::DesktopApps>().Packages.clear();
    // 512 letters take 1,024 bytes in UTF-8, so this passes only because the limit counts
    // characters. Each letter appears in the link as %C3%A9.
    AnswerWith("POST", "/auth/wallet/challenge",
               R"({"success":true,"nonce":"n","challenge":")" + Text::Repeat("é", 512) + "\"}");
    Client().BeginSignedConnectFlow();
    Step(2);
    EXPECT_EQ(Statuses.back(), "Opening Korvane Web Wallet...");
    EXPECT_THAT(OpenedLinks,
                testing::ElementsAre(Wallet::WebWalletUrl() + "&callback=pibbogo%3A%2F%2Fwallet%2Fcallback&challenge=" +
                                     Text::Repeat("%C3%A9", 512) + "&nonce=n"));

    Client().CancelPendingWalletConnect();
    EXPECT_FALSE(Client().IsWaitingForWalletApproval() || Prefs::HasKey(Wallet::PrefKeyPendingAuth));
}

TEST_F(WalletConnect, TheSignInStandsWhenTheChainIsDown)
{
    // The pattern covers the account path under each root, so the explorer cannot fill in for the
    // node.
    Server().Drop("GET", "/{root}/account/*", Sandbox::Always);
    Deliver(Begin());
    EXPECT_EQ(Reported(), "ok: Connected " + Short());
    EXPECT_NE(AppManager::Instance()->CurrentState(), AppState::Login);
    // Signing in and reading the chain are separate: the app has left the login screen and
    // reported success, while the client is not connected and keeps the chain's failure as its
    // last error.
    EXPECT_FALSE(Client().IsConnected());
    EXPECT_THAT(Client().LastError(), StartsWith("Korvane RPC error: "));
}

TEST_F(WalletConnect, DisconnectingDuringTheRedeemSignsNobodyIn)
{
    // The first path holds the login itself, the second a chain request that follows it. A
    // disconnect at either point must win over the answer released afterwards.
    for (const auto* path : {"/auth/web3-login", "/chain/objects/*"})
    {
        Server().Hold("*", path);
        Deliver(Begin());
        Reported();
        Client().Disconnect();
        Server().Release();
        Rest();
        EXPECT_FALSE(Client().IsConnected()) << path;
        EXPECT_EQ(AppManager::Instance()->CurrentState(), AppState::Login) << path;
        EXPECT_EQ(Reported(), "failed: Wallet disconnected before the signature was verified.") << path;
    }
}

TEST_F(WalletConnect, TransactionResultsAreCheckedBeforeTheyAreAnnounced)
{
    const std::string hash(16, 'a');
    // A report reads hash, status, order id and escrow action, and a missing status becomes
    // confirmed. Repeating the first result gives nothing, but the same hash with status pending
    // is reported as new. Hashes of 15 and 129 characters are refused, while 16 is enough. A
    // malformed contract id is dropped without losing the result.
    const std::pair<std::string, std::string> cases[] = {
        {"hash=" + hash + "&orderid=o1&escrowaction=mark", "ok: " + hash + "|confirmed|o1|mark"},
        {"hash=" + hash + "&orderid=o1&escrowaction=mark", ""},
        {"tx_hash=" + hash + "&status=pending&contract_id=oops", "ok: " + hash + "|pending||"},
        {"tx_hash=" + hash + "&status=Reverted", ""},
        {"tx_hash=" + hash.substr(1), ""},
        {"tx_hash=" + std::string(129, 'a'), ""},
        {"error=denied&order_id=o2&contractId=c_Ab1", "failed: denied|failed|o2|"}};
    for (const auto& [query, report] : cases)
    {
        EXPECT_EQ(Client().TryHandleWalletCallbackUrl("pibbogo://tx-result?" + query), !report.empty()) << query;
        EXPECT_EQ(Reported(), report);
    }
    EXPECT_EQ(Client().ActiveEscrowContractId, "c_Ab1");
    EXPECT_EQ(Logged.Count("Ignoring malformed contractId"), 1);
}

TEST_F(WalletConnect, AResultIsActedOnOnceWhateverHandOverFollows)
{
    const std::string confirmed = "pibbogo://tx-result?hash=" + std::string(16, 'b') + "&orderid=o1&escrowaction=mark";
    const std::string refused = "pibbogo://tx-result?error=denied&orderid=o1";
    // The confirmed result stays used up even after a refusal and further hand-overs. A refusal
    // carries no hash, so after a new hand-over the same text counts as a new answer.
    const std::pair<std::string, std::string> deliveries[] = {
        {confirmed, "ok: " + std::string(16, 'b') + "|confirmed|o1|mark"},
        {confirmed, ""},
        {refused, "failed: denied|failed|o1|"},
        {confirmed, ""},
        {refused, "failed: denied|failed|o1|"}};
    WalletApp().Answer = NeverReturn;
    for (const auto& [link, report] : deliveries)
    {
        // A fresh payment request goes out before each link, so that every delivery follows a
        // hand-over.
        Wallet::TryOpenUri("korvane://pay?to=kv1friend&amount=1&callback=pibbogo%3A%2F%2Ftx-result");
        EXPECT_EQ(Client().TryHandleWalletCallbackUrl(link), !report.empty()) << link;
        EXPECT_EQ(Reported(), report) << link;
    }
}

TEST_F(WalletConnect, AResultThatLaunchedTheAppReachesThoseWhoSubscribeAtStartUp)
{
    Quit();
    // The link and the subscription must both be in place before the launch. Hearing the event
    // shows that a result that started the app is not announced before such a subscriber is ready.
    Options.Link = "pibbogo://tx-result?error=denied&order_id=o1";
    Options.Prepare = [this] { Wallet::Ensure().OnWalletTxResult.Subscribe(this, [this] { Note(true, "heard"); }); };
    Launch();
    EXPECT_EQ(Reported(), "ok: heard");
}

TEST_F(WalletConnect, LeavingHandsOverToTheWalletAppAndKeepsTheLink)
{
    // The address is saved in upper case and comes back in lower case. Once a wallet is linked,
    // the old address is no longer offered.
    Prefs::SetString(Wallet::PrefKeyLocalNativeAddress, Text::ToUpper(WalletApp().Address));
    EXPECT_EQ(Client().GetLegacyQuickWalletAddress(), WalletApp().Address);
    LinkWallet();
    EXPECT_EQ(Client().GetLegacyQuickWalletAddress(), "");

    // Leaving is not a disconnect: the wallet app comes to the front and this app asks to quit,
    // but the link remains.
    Wallet::ReturnToKorvaneWalletOrExit();
    EXPECT_EQ(Service<Platform::DesktopApps>().InFront, Wallet::WalletAppPackageId());
    EXPECT_TRUE(Service<Platform::DesktopHost>().WantsToQuit);
    EXPECT_TRUE(Client().IsConnected());
}
} // namespace
} // namespace Testing
