/*
 * Takes the wallet screen through connecting, rejection, the faucet, switching wallets and moving
 * on to the QR screen. A simulated wallet app answers the requests, and its Answer setting decides
 * whether it approves, rejects or stays silent. The tests then compare the screen's texts with the
 * client's state and the requests the server received.
 */
#include "Engine/Input/Input.h"
#include "Engine/Storage/Preferences.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/UI/Wallet/KorvaneWalletModal.h"
#include "Scripts/UI/Wallet/PibboQrWalletModal.h"
#include "Tests/Scripts/Network/WalletTest.h"
#include "Tests/Support/App/SignIn.h"

namespace Testing
{
namespace
{
class WalletScreen : public WalletTest
{
protected:
    static std::string Short()
    {
        // First 8 characters, three dots, last 6: the form in which the screen shows an address.
        return Text::Left(WalletApp().Address, 8) + "..." + Text::Right(WalletApp().Address, 6);
    }
};
} // namespace

// Depends on the screen size alone, so it needs no fixture and no running world.
TEST(WalletScreenHeight, ScrollsOnlyPastWhatTheScreenHolds)
{
    EXPECT_FLOAT_EQ(KorvaneWalletModal::MaxScrollHeight(1080, 2400), 1684);
    EXPECT_NEAR(KorvaneWalletModal::MaxScrollHeight(720, 1280), 1271.2f, 0.01f);
    // A low screen and one of size 0 both end at the lower limit of 360, so the result never
    // becomes negative or undefined.
    EXPECT_FLOAT_EQ(KorvaneWalletModal::MaxScrollHeight(1080, 600), 360);
    EXPECT_FLOAT_EQ(KorvaneWalletModal::MaxScrollHeight(0, 0), 360);
}

TEST_F(WalletScreen, SigningInFromTheLoginScreenLeavesItBehind)
{
    Tap("Connect Korvane Wallet");
    ExpectText("Sign securely via Korvane Wallet (ML-DSA-44).");
    // This caption belongs to the login screen, which must no longer show through behind the
    // wallet.
    ExpectNoText("Connect Korvane Wallet");
    RunFor(0.5);
    TakePicture("wallet-connect");
    Tap("Connect Wallet");
    Tap("Approve");
    Rest();
    RunFor(1);
    EXPECT_NE(AppManager::Instance()->CurrentState(), AppState::Login);
    EXPECT_FALSE(KorvaneWalletModal::IsOpen());
}

TEST_F(WalletScreen, AGuestOnTheMapBindsAfterARejection)
{
    EnterMap();
    KorvaneWalletModal::Show();
    // Two rounds, because a rejection must leave the button usable and must not leave a stale
    // Cancel behind.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        Tap("Connect Wallet");
        ExpectText("Cancel");
        Tap("Reject");
        Rest();
        ExpectText("Connection rejected in Korvane Wallet.");
        ExpectNoText("Cancel");
    }

    WalletApp().Answer = Approve;
    Tap("Connect Wallet");
    Rest();
    RunFor(1);
    ExpectText(Short().c_str());
    ExpectText("$KVN  •  Network Gas");
    ExpectNoText("Play Now");
    // Only the approved attempt may bind the wallet; the two rejected ones must send nothing.
    EXPECT_EQ(Server().Requests("POST", "/me/wallet/bind").size(), 1);

    Tap("Copy");
    EXPECT_EQ(Input::Get().Clipboard(), WalletApp().Address);
    ExpectText("Copied!");
}

TEST_F(WalletScreen, TheFaucetFillsAnEmptyWallet)
{
    EnterMap();
    LinkWallet();
    KorvaneWalletModal::Show();
    Rest();
    ExpectText("0.00 KVN");
    Tap("+Faucet KVN");
    ExpectText("Confirming...");
    // The button keeps its place while it waits but cannot be tapped, so a second request cannot
    // start.
    EXPECT_FALSE(CanTap("Confirming...")) << "one request at a time";
    ASSERT_TRUE(RunUntil([] { return Shows("+Faucet KVN"); }, 20));
    ExpectText("Faucet confirmed! 1,001.00 KVN");
    ExpectText("+Faucet KVN");
    // One tap leads to two requests, and the message above shows their combined result of 1,001.00
    // KVN.
    EXPECT_EQ(Server().Requests("POST", "/rpc/faucet").size(), 2);
    TakePicture("wallet-after-faucet");

    Tap("+Faucet KVN");
    // Switches wallets while the second faucet request is still under way, then waits long enough
    // for its answer to arrive.
    Tap("Switch");
    RunFor(16);
    ExpectText("Connect Wallet");
    EXPECT_FALSE(Client().IsConnected()) << "the faucet's late answer must not link the old wallet again";
    EXPECT_FALSE(Prefs::HasKey(Wallet::PrefKeyAddress));
}

TEST_F(WalletScreen, TheCallbackGetsTheAddressFromPlayNow)
{
    std::vector<std::string> connected;
    // The approval is already pending when the screen opens, so it must show the waiting state
    // without a tap of its own.
    WalletApp().Answer = NeverReturn;
    Client().BeginSignedConnectFlow();
    Rest();
    KorvaneWalletModal::Show([&](const std::string& address) { connected.push_back(address); });
    ExpectText("Waiting for Korvane Wallet approval...");
    Tap("Cancel");
    ExpectNoText("Cancel");
    ExpectText("Waiting for Korvane Wallet approval...");
    EXPECT_FALSE(Client().IsWaitingForWalletApproval());
    // Closing without a wallet must not call the callback; the single entry checked at the end
    // would otherwise be two.
    KorvaneWalletModal::CloseStatic();
    RunFor(0.5);

    SignInAsGuest();
    LinkWallet();
    KorvaneWalletModal::Show([&](const std::string& address) { connected.push_back(address); });
    // Play Now is offered only away from the map, so the test makes sure the guest has not entered
    // it.
    ASSERT_NE(AppManager::Instance()->CurrentState(), AppState::MainMap);
    Tap("Play Now");
    RunFor(0.5);
    EXPECT_EQ(connected, std::vector<std::string>{WalletApp().Address});
    EXPECT_FALSE(KorvaneWalletModal::IsOpen());
}

TEST_F(WalletScreen, OpensTheQrScreens)
{
    EnterMap();
    LinkWallet();
    KorvaneWalletModal::Show();
    Tap("QR Code");
    RunFor(0.5);
    EXPECT_TRUE(PibboQrWalletModal::IsOpen());
    // The QR screen replaces the wallet screen and does not open on top of it.
    EXPECT_FALSE(KorvaneWalletModal::IsOpen());
    ExpectText("My QR Code");
}
} // namespace Testing
