// The card's buttons, and the watch over the server's check-in steps.

#include "Scripts/UI/Stops/PibboLocationDetailModal.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Settings.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Url.h"
#include "Engine/Input/Input.h"
#include "Engine/Storage/Preferences.h"
#include "Platform/Links.h"
#include "Scripts/Network/Points/ZuviPointCheckinManager.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Scripts/UI/Stops/PibboStopModal.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

#include <charconv>

namespace ZuviQuest::UI
{
namespace
{
// About 11 metres of latitude. A place counts as having no coordinates when both values lie within
// this distance of zero.
constexpr double NoCoordinatesDegrees = 0.0001;

void Toast(const std::string& text)
{
    MapHudPanels::Notify(text);
}

/// A status line of the check-in manager, in the player's language.
std::string Translated(const std::string& message)
{
    // A message without a translation is shown as it came, in either language.
    const std::string_view indonesian = Network::ZuviPointCheckinManager::Indonesian(message);
    return T(message, indonesian.empty() ? std::string_view(message) : indonesian);
}

/// Unix seconds; a missing or unreadable value is 0.
std::int64_t StoredCooldown(const std::string& key)
{
    // Trimmed because from_chars accepts no leading blanks. The end test below refuses trailing
    // text, so "17x" gives 0 rather than 17, and an overflowing number gives 0 as well.
    const std::string text = Text::Trim(Prefs::GetString(key));
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

/// At most a step's wait of unscaled time; the counter grows after each test.
Routine<> WhileBusy(Network::ZuviPointCheckinManager::AttemptPtr attempt)
{
    // The end of the wait does not tell whether the step finished or time ran out, so callers read
    // the attempt's fields afterwards.
    for (float waited = 0; attempt->Busy && waited < PibboLocationDetailModal::StepWaitSeconds;
         waited += Time::UnscaledDelta())
        co_await NextFrame();
}

bool IsWebAddress(const std::string& address)
{
    const std::optional<Url> url = Url::Parse(Text::Trim(address));
    return url && url->IsHttp() && !url->Host.empty();
}
} // namespace

// Coordinates win over text: -6.2 and 106.816666 are appended as "-6.2,106.816666". Without them
// the address is searched for, then the name, then "PibboGo", escaped because such text may hold
// blanks or reserved characters.
std::string PibboLocationDetailModal::NavigateUrl(const PibboLocationPayload& payload)
{
    const std::string base = Settings::Text("web.mapSearchUrl");
    if (std::abs(payload.Latitude) > NoCoordinatesDegrees || std::abs(payload.Longitude) > NoCoordinatesDegrees)
        return base + Format("{0:0.######},{1:0.######}", payload.Latitude, payload.Longitude);
    std::string place = payload.AddressLine;
    if (Text::IsBlank(place))
        place = payload.Name.empty() ? "PibboGo" : payload.Name;
    return base + Url::Escape(place);
}

// Judges by the range values as ComputeGating last left them and does not measure again. Out of
// range it only explains why; in range a stop opens its spin screen, and other places go through
// the check-in.
void PibboLocationDetailModal::PrimaryAction()
{
    if (!_inRange)
    {
        PibboSfx::PlayError();
        Toast(_hasValidGps ? Format(T("Move within {0} m", "Dekati dalam {0} m"), RoundToInt(_allowedRadius))
                           : T("Waiting for precise GPS", "Menunggu GPS akurat"));
        return;
    }
    if (!_payload.CanSpinPibboStop)
        return PerformLocationCheckin();
    PibboSfx::PlayCoin();
    // Copied because closing the card may end this object and its payload, which the next screen
    // still needs.
    const PibboLocationPayload payload = _payload;
    CloseActive();
    PibboStopModal::Show(payload.Name, payload.IsPibboHub, std::nullopt, payload.Id);
}

// Not bound to the range, since a ride is for players who are still far away.
void PibboLocationDetailModal::RideHere()
{
    PibboSfx::PlayRideHonk();
    const PibboLocationPayload payload = _payload;
    CloseActive();
    PibboCommerceHubModal::ShowToDestination(payload.Name, payload.Latitude, payload.Longitude);
}

void PibboLocationDetailModal::Navigate()
{
    PibboSfx::PlayTap();
    Service<Platform::Links>().Open(NavigateUrl(_payload));
}

void PibboLocationDetailModal::OpenWebsite()
{
    // Listing data comes from outside: only a web page may open from here, never a file or another app's link.
    if (!IsWebAddress(_payload.WebsiteUrl))
        return PibboSfx::PlayError();
    Service<Platform::Links>().Open(Text::Trim(_payload.WebsiteUrl));
}

// Needs no test for a blank code, because BuildVoucher makes the button only when there is one.
void PibboLocationDetailModal::CopyVoucher()
{
    Input::Get().SetClipboard(_payload.VoucherCode);
    PibboSfx::PlayCoin();
    Toast(T("Voucher code copied", "Kode voucher disalin"));
}

// The cooldown is a Unix time kept on the device. With 1000600 stored and the clock at 1000000 the
// player is told to wait 600 seconds; a missing or past value lets the check-in go on.
void PibboLocationDetailModal::PerformLocationCheckin()
{
    const std::string key = CooldownKey(_payload);
    const std::int64_t remaining = StoredCooldown(key) - Time::UnixSeconds();
    if (remaining > 0)
    {
        PibboSfx::PlayError();
        Toast(Format(T("Check in again in {0}s", "Cek in lagi dalam {0} dtk"), remaining));
        return;
    }
    // The cooldown key can fall back on the name, but the check-in manager is addressed by id, so
    // a place without one stops here.
    if (Text::IsBlank(_payload.Id))
    {
        PibboSfx::PlayError();
        Toast(T("Check-in unavailable here", "Check-in tidak tersedia"));
        return;
    }
    auto& checkins = Network::ZuviPointCheckinManager::Ensure();
    const auto before = checkins.State(_payload.Id);
    // Must be read before Act moves the attempt on; afterwards a reward that was still open could
    // not be told from one claimed earlier.
    const bool rewardWasOwed = before && (before->Eligible || before->ProfilePending);
    checkins.Act(_payload.Id);
    Start(MonitorServerCheckinRoutine(_payload.Id, key, rewardWasOwed));
}

// Follows up to two steps. The first Act has already been sent; if it leaves the point eligible
// but unclaimed, a second Act claims it. The strings are taken by value because the routine
// outlives the call that started it.
Routine<> PibboLocationDetailModal::MonitorServerCheckinRoutine(std::string pointId, std::string cooldownKey,
                                                                bool rewardWasOwed)
{
    auto& checkins = Network::ZuviPointCheckinManager::Ensure();
    const auto attempt = checkins.State(pointId);
    if (!attempt)
        co_return;

    co_await WhileBusy(attempt);
    bool claimSent = false;
    if (!attempt->Claimed)
    {
        // Also reached when the first step is still busy after the longest wait and has not made
        // the point eligible.
        if (!attempt->Eligible)
        {
            PibboSfx::PlayError();
            Toast(attempt->Message.empty() ? T("Check-in unavailable here", "Check-in tidak tersedia")
                                           : Translated(attempt->Message));
            co_return;
        }
        checkins.Act(pointId);
        claimSent = true;
        co_await WhileBusy(attempt);
    }
    // Still unclaimed after the second step means a refusal or a wait that ran out; no cooldown is
    // stored, so the player can press again.
    if (!attempt->Claimed)
    {
        PibboSfx::PlayError();
        Toast(attempt->Message.empty() ? T("Waiting for server check", "Menunggu verifikasi server")
                                       : Translated(attempt->Message));
        co_return;
    }
    // A point that was claimed before this press gives nothing now, so it must not be celebrated as a reward.
    if (!claimSent && !rewardWasOwed)
    {
        PibboSfx::PlayError();
        Toast(T("Reward already claimed today", "Hadiah sudah diklaim hari ini"));
        co_return;
    }
    // Written only for a received reward, as decimal text that StoredCooldown can parse, and saved
    // at once so that it outlasts a sudden end of the app.
    Prefs::SetString(cooldownKey, std::to_string(Time::UnixSeconds() + CooldownSeconds));
    Prefs::Save();
    PibboSfx::PlayCoin();
    Toast(T("Check-in reward received!", "Hadiah check-in diterima!"));
    CloseActive();
}
} // namespace ZuviQuest::UI
