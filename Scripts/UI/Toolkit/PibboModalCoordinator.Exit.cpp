/*
 * The dialog that asks before leaving for the wallet is built here by hand and registered with the
 * coordinator under its own id. Its root is kept in static storage, so that the static close
 * callback can find it. The scrim, the stay button and the coordinator all close it through
 * CloseExitConfirm, which destroys the root and then reports the close.
 */
#include "Scripts/Network/KorvaneWalletClient.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr const char* ModalId = "exit_confirm";
constexpr int SortingOrder = 240;
constexpr Color ScrimColor{0.05f, 0.1f, 0.2f, 0.74f};

struct ExitConfirm
{
    Ref<Node> Root;
};

void DestroyExitConfirm()
{
    // The stored reference is emptied before the node is destroyed, so a second call finds nothing
    // to do.
    if (const Ref<Node> root = std::exchange(Static<ExitConfirm>().Root, nullptr))
        root->Destroy();
}

Button& CreateExitButton(Node& card, std::string name, std::string label, Color fill, Color ink, float y)
{
    return PlushButton(card, std::move(name), std::move(label), fill,
                       {.textColor = ink, .fontSize = 36, .outline = 3.5f, .lip = 0}, Ui::Centered({800, 144}, {0, y}));
}
} // namespace

void PibboModalCoordinator::ShowExitToWalletConfirm()
{
    // Closing the others spares this id, so a dialog that is already up is removed by the next
    // call instead.
    PrepareExclusiveOpen(ModalId, CloseExitConfirm);
    DestroyExitConfirm();
    Node* root = CreateOverlayRoot("PibboExitConfirmRoot", SortingOrder);
    if (!root)
    {
        // Without a root there is nothing to ask on, so the player leaves at once.
        KorvaneWalletClient::ReturnToKorvaneWalletOrExit();
        return;
    }
    Static<ExitConfirm>().Root = root;
    UiImage& scrim = AttachBackdropScrim(*root, ScrimColor, CloseExitConfirm);

    Node& card = ModalCard(*root, "ExitCard", Ui::Centered({920, 640}));
    Ui::Label(card, "Title", T("Exit PibboGo?", "Keluar dari PibboGo?"), HeadingStyle(48, NavyInk, Align::Center),
              Ui::Centered({820, 66}, {0, 200}));
    Ui::Label(card, "Body",
              T("Progress & Korvane wallet are saved.\nReturn to Korvane Wallet?",
                "Progres & dompet Korvane aman.\nKembali ke Korvane Wallet?"),
              BodyStyle(36, DetailInk, Align::Center), Ui::Centered({820, 116}, {0, 96}));
    OnTap(CreateExitButton(card, "ConfirmExitBtn", T("EXIT  •  BACK TO WALLET", "KELUAR  •  KE WALLET"), CoralPop,
                           Color::White, -46),
          [] {
              // Closed first, so that no dialog stays registered if the app goes on running.
              CloseExitConfirm();
              KorvaneWalletClient::ReturnToKorvaneWalletOrExit();
          });
    OnTap(CreateExitButton(card, "StayBtn", T("STAY IN GAME", "LANJUT MAIN"), MintAccent, NavyInk, -214),
          CloseExitConfirm);
    PibboSpringMotion::OpenModal(Ui::RectOf(card), scrim, 0.64f);
}

void PibboModalCoordinator::CloseExitConfirm()
{
    DestroyExitConfirm();
    NotifyClosed(ModalId);
}
} // namespace ZuviQuest::UI
