/*
 * Drives the wallet client through its links to other apps and pages: escrow checkouts, payments,
 * game pages, shop deals and referral codes. Tests read results from Reported(), which drains what
 * the client's events delivered since the last call, and from OpenedLinks, whose last entry is the
 * link just opened. Amounts are in millionths, so 2.50 KUSD is 2,500,000 units.
 */
#include "Engine/Storage/Preferences.h"
#include "Platform/Desktop/DesktopApps.h"
#include "Scripts/Core/AppManager.h"
#include "Tests/Scripts/Network/WalletTest.h"

namespace Testing
{
namespace
{
using testing::EndsWith;

constexpr auto Presale = "https://presale.korvane.example/";
const std::string TxReturn = "returnUrl=pibbogo%3A%2F%2Ftx-result";

class WalletWebApps : public WalletTest
{
protected:
    // Set in the constructor, which runs before SetUp launches the app, so the setting is in place
    // from the start.
    WalletWebApps() { Options.Settings.Set("web.presaleUrl", Presale); }

    // With no package installed, the links of the tests that call this are web addresses and not
    // links into the wallet app.
    static void UninstallWallet() { Service<Platform::DesktopApps>().Packages.clear(); }
};

TEST_F(WalletWebApps, AnEscrowIsFundedAndRefundedThroughTheWalletApp)
{
    LinkWallet();
    // Drops the outcome of linking, so the next Reported() holds the checkout alone.
    Reported();
    EscrowCheckout checkout{
        .Action = "create_and_fund_order", .Service = "ride", .OrderId = "R 1", .CourierUnits = 2'500'000};
    Client().OpenEscrowContractCheckout(checkout);
    Tap("Approve");
    ExpectText("Not enough KVN");
    Tap("Close");
    Rest();
    EXPECT_THAT(Reported(), testing::StartsWith("failed: Not enough KVN"));

    // The same order goes through in the other currency, so the failed try left nothing that
    // blocks it. 250,000,000 less 2,500,000 leaves the 247,500,000 checked below.
    checkout.AssetSymbol = "KUSD";
    Client().OpenEscrowContractCheckout(checkout);
    ExpectText("Locks 2.50 KUSD");
    Tap("Approve");
    Rest();
    EXPECT_THAT(Reported(), EndsWith("|confirmed|R 1|create_and_fund_order"));
    EXPECT_EQ(Client().KusdBalanceUnits(), 247'500'000);
    EXPECT_EQ(Client().ActiveEscrowContractId, Sandbox::Chain::EscrowContractId);

    checkout.Action = "cancel_unaccepted";
    Client().OpenEscrowContractCheckout(checkout);
    Tap("Approve");
    Rest();
    EXPECT_EQ(Client().KusdBalanceUnits(), 250'000'000);
}

TEST_F(WalletWebApps, APaymentCanBeRejectedTwiceAndThenSent)
{
    LinkWallet();
    Reported();
    // Two rejections in a row show that a refusal does not stop the next payment.
    for (const auto answer : {Reject, Reject, Approve})
    {
        WalletApp().Answer = answer;
        ASSERT_TRUE(
            Wallet::TryOpenUri("korvane://pay?to=kv1friend&amount=2.50&token=KUSD&callback=pibbogo%3A%2F%2Ftx-result"));
        Rest();
        EXPECT_THAT(Reported(), testing::StartsWith(answer == Reject ? "failed: rejected" : "ok: "));
    }
    // One payment of 2,500,000 has left the 250,000,000, so the rejections moved no money.
    EXPECT_EQ(Client().KusdBalanceUnits(), 247'500'000);
}

TEST_F(WalletWebApps, OnlyAReleaseCarriesTheSecretAndNoLogDoes)
{
    UninstallWallet();
    Client().ActiveEscrowContractId = " c_1 ";
    // Blanks around the contract id and the secret are cut, while the action enters the link as
    // given, with its blank and capitals, and still counts as a release. The empty asset becomes
    // KVN.
    Client().OpenEscrowContractCheckout(
        {" Confirm_Release", "jastip", "o", "ff", "", 1, 2, 3, "kv1m", 4, "p", "e", 5, " s3cret "});
    EXPECT_EQ(OpenedLinks.back(),
              Wallet::PibboEscrowDappUrl() +
                  "?action=%20Confirm_Release&service=jastip&orderId=o&orderHex=ff&asset=KVN&courierUnits=1"
                  "&merchantCeilingUnits=2&actualMerchantUnits=3&merchantAddr=kv1m&bondVelts=4&pinHash=p"
                  "&evidenceHash=e&deliveryWindowMs=5&secret=s3cret&contract=c_1&" +
                  TxReturn);

    // With another action, the link ends at the evidence hash: the secret is left out although it
    // was passed in.
    Client().ActiveEscrowContractId.clear();
    Client().OpenEscrowContractCheckout({.Action = "mark_delivered", .ReleaseSecret = "s3cret"});
    EXPECT_THAT(OpenedLinks.back(), EndsWith("&evidenceHash=&" + TxReturn));
    EXPECT_EQ(Logged.Count("s3cret"), 0);
}

TEST_F(WalletWebApps, GamePagesCarryThePlayer)
{
    UninstallWallet();
    AppManager::Instance()->Player->Username = "Ana & Bo";
    const std::string player = "wallet=&char=classic-female&name=Ana+%26+Bo&lv=1";
    // The player's parameters must go before the fragment, and the question mark behind the # does
    // not count as the start of a query.
    EXPECT_EQ(Wallet::BuildEcosystemAppUrl("https://a/b#top?x"), "https://a/b?" + player + "#top?x");
    EXPECT_EQ(Wallet::BuildEcosystemAppUrl(""), Server().Address("/land/"));

    Client().OpenPibboNft(42);
    Client().OpenPibboPoly();
    Client().OpenPibboNftMusic(7);
    EXPECT_THAT(OpenedLinks,
                testing::ElementsAre(
                    Server().Address("/nft/?" + player + "&tokenId=42&returnUrl=pibbogo%3A%2F%2Fwallet-return"),
                    Server().Address("/poly/?" + player + "&source=apk&" + TxReturn),
                    Server().Address("/nft/?" + player +
                                     "&tab=music&source=apk&tokenId=7&returnUrl=pibbogo%3A%2F%2Fmusic%2Fplay")));
}

TEST_F(WalletWebApps, ADealOpensOnlyOnTheMakersDomain)
{
    EXPECT_EQ(Wallet::TryNormalizeAllowedKorvaneHttpsUrl(" HTTPS://Shop.Korvane.Example?a=1#b "),
              "https://shop.korvane.example/?a=1#b");
    // In turn: plain http, a host that merely ends in the same letters, the domain as a user name,
    // a backslash before it, the domain in the fragment, a path without a host, and nothing. Each
    // falls back to the presale page.
    for (const auto* bad :
         {"http://korvane.example/", "https://evilkorvane.example/", "https://korvane.example@evil.test/",
          "https://evil.test\\.korvane.example/", "https://evil.test#.korvane.example", "/deal", ""})
        EXPECT_EQ(Wallet::TryNormalizeAllowedKorvaneHttpsUrl(bad), Presale) << bad;

    WalletApp().Answer = NeverReturn;
    Client().OpenQvcPresaleOrDapp("https://evil.test/", " pibbo-abc ", " room 1 ");
    EXPECT_EQ(OpenedLinks.back(), "korvane://presale?ref=PIBBO-ABC&room=room%201&" + TxReturn);

    const auto address = LinkWallet();
    // The address brings its own REF, matched without regard to case, so no second code is added.
    // New parameters go in before #buy.
    Client().OpenQvcPresaleOrDapp("https://korvane.example/d?REF=own#buy", "PIBBO-LATER", "", "d1");
    EXPECT_EQ(OpenedLinks.back(),
              "korvane://dapp?url=" + Url::Escape("https://korvane.example/d?REF=own&wallet=" + address + "&deal=d1&" +
                                                  TxReturn + "&source=pibbogo-apk#buy"));
}

TEST_F(WalletWebApps, TheFirstReferralWinsForThirtyDays)
{
    // Two letters after the dash are refused, while the three of pibbo-one below pass.
    for (const auto& bad : {std::string("PIBBO-AB"), std::string("PIBBO-A_BC"), "PIBBO-" + std::string(25, 'A')})
        EXPECT_EQ(Wallet::CaptureFirstTouchQvcRef(bad), "") << bad;

    Wallet::CaptureFirstTouchQvcRef("pibbo-one");
    // Five seconds before the end the first code still wins, and offering another does not extend
    // its time: five seconds later the second takes its place.
    Skip(Wallet::QvcFirstTouchTtlSeconds - 5);
    EXPECT_EQ(Wallet::CaptureFirstTouchQvcRef("PIBBO-TWO"), "PIBBO-ONE");
    Skip(5);
    EXPECT_EQ(Wallet::CaptureFirstTouchQvcRef("PIBBO-TWO"), "PIBBO-TWO");

    // An expiry that is not a number counts as expired, and the read itself removes the stored
    // code.
    Prefs::SetString(Wallet::PrefKeyQvcRefExp, "soon");
    EXPECT_EQ(Wallet::GetActiveFirstTouchQvcRef(), "");
    EXPECT_FALSE(Prefs::HasKey(Wallet::PrefKeyQvcRef));
}
} // namespace
} // namespace Testing
