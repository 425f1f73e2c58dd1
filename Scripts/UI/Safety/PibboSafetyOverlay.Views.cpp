/*
 * Builds the views of the safety screen and holds the widgets and the contacts form behind them.
 * Rebuild destroys the old card, clears the handles into it and picks a Build method by `_mode`,
 * which fills a new card from top to bottom through AddText, AddButton and AddRow. Labels that
 * change later are kept in `_bigNumber`, `_timerText`, `_msg` and `_locText`; a view that lacks
 * one leaves its handle null, so users of these handles test them first. The fields that a view
 * reads, such as `_mode` and `_checkReason`, must be set before Rebuild runs.
 */
#include "Scripts/UI/Safety/PibboSafetyOverlay.h"
#include "Engine/Core/Text.h"
#include "Engine/Ui/InputField.h"
#include "Engine/Ui/UiLabel.h"
#include "Scripts/Core/PibboSafetyLive.h"
#include "Scripts/Device/NativeShare.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
namespace
{
// The alpha of 0.18 is below the 0.5 at which MakeButton counts a background as solid, so buttons
// in this colour get no outline and no lip.
constexpr Color Glass{1, 1, 1, 0.18f};
constexpr int CardRadius = 40;
constexpr int ButtonRadius = 26;
constexpr int FieldRadius = 26;
constexpr float CardSideInset = 48;
constexpr float CardEndInset = 160;
constexpr float CardPadding = 36;
constexpr float LabelSize = 40;
constexpr float LabelMinSize = 36;
constexpr float LabelInset = 12;
// The form's intro text also names this maximum of 3, as fixed wording, so the two have to change
// together.
constexpr int FormRows = 3;
constexpr int NameLimit = 40;
constexpr int PhoneLimit = 20;
// Flexible shares of a form row. Of 220 units of spare width the name field gets 100 and the phone
// field 120.
constexpr float NameWidth = 1;
constexpr float PhoneWidth = 1.2f;
constexpr auto ConsentText = "Mereka setuju menerima lokasiku";

// The tick box is plain text inside a button's label. BuildContacts and ToggleConsent both take it
// from here, so the first drawing and later toggles look the same.
std::string ConsentLabel(bool on)
{
    return std::string(on ? "[x] " : "[  ] ") + ConsentText;
}

/// The same names and numbers in the same order, as the form shows them.
bool SameContacts(const std::vector<SafetyContactDto>& a, const std::vector<SafetyContactDto>& b)
{
    // Lists of different lengths compare as unequal, and a contact that moved to another row
    // counts as a difference too, because the form shows contacts by position.
    return std::ranges::equal(a, b, [](const SafetyContactDto& x, const SafetyContactDto& y) {
        return x.Name == y.Name && x.Phone == y.Phone;
    });
}
} // namespace

// `failure` has an effect in Countdown mode alone, where it swaps the countdown for the failure
// view; the other modes ignore it. Whatever was typed or shown in the old card is lost, so callers
// that must keep typed text change a label instead.
void PibboSafetyOverlay::Rebuild(std::optional<std::string> failure)
{
    if (Node* card = _card.Get())
        card->DestroyNow();
    // The handles are emptied before building because no single view sets them all. OnUpdate and
    // SetMessage then skip the labels that the new view does not have.
    _bigNumber = nullptr;
    _timerText = nullptr;
    _msg = nullptr;
    _locText = nullptr;
    _rows.clear();

    // The two SOS modes colour the whole backdrop red and leave the card clear, so their text is
    // white. The check and the form sit on a cream card over a dimmed screen and use dark text.
    const bool red = _mode == Mode::Countdown || _mode == Mode::Active;
    if (UiImage* backdrop = _backdrop.Get())
        backdrop->SetColor(red ? SosRed : Dim);
    UiImage& card =
        Ui::Image(*this, "Card", {.sprite = UiSprites::Rounded(CardRadius), .color = red ? Color::Clear : CreamCard},
                  Ui::Fill({CardSideInset, CardSideInset, CardEndInset, CardEndInset}));
    Ui::MakeColumn(card, {.spacing = Gap, .padding = CardPadding, .align = Align::Center});
    _card = &card.GetNode();

    switch (_mode)
    {
    case Mode::Countdown:
        if (failure)
            BuildFailure(*failure);
        else
            BuildCountdown();
        break;
    case Mode::Active: BuildActive(); break;
    case Mode::Check: BuildCheck(); break;
    case Mode::Contacts: BuildContacts(); break;
    }
}

