/*
 * Runs two ways into the SOS flow: a floating pill shown while an SOS is open, and a
 * press-and-hold that starts the countdown. Hook creates or finds the driver component, which also
 * owns the subscriptions to safety events. The driver checks at intervals whether the pill is
 * wanted, and builds or destroys it. A hold begins on pointer down and is followed frame by frame
 * in OnUpdate, with its press time kept in shared state instead of in the button.
 */
#include "Scripts/UI/Safety/PibboSafetyOverlay.h"
#include "Engine/Input/Input.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/UiLabel.h"
#include "Scripts/Core/PibboSafetyLive.h"
#include "Scripts/UI/Menu/PibboRadialHoldMenu.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

#include <cmath>

namespace ZuviQuest::UI
{
namespace
{
constexpr int PillSortingOrder = 189;
constexpr float PillFontSize = 44;
constexpr float PillLabelInset = 8;
constexpr auto MapHudName = "Screen_MapHUD";
constexpr auto DriverName = "PibboSosPillDriver";

/// The press time of the hold in progress, in unscaled seconds; -1 for none. One for all hold buttons, so that a
/// hold survives the rebuild of its button.
struct HoldState
{
    float DownAt = -1;
};

float& DownAt()
{
    return Static<HoldState>().DownAt;
}
} // namespace

void PibboSafetyOverlay::Hook()
{
    // The search includes inactive objects, so a disabled driver is reused rather than doubled.
    // Unsubscribing first makes repeated calls harmless: each event still has one handler for the
    // driver.
    auto* driver = FindFirst<SosPill>(Inactive::Include);
    if (!driver)
        driver = &Node::Create(DriverName).Add<SosPill>();
    PibboSafetyLive::OnCheckAsked().Unsubscribe(driver);
    PibboSafetyLive::OnSosOpened().Unsubscribe(driver);
    PibboSafetyLive::OnCheckAsked().Subscribe(driver, [](const std::string& id, Network::SafetyCheckReason reason,
                                                         int seconds) { ShowCheck(id, reason, seconds); });
    PibboSafetyLive::OnSosOpened().Subscribe(driver, [] { OnSosOpened(); });
}

void PibboSafetyOverlay::AttachHold(Node& button, UiLabel* label, std::function<void(const std::string&)> hint)
{
    SosHold& hold = button.GetOrAdd<SosHold>();
    hold.Label = label;
    hold.Hint = std::move(hint);
    // Remembers the text to restore after a hold, so the label must show its resting text when
    // this is called.
    hold.Idle = label ? std::optional(label->Text()) : std::nullopt;
}

// The pill

void PibboSafetyOverlay::SosPill::OnUpdate()
{
    const float now = Time::Unscaled();
    if (now < _next)
        return;
    // Unscaled time keeps the checks running while game time is paused. The pill can lag behind a
    // change by up to CheckSeconds.
    _next = now + CheckSeconds;
    const bool wanted = IsWanted();
    // If Build returns null, _pill stays null and the next check tries again.
    if (wanted && !_pill)
        _pill = Build();
    else if (!wanted && _pill)
    {
        _pill->Destroy();
        _pill = nullptr;
    }
}

bool PibboSafetyOverlay::SosPill::IsWanted()
{
    const PibboSafetyLive* service = PibboSafetyLive::Instance();
    return service && service->OpenSos() && !PibboSafetyOverlay::IsOpen() && !PibboRadialHoldMenu::IsOpen() &&
           !PibboModalCoordinator::IsAnyModalOpen() && FindNode(MapHudName);
}

Node* PibboSafetyOverlay::SosPill::Build()
{
    Node* layer = CreateOverlayRoot("SosPill", PillSortingOrder);
    if (!layer)
        return nullptr;
    // A square with a corner radius of half its width, which makes the pill round.
    Button& pill =
        PlushButton(*layer, "SosButton", {}, SosRed, {.radius = static_cast<int>(Width / 2), .bounce = false},
                    Ui::Pinned(Anchor::BottomLeft, {Left, DockGap}, {Width, Width}));
    Ui::Label(pill, "Label", "SOS", SingleLine(HeadingStyle(PillFontSize, Color::White, Align::Center)),
              Ui::Fill({PillLabelInset, 0}));
    OnTap(pill, [] { ShowActive(); });
    return layer;
}

// The hold

void PibboSafetyOverlay::SosHold::OnPointerDown(const PointerEvent&)
{
    const PibboSafetyLive* service = PibboSafetyLive::Instance();
    // With an SOS already open the press shows it at once and no hold begins, so a second
    // countdown cannot start from here.
    if (service && service->OpenSos())
        return ShowActive();
    DownAt() = Time::Unscaled();
}

void PibboSafetyOverlay::SosHold::OnUpdate()
{
    if (DownAt() < 0)
        return;
    const float held = Time::Unscaled() - DownAt();
    // Anywhere on the screen: a finger that slides off the button keeps the hold going.
    if (Input::Get().Pointer().IsPressed)
    {
        // Below the limit the remainder is positive and is rounded up, so the label never reaches
        // 0: 2.3 seconds left shows 3, and 0.4 shows 1.
        if (held >= HoldSeconds)
        {
            // Clears the press time before the countdown starts; otherwise a finger still down
            // would start it again on the next frame.
            Reset();
            StartCountdown();
        }
        else if (UiLabel* label = Label.Get())
            label->SetText(fmt::format("Tahan... {}", static_cast<int>(std::ceil(HoldSeconds - held))));
        return;
    }
    // The finger is up. The label is restored before the hint is given, so the idle text cannot
    // overwrite what the hint shows.
    Reset();
    if (held < HoldSeconds && Hint)
        Hint(TooShortText);
}

void PibboSafetyOverlay::SosHold::Reset()
{
    // Any negative value means no hold, which is what OnUpdate tests before doing anything.
    DownAt() = -1;
    if (UiLabel* label = Label.Get())
        label->SetText(Idle.value_or(""));
}
} // namespace ZuviQuest::UI
