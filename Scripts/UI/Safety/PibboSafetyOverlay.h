#pragma once

#include "Engine/Ui/Pointer.h"
#include "Scripts/Core/PibboSafetyLive.h"
#include "Scripts/UI/Toolkit/Modal.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace Engine
{
class InputField;
class UiLabel;
} // namespace Engine

namespace ZuviQuest::UI
{
/// The one full-screen safety screen, in Indonesian only: the 5 s countdown before an SOS goes out (and its failure
/// view), the active SOS view, the server's are-you-safe check and the trusted-contacts form. It drives the live
/// safety service and follows its events.
///
/// It stands outside the modal coordinator: it draws at 190 above the other screens, has no animation, ignores the
/// back key and stays until one of its own buttons closes it. Its backdrop takes every touch.
class PibboSafetyOverlay final : public Modal<PibboSafetyOverlay>
{
public:
    static constexpr ModalInfo Info{.rootName = "PibboSafetyOverlayRoot", .sortingOrder = 190, .closeSeconds = 0};

    /// Height of buttons, rows and inputs, and the least width of buttons and inputs.
    static constexpr float Touch = 144;
    static constexpr float Gap = 24;
    /// Body text size.
    static constexpr float Font = 36;
    static constexpr float HoldSeconds = 2;
    static constexpr float CountdownSeconds = 5;
    static constexpr Color SosRed{0.48f, 0.06f, 0.12f, 1};
    static constexpr Color Dim{0.06f, 0.10f, 0.18f, 0.80f};

    enum class Mode
    {
        Countdown = 0,
        Active = 1,
        Check = 2,
        Contacts = 3
    };

    /// Start-up: follows the service's checks and opened cases, once, and makes the map pill's driver.
    static void Hook();
    /// Shows the active view, unless the contacts form is open.
    static void OnSosOpened();
    static void ShowActive();
    /// The active view when a case is open, else the countdown.
    static void StartCountdown();
    /// Ignored over the countdown and the active view.
    static void ShowCheck(std::string caseId, Network::SafetyCheckReason reason, int seconds);
    static void ShowContacts();
    /// Opens the overlay, or reuses the open one, in `mode`; null when there is no overlay canvas.
    static PibboSafetyOverlay* Open(Mode mode, std::string checkId = {},
                                    Network::SafetyCheckReason checkReason = Network::SafetyCheckReason::Stopped);
    /// Destroys the open overlay at once.
    static void Close() { CloseActive(); }
    /// Makes `button` a press-and-hold SOS trigger: 2 s of holding start the countdown. `label` is rewritten while
    /// held and restored after; `hint` hears when a hold was too short. Attaching again replaces all three.
    static void AttachHold(Node& button, UiLabel* label, std::function<void(const std::string&)> hint);

    /// "SOS PibboGo: ..." with the share link and the emergency number.
    static std::string SosText(const std::string& link);
    /// The messaging app's click-to-chat address for `phone` (leading "+" removed) with `message`.
    static std::string ChatLink(const std::string& phone, const std::string& message);
    /// The active view's line about the location pushes.
    static std::string LocationLine();
    /// "{0} detik" or "{0} menit" for the seconds since a point was accepted.
    static std::string AgeText(double seconds);

    class SosPill;
    class SosHold;

    Mode CurrentMode() const { return _mode; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnServiceChanged();

    void Rebuild(std::optional<std::string> failure = std::nullopt);
    void BuildCountdown();
    void BuildFailure(const std::string& failure);
    void BuildActive();
    void BuildCheck();
    void BuildContacts();
    /// Reads the contacts unless they are loaded or the overlay's own read is still open.
    void AskForContacts(PibboSafetyLive& service);

    void Send();
    void Fail(std::string error);
    void Retry();
    void Resolve();
    using Standing = PibboSafetyLive::CheckStanding;
    void AnswerSafe();
    void AskForHelp();
    /// Once the check's time is up, asks the server whether it still holds the check.
    void LookForCheck();
    std::string CheckTimerLine(int remaining) const;
    /// Closes the check view and tells the player `message` on the map, when there is one.
    void EndCheck(const std::string& message);
    void Save();
    void ToggleConsent(Button& button);
    static void Call112();
    static void SendWhatsApp(const std::string& phone, const std::string& message);

    UiLabel& AddText(std::string text, float size, bool heading, Color color, float height);
    Node& AddRow();
    Button& MakeButton(Ui::NodeArg parent, std::string label, std::function<void()> action, Color background,
                       Color labelColor, float flexibleWidth, bool tapSound);
    Button& AddButton(std::string label, std::function<void()> action, Color background, Color labelColor,
                      bool tapSound = false);
    Button& FlexButton(Node& row, std::string label, std::function<void()> action, Color background, Color labelColor,
                       bool tapSound = false);
    InputField& AddInput(Node& row, std::string placeholder, std::string value, float flexibleWidth, int limit,
                         bool phone);
    void SetMessage(const std::string& text);

    Mode _mode = Mode::Countdown;
    Ref<UiImage> _backdrop;
    Ref<Node> _card;
    Ref<UiLabel> _bigNumber;
    Ref<UiLabel> _timerText;
    Ref<UiLabel> _msg;
    Ref<UiLabel> _locText;
    float _until = 0;
    float _nextLocLine = 0;
    bool _sending = false;
    std::string _checkId;
    Network::SafetyCheckReason _checkReason = Network::SafetyCheckReason::Stopped;
    /// What the server said of the check once its time was up; none before.
    std::optional<Standing> _checkStanding;
    bool _lookingForCheck = false;
    bool _consent = false;
    std::vector<std::pair<Ref<InputField>, Ref<InputField>>> _rows;
    PibboSafetyLive::ContactsAsk _contactsAsk;
};

/// The round red "SOS" button at the bottom left of the map, shown while a case is open, the overlay is hidden, no
/// other screen or radial menu is open and the map HUD shows. A tap brings back the active view. It looks four times
/// a second.
class PibboSafetyOverlay::SosPill final : public Component
{
public:
    static constexpr float Width = 144;
    static constexpr float Left = 24;
    /// Above the bottom dock.
    static constexpr float DockGap = 340;
    static constexpr float CheckSeconds = 0.25f;

    bool IsShown() const { return _pill.IsAlive(); }

private:
    void OnUpdate() override;
    static bool IsWanted();
    static Node* Build();

    Ref<Node> _pill;
    float _next = 0;
};

/// Turns its button into a press-and-hold SOS trigger; see `AttachHold`. One hold is tracked at a time across all such
/// buttons and their rebuilds.
class PibboSafetyOverlay::SosHold final : public Component, public PressHandler
{
public:
    Ref<UiLabel> Label;
    std::function<void(const std::string&)> Hint;
    /// The label's text when attached, put back after each hold.
    std::optional<std::string> Idle;

    static constexpr auto TooShortText = "Tahan tombol SOS 2 detik.";

private:
    void OnPointerDown(const PointerEvent&) override;
    void OnUpdate() override;
    void Reset();
};
} // namespace ZuviQuest::UI