void PibboSafetyOverlay::BuildCountdown()
{
    AddText("SOS akan dikirim", 56, true, Color::White, 90);
    // The number starts from the constant because Open builds the view before StartCountdown sets
    // `_until`. After that OnUpdate writes the seconds left.
    _bigNumber = &AddText(std::to_string(static_cast<int>(CountdownSeconds)), 160, true, Color::White, 200);
    AddText("Tim PibboGo menerima lokasimu. Perjalanan tidak dihentikan dan driver tidak diberi tahu.", Font, false,
            Color::White, 150);
    // Empty until Send writes its progress here.
    _msg = &AddText({}, Font, false, Color::White, 60);
    // Nothing is sent before the count reaches 0, so until then closing the overlay, which ends
    // its updates, is all that cancelling takes.
    AddButton("Batalkan", [] { Close(); }, Color::White, SosRed, true);
}

// Still runs in Countdown mode, but without the big number and the message label. Progress text
// therefore has nowhere to go until Retry has built the countdown view again.
void PibboSafetyOverlay::BuildFailure(const std::string& failure)
{
    AddText("SOS belum terkirim", 56, true, Color::White, 90);
    AddText(failure, Font, false, Color::White, 120);
    AddButton("Telepon 112", Call112, Color::White, SosRed);
    AddButton("Coba lagi", [this] { Retry(); }, SunnyGold, NavyInk);
    AddButton("Tutup", [] { Close(); }, Glass, Color::White);
}

// Runs again on each service change while this view is open, so the desk's acknowledgement, the
// link and the contacts are read afresh here and need no updating in place.
void PibboSafetyOverlay::BuildActive()
{
    PibboSafetyLive* service = PibboSafetyLive::Instance();
    const bool desk = service && service->OpenSos() && service->OpenSos()->DeskAcknowledged;
    AddText("SOS aktif", 64, true, Color::White, 96);
    AddText(desk ? "Tim PibboGo sedang menangani." : "Tim PibboGo sudah diberi tahu.", Font, false, Color::White, 60);
    _locText = &AddText(LocationLine(), Font, false, Color::White, 110);
    // The label has just been given the current line, so OnUpdate can wait half a second before it
    // looks for a new one.
    _nextLocLine = Time::Unscaled() + 0.5f;
    AddButton("Telepon 112", Call112, Color::White, SosRed);

    const std::optional<std::string> link = service ? service->SosLink() : std::nullopt;
    // A contact button needs both a contact and a link to send. Without them, contacts that are
    // not loaded yet are requested, and a loaded but empty list offers the form instead. Loaded
    // contacts without a link add nothing here; the row appears when a later change rebuilds the
    // view with a link.
    if (service && !service->Contacts().empty() && link)
    {
        Node& row = AddRow();
        // Each button captures its own copy of the phone number and the message, so a press does
        // not depend on the service's list, which may have changed since.
        for (const SafetyContactDto& contact : service->Contacts())
            FlexButton(
                row, "WA " + contact.Name,
                [phone = contact.Phone, message = SosText(*link)] { SendWhatsApp(phone, message); }, MintAccent,
                NavyInk);
    }
    else if (service && !service->ContactsLoaded())
        AskForContacts(*service);
    else if (!service || service->Contacts().empty())
        AddButton("Atur kontak darurat", [] { ShowContacts(); }, SunnyGold, NavyInk, true);

    if (link)
        AddButton(
            "Bagikan tautan lokasi",
            [message = SosText(*link)] { NativeShare::Share(message, "SOS PibboGo", "Kirim lokasi ke"); }, SkyPrimary,
            NavyInk);
    _msg = &AddText({}, Font, false, Color::White, 56);
    AddButton("Saya sudah aman", [this] { Resolve(); }, MintAccent, NavyInk);
    // Closes the screen without telling the service anything, so the case stays open. Ending it is
    // the job of Resolve, behind the button above.
    AddButton("Sembunyikan layar (SOS tetap aktif)", [] { Close(); }, Glass, Color::White);
}

void PibboSafetyOverlay::BuildCheck()
{
    AddText("Kamu aman?", 64, true, NavyInk, 96);
    // The reason given to Open chooses the sentence: OffRoute has its own, and any other reason
    // reads as a stop.
    AddText(_checkReason == Network::SafetyCheckReason::OffRoute ? "Kendaraanmu keluar dari rute."
                                                                 : "Kendaraanmu berhenti lebih dari 5 menit.",
            40, false, NavyInk, 70);
    // Left empty because ShowCheck sets `_until` after the view is built; the next OnUpdate fills
    // it through CheckTimerLine.
    _timerText = &AddText({}, Font, false, SlateInk, 110);
    _msg = &AddText({}, Font, false, CoralPop, 56);
    Node& row = AddRow();
    FlexButton(row, "Aman", [this] { AnswerSafe(); }, MintAccent, NavyInk, true);
    FlexButton(row, "Butuh bantuan", [this] { AskForHelp(); }, CoralPop, Color::White);
}

