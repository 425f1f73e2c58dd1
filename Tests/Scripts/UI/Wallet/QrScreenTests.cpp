/*
 * Runs the QR screen in both directions: showing a code for others to scan, and reading one from
 * the camera or the clipboard. Codes on screen are decoded from the texture's pixels, and codes
 * for the camera are drawn into a fake picture, so encoding and decoding both take part. What was
 * read then leads to a payment, a friend, an order handover or a caller's own handler, and the
 * tests follow each to its result in the wallet app, the friends store, the order or the server.
 */
#include "Engine/Input/Input.h"
#include "Engine/Ui/RawImage.h"
#include "Platform/Desktop/DesktopApps.h"
#include "Platform/Desktop/DesktopCamera.h"
#include "Scripts/Core/Commerce/PibboCommerceEngine.h"
#include "Scripts/Core/PibboFriendsStore.h"
#include "Scripts/Device/MobileCameraService.h"
#include "Scripts/Device/PibboQrService.h"
#include "Scripts/UI/Menu/PibboMainMenuAndQuickHud.h"
#include "Scripts/UI/Wallet/PibboQrWalletModal.h"
#include "Tests/Scripts/Network/WalletTest.h"
#include "Tests/Support/App/SignIn.h"

namespace Testing
{
namespace
{
constexpr auto Explorer = "kv1wq8e7r6t5y4u3i2o1pa9sd8f7";

class QrScreen : public WalletTest
{
protected:
    // The base sets up first, since entering the map builds on it.
    void SetUp() override
    {
        WalletTest::SetUp();
        EnterMap();
    }

    /// What the QR on the screen says.
    static std::optional<std::string> ShownQr()
    {
        const auto* screen = FindFirst<PibboQrWalletModal>();
        const Node* image = screen ? screen->GetNode().FindDescendant("Qr") : nullptr;
        const RawImage* qr = image ? image->Get<RawImage>() : nullptr;
        // Every missing link on the way, from the screen to the texture, ends in nullopt, so a
        // comparison with an expected text fails instead of crashing.
        if (!qr || !qr->Texture())
            return std::nullopt;
        const auto pixels = qr->Texture()->Pixels().Pixels();
        // Decodes what is really drawn, so a wrong or unreadable image fails even if the screen
        // meant the right text.
        return PibboQrService::TryDecodeFrame({pixels.begin(), pixels.end()}, qr->Texture()->Width(),
                                              qr->Texture()->Height());
    }

    /// The camera now films a sheet of paper that carries this code.
    static void HoldUpQr(const std::string& payload)
    {
        const TexturePtr qr = PibboQrService::EncodeQr(payload, 512, 3);
        // The 512-pixel code sits in the middle of the picture: (1280 - 512) / 2 = 384 across and
        // (720 - 512) / 2 = 104 down.
        Bitmap scene(1280, 720, Color32(214, 218, 222));
        for (int y = 0; y < 512; ++y)
            for (int x = 0; x < 512; ++x)
                scene.At(384 + x, 104 + y) = qr->Pixels().At(x, y);
        Service<Platform::DesktopCamera>().SetPicture(std::move(scene));
    }

    static std::string Short(const std::string& address) { return PibboQrService::ShortAddress(address); }

