/*
 * Follows an SOS from saving a contact to being well again, then raises a safety check for the
 * same user. The pill can be tapped only after the active screen is hidden.
 */
#include "Sandbox/Services/Safety.h"
#include "Scripts/UI/Safety/PibboSafetyOverlay.h"
#include "Tools/Tour/Tour.h"

namespace Testing
{
// The safety screens speak Indonesian whatever the language.
TEST_P(Tour, Safety)
{
    Sandbox::User& user = EnterTown();
    Server().State<Sandbox::SafetyDesk>().AcknowledgeSeconds = -1;
    PibboSafetyOverlay::ShowContacts();
    TypeInto("Nama 1", "Ibu");
    TypeInto(Aim("No. HP", 0), "0812 3456 789");
    Tap("[  ] Mereka setuju menerima lokasiku");
    Shot("sos-contacts");
    Tap("Simpan");
    PibboSafetyOverlay::StartCountdown();
    Shot("sos-countdown", 0.2);
    // With the 0.2 seconds of the shot before, 5.7 seconds of countdown have passed here.
    RunFor(5.5);
    Shot("sos-active");
    Tap("Sembunyikan layar (SOS tetap aktif)");
    Shot("sos-pill");
    Tap("SOS");
    Tap("Saya sudah aman");
    Sandbox::RaiseSafetyCheck(Server(), user.Id, "off_route", 60);
    Shot("sos-check");
}
} // namespace Testing