void PibboSafetyOverlay::BuildContacts()
{
    PibboSafetyLive* service = PibboSafetyLive::Instance();
    // A named empty list, so that the reference below has something to refer to for the whole
    // method when there is no service.
    const std::vector<SafetyContactDto> none;
    const std::vector<SafetyContactDto>& contacts = service ? service->Contacts() : none;

    AddText("Kontak darurat", 56, true, NavyInk, 84);
    AddText("Maksimal 3. Saat SOS, kamu bisa mengirim tautan lokasimu ke mereka.", Font, false, SlateInk, 110);
    // The form has its three rows whatever the list holds. With two contacts, rows 1 and 2 are
    // filled in and row 3 shows its hints alone.
    for (int i = 0; i < FormRows; ++i)
    {
        const SafetyContactDto* contact = i < static_cast<int>(contacts.size()) ? &contacts[i] : nullptr;
        Node& row = AddRow();
        InputField& name =
            AddInput(row, fmt::format("Nama {}", i + 1), contact ? contact->Name : "", NameWidth, NameLimit, false);
        InputField& phone = AddInput(row, "No. HP", contact ? contact->Phone : "", PhoneWidth, PhoneLimit, true);
        _rows.emplace_back(&name, &phone);
    }
    // Starts ticked when contacts exist, as Save does not let a filled list through without the
    // tick. An empty form starts unticked, so the player has to agree before the first save.
    _consent = !contacts.empty();
    // Made without an action, which MakeButton then leaves unconnected, because the handler needs
    // the button itself and that exists after this call. The handler holds it as a Ref and tests
    // it before use.
    Button& consent = AddButton(ConsentLabel(_consent), {}, SoftRowBg, NavyInk);
    OnClick(consent, [this, button = Ref<Button>(&consent)] {
        if (button)
            ToggleConsent(*button);
    });
    _msg = &AddText({}, Font, false, CoralPop, 56);
    Node& row = AddRow();
    FlexButton(row, "Tutup", [] { Close(); }, Color::White, NavyInk, true);
    FlexButton(row, "Simpan", [this] { Save(); }, MintAccent, NavyInk);

    if (service)
        AskForContacts(*service);
}

void PibboSafetyOverlay::AskForContacts(PibboSafetyLive& service)
{
    // One request serves both views, whichever asked: its success raises a change, which builds the active view
    // again with the contacts, and the form is built again here from the loaded list (what was typed is lost) where
    // that differs from the list that the form was built with.
    _contactsAsk.Ask(service, *this, [this, &service, shown = service.Contacts()](bool ok) {
        // `shown` is a copy taken when the request was made; a reference to the service's list
        // would end up compared with itself. The mode is tested again because the player may have
        // moved to another view before the answer came.
        if (ok && _mode == Mode::Contacts && !SameContacts(service.Contacts(), shown))
            Rebuild();
    });
}

void PibboSafetyOverlay::ToggleConsent(Button& button)
{
    // Changes the label in place. A Rebuild would fill the fields from the service's list again
    // and drop what was typed.
    _consent = !_consent;
    if (UiLabel* label = LabelOf(button))
        label->SetText(ConsentLabel(_consent));
}

// Checks the whole form before anything reaches the service, and each failed check leaves the form
// as it is with a message. On success the player returns to the active view if a case is open,
// else the overlay closes.
void PibboSafetyOverlay::Save()
{
    std::vector<SafetyContactDto> collected;
    for (const auto& [nameField, phoneField] : _rows)
    {
        // Trimming comes before the tests, so a field holding just spaces counts as blank. A row
        // with both fields blank is skipped, while a row with a space for a name and a filled
        // number stops the save.
        const std::string name = nameField ? Text::Trim(nameField->Text()) : std::string();
        const std::string phone = phoneField ? Text::Trim(phoneField->Text()) : std::string();
        if (name.empty() && phone.empty())
            continue;
        if (name.empty() || phone.empty())
            return SetMessage("Isi nama dan nomor HP, atau kosongkan barisnya.");
        collected.push_back({.Name = name, .Phone = phone});
    }
    // An empty list needs no consent and is still sent, which is how a player removes the saved
    // contacts.
    if (!collected.empty() && !_consent)
        return SetMessage("Centang dulu: mereka setuju menerima lokasimu.");
    SetMessage("Menyimpan...");
    PibboSafetyLive* service = PibboSafetyLive::Instance();
    if (!service)
        return SetMessage("Fitur keamanan belum siap.");
    service->SaveContacts(std::move(collected), _consent, Guarded([this](bool ok, const std::string& error) {
                              if (!ok)
                                  return SetMessage(error);
                              // Looked up again, since this runs when the answer arrives and a
                              // case may have opened or ended in the meantime.
                              const PibboSafetyLive* current = PibboSafetyLive::Instance();
                              if (current && current->OpenSos())
                                  ShowActive();
                              else
                                  Close();
                          }));
}