    void Paste(const std::string& text)
    {
        // The scanner must already be open, as the tap below needs its button. The clipboard is
        // filled first because the button reads it.
        Input::Get().SetClipboard(text);
        RunFor(0.5);
        Tap("Paste Code");
        RunFor(0.5);
    }
};
} // namespace

TEST_F(QrScreen, WithoutAWalletTheOwnQrIsThePlaceholder)
{
    PibboQrWalletModal::ShowMyQr();
    RunFor(0.5);
    ExpectText("Connect wallet to receive payments");
    ExpectNoText("+ Request Amount");
    // Without a wallet there is no address to show, so both the QR and Copy give the same fixed
    // link.
    EXPECT_EQ(ShownQr(), "pibbogo://wallet");
    Tap("Copy");
    EXPECT_EQ(Input::Get().Clipboard(), "pibbogo://wallet");
    ExpectText("Copied!");
}

TEST_F(QrScreen, ARequestedAmountTurnsTheQrIntoAPaymentLink)
{
    const std::string address = LinkWallet();
    PibboQrWalletModal::ShowMyQr();
    RunFor(0.5);
    ExpectText(Short(address).c_str());
    EXPECT_EQ(ShownQr(), address) << "a bare address is a friend code";

    Tap("+ Request Amount");
    // Typed with a decimal comma. The screen keeps "2,50" as entered, while the link has to carry
    // "2.50".
    TypeInto(Named{"AmountInput"}, "2,50");
    // The button shows the current token, and tapping it switches the request from KUSD to KVN, as
    // the text and the link below confirm.
    Tap("KUSD");
    ExpectText(("2,50 KVN  •  " + Short(address)).c_str());
    const std::string payment = "korvane://pay?to=" + address + "&amount=2.50&token=KVN";
    EXPECT_EQ(ShownQr(), payment);
    RunFor(0.5);
    TakePicture("qr-show-amount");

    // Goes to the scanner and back, to show that the amount and the token outlive the switch.
    Tap("Scan QR");
    RunFor(0.3);
    Tap("My QR");
    RunFor(0.5);
    ExpectText("Hide Amount ^");
    EXPECT_EQ(ShownQr(), payment) << "switching modes keeps the request";

    Tap("Share");
    ExpectText("Share PibboGo (simulated)");
}

TEST_F(QrScreen, AScannedPaymentGoesToTheWalletApp)
{
    LinkWallet();
    // Balances are kept in base units, so 10 KVN is multiplied by the units in one KVN. That is
    // enough to cover the 2.50 asked for.
    WalletBalances()["KVN"] = 10 * KorvaneWalletClient::VeltsPerKvn;
    // The sheet is in place before the scanner opens, so the camera can find it without further
    // input.
    HoldUpQr(std::string("korvane://pay?to=") + Explorer + "&amount=2.50&token=KVN&memo=Kopi");
    PibboQrWalletModal::ShowScanner();
    ASSERT_TRUE(RunUntil([] { return Shows("Confirm Payment"); }, 3));
    ExpectText("2.50 KVN");
    ExpectText("Note: Kopi");
    // Once a code is read the camera has to stop, even though the screen stays open for the
    // confirmation.
    EXPECT_FALSE(MobileCameraService::Instance()->IsCameraActive());
    RunFor(0.5);
    TakePicture("qr-confirm-payment");

    Tap("Pay in Wallet");
    ExpectText("Send 2.50 KVN?");
    Tap("Approve");
    Rest();
    ExpectText("Transaction sent!", 3); // after the toast that says it opened the wallet
    EXPECT_FALSE(PibboQrWalletModal::IsOpen());
}

TEST_F(QrScreen, APastedAddressIsAnExplorerToAdd)
{
    PibboQrWalletModal::ShowScanner();
    RunFor(0.5);
    TakePicture("qr-scanner");
    // Copied text often brings blanks and line ends with it, and these must not spoil the address.
    Paste(std::string("  ") + Explorer + "\n");
    ExpectText("Explorer Found");
    Tap("Pay");
    ExpectText("Confirm Payment");
    // A bare address names no amount, so the link below carries amount=0 and the token KUSD.
    ExpectText("Enter amount in Wallet");
    // Without the wallet app the player carries the payment itself to the web wallet, not just the address.
    Service<Platform::DesktopApps>().Packages.clear();
    Tap("Pay in Wallet");
    ExpectText("Wallet signing link copied! Complete transfer…");
    // The full payment link must be on the clipboard, and its callback is percent-encoded because
    // it is itself a link inside a parameter.
    EXPECT_EQ(Input::Get().Clipboard(),
              std::string("korvane://pay?to=") + Explorer + "&amount=0&token=KUSD&callback=pibbogo%3A%2F%2Ftx-result");
    EXPECT_THAT(OpenedLinks.back(), testing::HasSubstr("/wallet/?connect="));
    Tap("Close");

    PibboQrWalletModal::ShowScanner();
    Paste(Explorer);
    Tap("Add");
    ExpectText((Short(Explorer) + " added").c_str());
    EXPECT_TRUE(PibboFriendsStore::HasFriend(Explorer));

    PibboQrWalletModal::ShowScanner();
    // Changes the first character after "kv1", which gives an address that is not yet a friend,
    // unlike the one just added.
    Paste(std::string(Explorer).replace(3, 1, "z"));
    Tap("Chat");
    RunFor(0.5);
    EXPECT_FALSE(PibboQrWalletModal::IsOpen());
    EXPECT_TRUE(PibboMainMenuAndQuickHud::IsSocialSheetOpen());
    PressBack();
    RunFor(0.5);

    PibboQrWalletModal::ShowScanner();
    Paste("");
    ExpectText("Clipboard is empty");
    // Not an address or a known link, so it is shown as plain text: the first 42 characters, then
    // three dots.
    Paste("https://example.org/a/very/long/link/that/goes/on");
    ExpectText("QR Scanned");
    ExpectText("https://example.org/a/very/long/link/that/...");
}

TEST_F(QrScreen, AHandlerTakesTheCodeOnceTheScannerHasClosed)
{
    std::vector<std::pair<QrRouteKind, bool>> seen;
    HoldUpQr("pibbogo://wallet");
    // The handler notes whether the screen is still open at the moment it is called. The
    // comparison below also proves that it runs exactly once.
    PibboQrWalletModal::ShowScanner(
        [&](const QrPayloadRoute& route) { seen.emplace_back(route.Kind, PibboQrWalletModal::IsOpen()); });
    RunFor(1.5);
    EXPECT_EQ(seen, (std::vector<std::pair<QrRouteKind, bool>>{{QrRouteKind::Unknown, false}}));
}

TEST_F(QrScreen, HandOversMoveOnlyTheActiveOrder)
{
    PibboQrWalletModal::ShowScanner();
    // No order has been adopted yet, so even a well-formed handover code has nothing to release.
    Paste("pibbogo://jastip/handover?order=PJ-1&pin=1234");
    Tap("Release Escrow");
    ExpectText("No active order.");

    // The test and the engine share this object, so a change of stage made by the engine can be
    // read here directly.
    auto order = std::make_shared<PibboActiveOrder>();
    order->OrderId = "PJ-1";
    order->Stage = PibboEscrowStage::PinHandshakeReady;
    order->PickupOrHandoverPin = "1234";
    PibboCommerceEngine::Instance()->AdoptActiveOrder(order);
    RunFor(2.5);

    PibboQrWalletModal::ShowScanner();
    // The PIN is right but the order is not, and the stage must stay as it was.
    Paste("pibbogo://jastip/handover?order=PJ-9&pin=1234");
    Tap("Release Escrow");
    ExpectText("This QR belongs to another order.");
    EXPECT_EQ(order->Stage, PibboEscrowStage::PinHandshakeReady);
    RunFor(2.5);

    PibboQrWalletModal::ShowScanner();
    // A code without a PIN is treated as a mismatch, not as permission to skip the check.
    Paste("pibbogo://jastip/handover?order=PJ-1");
    Tap("Release Escrow");
    ExpectText("4-digit PIN mismatch! Verify in person…");
    RunFor(2.5);

    PibboQrWalletModal::ShowScanner();
    // Both the order and the PIN match only here, so this is the one scan that completes the
    // escrow.
    Paste("pibbogo://jastip/handover?order=PJ-1&pin=1234");
    Tap("Release Escrow");
    ExpectText("Handover confirmed");
    EXPECT_EQ(order->Stage, PibboEscrowStage::Completed);
    RunFor(2.5);

    PibboQrWalletModal::ShowScanner();
    // After the release the same id and PIN no longer find an active order.
    Paste("pibbogo://ride/pickup?order=PJ-1&pin=1234");
    Tap("Start Trip");
    ExpectText("No active order.");
}

TEST_F(QrScreen, ALivePickupAsksTheServerToStartTheTrip)
{
    auto order = std::make_shared<PibboActiveOrder>();
    order->OrderId = "local-1";
    // The id from the server marks the order as live, and the code below names that id rather than
    // the local one.
    order->ServerOrderId = "ride-42";
    order->Stage = PibboEscrowStage::DriverBondedAccepted;
    PibboCommerceEngine::Instance()->AdoptActiveOrder(order);

    PibboQrWalletModal::ShowScanner();
    Paste("pibbogo://ride/pickup?order=ride-42&pin=4821");
    ExpectText("Order ride-42");
    // The PIN goes to the server but must not appear on the screen.
    ExpectNoText("4821");
    Tap("Start Trip");
    RunFor(0.5);
    EXPECT_FALSE(PibboQrWalletModal::IsOpen());
    const auto starts = Server().Requests("POST", "/rides/ride-42/start");
    ASSERT_EQ(starts.size(), 1);
    EXPECT_EQ(starts[0].Body["pin"].Text(), "4821");
    EXPECT_EQ(order->Stage, PibboEscrowStage::DriverBondedAccepted) << "only the server moves a live order";
}

TEST_F(QrScreen, ClosingTheScannerStopsTheCameraItStarted)
{
    auto& camera = Service<Platform::DesktopCamera>();
    // Holds the permission question open, so that the scanner can be closed before it is answered.
    camera.Answer = Platform::DesktopCamera::PermissionAnswer::Ask;
    PibboQrWalletModal::ShowScanner();
    ExpectText("Allow PibboGo to take pictures and record video?");
    ExpectText("Waiting for camera permission");
    PibboQrWalletModal::CloseActive();
    // The permission arrives after the scanner has gone, and it must not switch the camera on
    // then.
    Tap("Allow");
    RunFor(1);
    EXPECT_FALSE(MobileCameraService::Instance()->IsCameraActive());
    EXPECT_EQ(MobileCameraService::Instance()->Status(), "Camera closed");
}
} // namespace Testing
