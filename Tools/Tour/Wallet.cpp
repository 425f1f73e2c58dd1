/*
 * Pictures the wallet's connect dialog before sign-in, then the linked wallet, its QR codes and
 * the scanner. What the camera films is swapped on the way: a payment code for the scan, then the
 * plain scene for the pasted address.
 */
#include "Tests/Support/App/Wallet.h"
#include "Engine/Input/Input.h"
#include "Engine/Ui/ScrollView.h"
#include "Platform/Desktop/DesktopCamera.h"
#include "Scripts/Device/PibboQrService.h"
#include "Scripts/Network/KorvaneWalletClient.h"
#include "Scripts/UI/Wallet/KorvaneWalletModal.h"
#include "Scripts/UI/Wallet/PibboQrWalletModal.h"
#include "Tools/Tour/Tour.h"

namespace Testing
{
namespace
{
/// The camera films a sheet of paper that carries a friend's payment request.
void HoldUpPaymentQr()
{
    const TexturePtr qr = PibboQrService::EncodeQr(
        "korvane://pay?to=kv1wq8e7r6t5y4u3i2o1pa9sd8f7&amount=2.50&token=KVN&memo=Kopi%20susu&name=Warung+Sari", 512,
        3);
    Bitmap scene = Platform::DesktopCamera::GeneratedScene(720, 1280);
    // The sheet is 560 pixels wide: 512 of code and a 24 pixel margin on either side, so x - 24
    // runs from 0 to 511 inside it. It covers 80 to 639 across and 380 to 939 down, within the 720
    // by 1280 scene.
    for (int y = 0; y < 560; ++y)
        for (int x = 0; x < 560; ++x)
            scene.At(80 + x, 380 + y) =
                x < 24 || y < 24 || x >= 536 || y >= 536 ? Color32(250, 250, 246) : qr->Pixels().At(x - 24, y - 24);
    Service<Platform::DesktopCamera>().SetPicture(std::move(scene));
}
} // namespace

TEST_P(Tour, Wallet)
{
    ASSERT_TRUE(RunUntil([] { return Shows(T("Connect Korvane Wallet", "Hubungkan Korvane Wallet")); }, 10));
    Tap(T("Connect Korvane Wallet", "Hubungkan Korvane Wallet"));
    Shot("wallet-connect");
    KorvaneWalletModal::CloseStatic();

    EnterTown();
    LinkWallet();
    // Balances are kept in velts, so 3 KVN are multiplied up, and set before the modal opens.
    WalletBalances()["KVN"] = 3 * KorvaneWalletClient::VeltsPerKvn;
    KorvaneWalletModal::Show();
    Shot("wallet", 1.5);
    FindFirst<KorvaneWalletModal>()->GetNode().GetInChildren<ScrollView>()->ScrollToBottom();
    Shot("wallet-lower");

    Tap(T("QR Code", "Kode QR"));
    Shot("qr-show");
    Tap(T("+ Request Amount", "+ Isi Nominal"));
    TypeInto(Named{"AmountInput"}, "2,50");
    Tap("KUSD");
    Shot("qr-show-amount");

    Tap(T("Scan QR", "Pindai QR"));
    Shot("qr-scan", 1);
    // The scanner is already open when the code comes into view.
    HoldUpPaymentQr();
    Shot("qr-confirm", 1.5);

    Tap("X");
    // Takes the payment code away before the scanner opens again, so that the friend's address
    // comes from the clipboard.
    Service<Platform::DesktopCamera>().SetPicture(Platform::DesktopCamera::GeneratedScene(720, 1280));
    RunFor(0.5);
    Input::Get().SetClipboard("kv1wq8e7r6t5y4u3i2o1pa9sd8f7");
    PibboQrWalletModal::ShowScanner();
    RunFor(0.5);
    Tap(T("Paste Code", "Tempel Kode"));
    Shot("qr-friend");
}
} // namespace Testing
