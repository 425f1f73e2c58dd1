/*
 * Opens, times and closes the safety screen, and carries the player's answers to the live safety
 * service. The static Show and Start methods go through Open, which reuses an open overlay or
 * makes one, sets the mode and builds its view. OnUpdate then runs the clock: at zero a countdown
 * sends the SOS, and a check asks the server where it stands. Results come back through callbacks
 * that switch the view, show a message or close the overlay, while the service's change event
 * keeps the active view current. `_sending`, `_lookingForCheck` and `_checkStanding` keep these
 * per-frame steps from repeating a request.
 */
#include "Scripts/UI/Safety/PibboSafetyOverlay.h"

#include "Engine/Core/Numbers.h"
#include "Engine/Core/Settings.h"
#include "Engine/Core/Url.h"
#include "Engine/Ui/UiLabel.h"
#include "Platform/Links.h"
#include "Scripts/Core/PibboSafetyLive.h"
#include "Scripts/Device/NativeShare.h"
#include "Scripts/UI/Hud/MapHudPanels.h"

#include <cmath>

namespace ZuviQuest::UI
{
namespace
{
constexpr float LocationLineSeconds = 0.5f;
constexpr auto EmergencyCall = "tel:112";

// Rounds up, so 0 means that the time is fully over: 4.2 seconds left give 5, 0.1 gives 1, and a
// moment already past gives 0, not a negative number.
int Remaining(float until)
{
    return std::max(0, static_cast<int>(std::ceil(until - Time::Unscaled())));
}

void OpenLink(const std::string& url)
{
    // Without a links service the press does nothing.
    if (Platform::Links* links = FindService<Platform::Links>())
        links->Open(url);
}
} // namespace

// Opening and closing

PibboSafetyOverlay* PibboSafetyOverlay::Open(Mode mode, std::string checkId, Network::SafetyCheckReason checkReason)
{
    PibboSafetyOverlay* overlay = Active();
    if (!overlay)
    {
        overlay = Modal::Open();
        if (!overlay)
            return nullptr;
        // First child, full size: nothing under the overlay can be pressed.
        overlay->_backdrop = Ui::Image(*overlay, "SafetyBackdrop", {.color = SosRed});
    }
    // The fields are set before Rebuild because the build methods read them, and the result of an
    // earlier check is cleared so that it cannot colour the new one. `_until` and `_sending` are
    // not touched here; the callers that need them set them next.
    overlay->_mode = mode;
    overlay->_checkId = std::move(checkId);
    overlay->_checkReason = checkReason;
    overlay->_checkStanding.reset();
    overlay->_lookingForCheck = false;
    overlay->Rebuild();
    return overlay;
}

void PibboSafetyOverlay::OnSosOpened()
{
    const PibboSafetyOverlay* overlay = Active();
    // An open form is left alone so that typed contacts are not lost. Save leads to the active
    // view afterwards, because it finds the open case.
    if (!overlay || overlay->_mode != Mode::Contacts)
        ShowActive();
}

void PibboSafetyOverlay::ShowActive()
{
    Open(Mode::Active);
}

void PibboSafetyOverlay::StartCountdown()
{
    const PibboSafetyLive* service = PibboSafetyLive::Instance();
    if (service && service->OpenSos())
        return ShowActive();
    if (PibboSafetyOverlay* overlay = Open(Mode::Countdown))
    {
        overlay->_sending = false;
        // Has to follow Open before the next update. A new overlay's `_until` is 0, which OnUpdate
        // would take as a finished countdown and send at once.
        overlay->_until = Time::Unscaled() + CountdownSeconds;
    }
}

void PibboSafetyOverlay::ShowCheck(std::string caseId, Network::SafetyCheckReason reason, int seconds)
{
    // The failure view also runs in Countdown mode, so a check cannot push aside an SOS that still
    // has to be retried. An open contacts form, or an earlier check, is replaced.
    if (const PibboSafetyOverlay* overlay = Active();
        overlay && (overlay->_mode == Mode::Countdown || overlay->_mode == Mode::Active))
        return;
    // Zero or negative seconds become 1, so a check starts with at least a moment to answer.
    if (PibboSafetyOverlay* overlay = Open(Mode::Check, std::move(caseId), reason))
        overlay->_until = Time::Unscaled() + static_cast<float>(std::max(seconds, 1));
}

void PibboSafetyOverlay::ShowContacts()
{
    Open(Mode::Contacts);
}

// Following the service

void PibboSafetyOverlay::OnEnable()
{
    if (PibboSafetyLive* service = PibboSafetyLive::Instance())
        service->OnChanged.Subscribe(this, &PibboSafetyOverlay::OnServiceChanged);
}

void PibboSafetyOverlay::OnDisable()
{
    if (PibboSafetyLive* service = PibboSafetyLive::Instance())
        service->OnChanged.Unsubscribe(this);
}

void PibboSafetyOverlay::OnServiceChanged()
{
    // The other views keep their own state: a rebuild here would restart the look of a countdown
    // or wipe a half-typed form.
    if (_mode != Mode::Active)
        return;
    const PibboSafetyLive* service = PibboSafetyLive::Instance();
    if (service && service->OpenSos())
        Rebuild();
    else
        Close();
}

void PibboSafetyOverlay::OnUpdate()
{
    const int remaining = Remaining(_until);
    const float now = Time::Unscaled();
    switch (_mode)
    {
    case Mode::Active:
        if (_locText && now >= _nextLocLine)
        {
            _nextLocLine = now + LocationLineSeconds;
            // The text is set only when it differs, so an unchanged line causes no label update.
            if (const std::string line = LocationLine(); line != _locText->Text())
                _locText->SetText(line);
        }
        break;
    case Mode::Countdown:
        if (_bigNumber)
            _bigNumber->SetText(std::to_string(remaining));
        // The count stays at 0 on later frames too, and `_sending` is what limits it to one
        // request.
        if (remaining == 0 && !_sending)
            Send();
        break;
    case Mode::Check:
        // Called on every frame once the time is up; LookForCheck itself lets one request through.
        if (remaining == 0)
            LookForCheck();
        if (_timerText)
            _timerText->SetText(CheckTimerLine(remaining));
        break;
    case Mode::Contacts: break;
    }
}

// Sending

void PibboSafetyOverlay::Send()
{
    _sending = true;
    SetMessage("Mengirim SOS...");
    PibboSafetyLive* service = PibboSafetyLive::Instance();
    if (!service)
        return Fail("Fitur keamanan belum siap.");
    service->TriggerSos(Guarded([this](bool ok, const std::string& error) {
        if (ok)
            ShowActive();
        else
            Fail(error);
    }));
}

void PibboSafetyOverlay::Fail(std::string error)
{
    // `_sending` stays set, so that the failure view never sends again by itself.
    _mode = Mode::Countdown;
    // Passing a text makes Rebuild choose the failure view, which it does in Countdown mode alone,
    // hence the mode set above. An empty error gets a general sentence, so the view is not left
    // without an explanation.
    Rebuild(error.empty() ? "Gagal mengirim SOS." : std::move(error));
}

void PibboSafetyOverlay::Retry()
{
    // With the time already over, the rebuilt view drops to 0 and the player does not wait another
    // five seconds. Rebuild comes before Send because the failure view has no label for the
    // progress text, and Send sets `_sending` again before an update can run.
    _until = 0;
    _sending = false;
    Rebuild();
    Send();
}

void PibboSafetyOverlay::Resolve()
{
    SetMessage("Menutup SOS...");
    if (PibboSafetyLive* service = PibboSafetyLive::Instance())
        service->ImSafe(std::nullopt, Guarded([this](bool ok, const std::string& error) {
                            // A success clears the case, and the service's change closes the overlay.
                            if (!ok)
                                SetMessage(error);
                        }));
    else
        SetMessage("Fitur keamanan belum siap.");
}

void PibboSafetyOverlay::AnswerSafe()
{
    PibboSafetyLive* service = PibboSafetyLive::Instance();
    if (!service)
        return SetMessage("Fitur keamanan belum siap.");
    service->AnswerCheck(_checkId, Guarded([this](Standing standing, const std::string& message) {
                             // An unconfirmed answer leaves the check open with its buttons, so
                             // the player can press again. Any other standing ends it.
                             if (standing == Standing::Unconfirmed)
                                 SetMessage(message);
                             else
                                 EndCheck(message);
                         }));
}

void PibboSafetyOverlay::AskForHelp()
{
    PibboSafetyLive* service = PibboSafetyLive::Instance();
    if (!service)
        return SetMessage("Fitur keamanan belum siap.");
    // Goes straight to the service without the countdown. A failure stays in the check view, where
    // both buttons can still be pressed, and does not move to the failure view.
    service->TriggerSos(Guarded([this](bool ok, const std::string& error) {
        if (ok)
            ShowActive();
        else
            // A bare server code tells someone who may need help nothing; the emergency number always works.
            SetMessage(error == PibboSafetyLive::BusyText ? error : "SOS belum terkirim. Coba lagi atau telepon 112.");
    }));
}

void PibboSafetyOverlay::LookForCheck()
{
    PibboSafetyLive* service = PibboSafetyLive::Instance();
    // Skips while a request is running and once an answer is stored. Without a service nothing is
    // marked, so the next frame tries again.
    if (_lookingForCheck || _checkStanding || !service)
        return;
    _lookingForCheck = true;
    service->LookForCheck(_checkId, Guarded([this](Standing standing, const std::string& message) {
                              _lookingForCheck = false;
                              if (standing == Standing::Gone)
                                  return EndCheck(message);
                              // Unconfirmed, the neutral line stays; looking again would only repeat the failure.
                              _checkStanding = standing;
                          }));
}

std::string PibboSafetyOverlay::CheckTimerLine(int remaining) const
{
    if (remaining > 0)
        return fmt::format("Jawab dalam {} detik. Jika tidak dijawab, tim PibboGo diberi tahu.", remaining);
    // Only the server tells its team, so the screen says so only once the server has shown that it holds the check.
    if (_checkStanding == Standing::Confirmed)
        return "Tim PibboGo sudah diberi tahu. Jawab jika kamu aman.";
    return "Waktu menjawab habis. Jawab jika kamu aman.";
}

void PibboSafetyOverlay::EndCheck(const std::string& message)
{
    // The overlay is destroyed here, so the lines after this may use the argument but none of the
    // overlay's members.
    Close();
    if (!message.empty())
        MapHudPanels::Notify(message);
}

// Texts and links

std::string PibboSafetyOverlay::LocationLine()
{
    PibboSafetyLive* service = PibboSafetyLive::Instance();
    if (!service)
        return {};
    // Only the state without a signal leaves the switch. A negative LastSentAt then means that no
    // point was sent yet; otherwise it is a time on the Unscaled clock, and the difference is its
    // age.
    switch (service->Location())
    {
    case PibboSafetyLive::LocationState::Waiting: return "Mengirim lokasimu...";
    case PibboSafetyLive::LocationState::Sending: return "Lokasimu dikirim tiap 15 detik.";
    case PibboSafetyLive::LocationState::NoSignal: break;
    }
    if (service->LastSentAt() < 0)
        return "GPS belum dapat sinyal: lokasi belum terkirim.";
    return "Sinyal GPS hilang: lokasi terakhir terkirim " + AgeText(Time::Unscaled() - service->LastSentAt()) +
           " lalu.";
}

std::string PibboSafetyOverlay::AgeText(double seconds)
{
    // Rounds first and then cuts to whole minutes: 59.4 gives "59 detik", 59.6 gives "1 menit" and
    // 150 gives "2 menit". A negative age counts as 0.
    const int n = std::max(0, RoundToInt(seconds));
    return n >= 60 ? fmt::format("{} menit", n / 60) : fmt::format("{} detik", n);
}

std::string PibboSafetyOverlay::SosText(const std::string& link)
{
    return "SOS PibboGo: aku butuh bantuan. Lihat lokasiku: " + link + "\nDarurat: telepon 112.";
}

std::string PibboSafetyOverlay::ChatLink(const std::string& phone, const std::string& message)
{
    // Skips every leading plus sign, so "+62812" becomes "62812". A text of plus signs alone, or
    // an empty one, gives an empty number. The message is escaped because it holds spaces and a
    // line break.
    const std::size_t digits = phone.find_first_not_of('+');
    const std::string number = digits == std::string::npos ? std::string() : phone.substr(digits);
    return Settings::Text("safety.chatUrl") + number + "?text=" + Url::Escape(message);
}

void PibboSafetyOverlay::Call112()
{
    OpenLink(EmergencyCall);
}

void PibboSafetyOverlay::SendWhatsApp(const std::string& phone, const std::string& message)
{
    OpenLink(ChatLink(phone, message));
}
} // namespace ZuviQuest::UI
