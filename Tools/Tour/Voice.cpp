/*
 * Visits the voice hub first as a listener and then as a host. The listener joins a seminar, sees
 * it fullscreen and leaves it before the other tabs are toured. The host's seminar is created
 * through the manager, and both connections are awaited before anything live is pictured.
 */
#include "Scripts/Network/PibboVoiceManager.h"
#include "Scripts/UI/Voice/PibboVoiceModal.h"
#include "Tests/Support/App/Wallet.h"
#include "Tools/Tour/Tour.h"

namespace Testing
{
namespace
{
using Hub = UI::PibboVoiceModal;
} // namespace

TEST_P(Tour, VoiceHub)
{
    EnterTown();
    LinkWallet();
    Step(3);

    Hub::Show(Hub::VoiceTab::Seminar);
    Shot("voice-seminar", 1.5);
    Tap(T("JOIN ZOOM FREE", "GABUNG ZOOM GRATIS"));
    ASSERT_TRUE(RunUntil([] { return PibboVoiceManager::Instance()->IsConnected(); }, 5));
    RunFor(3);
    Shot("voice-seminar-live");
    Tap(T("ZOOM FULLSCREEN", "LAYAR PENUH ZOOM"));
    Shot("voice-seminar-fullscreen");
    // Fullscreen is closed first, and then the seminar is left.
    Tap(T("EXIT FULL", "KELUAR PENUH"));
    Tap(T("LEAVE", "KELUAR"));
    RunFor(1);

    Tap(T("SHOP CS", "CS TOKO"));
    Shot("voice-shop");
    Tap("5-10m");
    Shot("voice-nearby");
    Tap(T("TEAM / DM", "TIM / DM"));
    Shot("voice-team");
    Tap("GLOBAL");
    Shot("voice-global");

    // A host's own seminar, with a pinned deal and a live drop.
    PibboVoiceManager::Instance()->CreateCustomSeminar("Harbour Night Market", "Street food and KVN deals");
    ASSERT_TRUE(RunUntil([] { return PibboVoiceManager::Instance()->IsConnected(); }, 5));
    // The deal and the drop are added only once the new seminar is connected.
    PibboVoiceManager::Instance()->PinQvcPresaleDeal(false);
    PibboVoiceManager::Instance()->StartQvcLiveDrop(100, 180);
    RunFor(3);
    // GLOBAL was the last tab tapped, so the hub has to be brought back to the seminar.
    Tap("SEMINAR");
    Shot("voice-host");
}
} // namespace Testing