void PibboSafetyOverlay::SetMessage(const std::string& text)
{
    // Does nothing in the failure view, which has no message label.
    if (UiLabel* msg = _msg.Get())
        msg->SetText(text);
}

// Widgets

UiLabel& PibboSafetyOverlay::AddText(std::string text, float size, bool heading, Color color, float height)
{
    // The minimum and preferred heights are equal and nothing flexes, so a label that starts empty
    // already holds its space and the buttons below do not jump when its text arrives.
    const TextStyle style = heading ? HeadingStyle(size, color, Align::Center) : BodyStyle(size, color, Align::Center);
    return Ui::Label(*_card, "Text", std::move(text), style,
                     {.minHeight = height, .preferredHeight = height, .flexibleHeight = 0});
}

Node& PibboSafetyOverlay::AddRow()
{
    return ButtonRow(*_card, "Row", Touch);
}

// Shared by AddButton, which passes a flexible width of 0 for a button placed straight in the
// card, and FlexButton, which passes 1 so that buttons in a row share its width equally.
Button& PibboSafetyOverlay::MakeButton(Ui::NodeArg parent, std::string label, std::function<void()> action,
                                       Color background, Color labelColor, float flexibleWidth, bool tapSound)
{
    const bool solid = background.A > 0.5f;
    const LabelledButton made = PlushButton(parent, "Btn", std::move(label), background,
                                            {.textColor = labelColor,
                                             .fontSize = LabelSize,
                                             .radius = ButtonRadius,
                                             .outline = solid ? 3.0f : 0.0f,
                                             .lip = solid ? -5.0f : 0.0f,
                                             .bounce = false},
                                            {.minWidth = Touch,
                                             .minHeight = Touch,
                                             .preferredWidth = Touch,
                                             .preferredHeight = Touch,
                                             .flexibleWidth = flexibleWidth});
    Button& button = made.button;
    if (UiLabel* text = made.label)
    {
        // Long labels, such as those with a contact's name, have to fit a button of fixed height:
        // the text may shrink from 40 to 36, wrap, and finally end in an ellipsis.
        text->SetMargin({LabelInset, 0});
        text->SetWrap(true);
        text->SetEllipsis(true);
        TextStyle style = text->Style();
        style.autoSizeMin = LabelMinSize;
        text->SetStyle(style);
    }
    // An empty action connects no handler, so the caller can attach its own afterwards, as the
    // consent button does.
    if (action)
        tapSound ? OnTap(button, std::move(action)) : OnClick(button, std::move(action));
    return button;
}

Button& PibboSafetyOverlay::AddButton(std::string label, std::function<void()> action, Color background,
                                      Color labelColor, bool tapSound)
{
    return MakeButton(*_card, std::move(label), std::move(action), background, labelColor, 0, tapSound);
}

Button& PibboSafetyOverlay::FlexButton(Node& row, std::string label, std::function<void()> action, Color background,
                                       Color labelColor, bool tapSound)
{
    return MakeButton(row, std::move(label), std::move(action), background, labelColor, 1, tapSound);
}

InputField& PibboSafetyOverlay::AddInput(Node& row, std::string placeholder, std::string value, float flexibleWidth,
                                         int limit, bool phone)
{
    InputField& field = TextField(row, "Input",
                                  {.text = std::move(value),
                                   .placeholder = std::move(placeholder),
                                   .radius = FieldRadius,
                                   .outline = 0,
                                   .fontSize = Font,
                                   .kind = phone ? InputKind::Phone : InputKind::Text,
                                   .limit = limit},
                                  {.minWidth = Touch,
                                   .minHeight = Touch,
                                   .preferredWidth = Touch,
                                   .preferredHeight = Touch,
                                   .flexibleWidth = flexibleWidth,
                                   .flexibleHeight = 0});
    if (UiLabel* placeholderLabel = field.Placeholder())
        placeholderLabel->SetColor(PlaceholderGrey);
    // What the player typed stands out from the hint in the heading font.
    if (UiLabel* typed = field.TextLabel())
        typed->SetFont(HeadingFont());
    return field;
}
} // namespace ZuviQuest::UI
