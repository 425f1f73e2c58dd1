/*
 * Builds the update dialog and keeps its widgets in step with a running download. ShowUpdateModal
 * creates the overlay, fills the card from top to bottom and keeps references to the widgets that
 * change later. Its buttons lead to OnUpdateClicked, which wants the terms box ticked before it
 * starts the download flow, and to OnLaterClicked, which stops the run and closes the dialog.
 * BeginRun and EndRun bracket a run: they switch _isDownloading and lock or release the update
 * button. The routines report through SetProgress and SetStatus, which do nothing without their
 * widget.
 */
#include "Scripts/Core/PibboOtaUpdater.h"
#include "Engine/Core/Text.h"
#include "Engine/Storage/Preferences.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::Core
{
namespace
{
constexpr int SortingOrder = 250;
constexpr float ContentWidth = 860;
// Notes of up to 92 characters are shown whole. Longer ones are cut to 89 plus three dots, so the
// result stays within 92 as well.
constexpr int LongestNotes = 92;
constexpr int CutNotes = 89;

constexpr Color BackdropColor{0.03f, 0.07f, 0.14f, 0.74f};
constexpr Color TermsRowColor{0.93f, 0.98f, 0.96f, 1};
constexpr Color TermsRowOutline{0.66f, 0.86f, 0.80f, 1};

// Rows are placed by their offset from the middle of the card, y growing upwards. Neighbours must
// not overlap: the update button at -186 with height 144 reaches down to -258, and the Later
// button at -366 begins at -294.
Placement Band(float y, float height, float width = ContentWidth)
{
    return Ui::Centered({width, height}, {0, y});
}

TextStyle TwoLines(Color color, Align align = Align::Center)
{
    TextStyle style = Ellipsis(BodyStyle(36, color, align));
    style.maxLines = 2;
    return style;
}

Button& CreateButton(Node& card, std::string name, std::string label, Color fill, const Placement& place)
{
    return PlushButton(card, std::move(name), std::move(label), fill, {.bold = true, .outline = 3.5f, .lip = 0}, place);
}

std::string NotesOf(const OtaManifest& manifest)
{
    const std::string notes = Text::Trim(manifest.ReleaseNotes);
    // The notes are trimmed first, so notes of nothing but spaces get the default text too.
    if (notes.empty())
        return T("The latest version of PibboGo is ready to install automatically.",
                 "Versi terbaru PibboGo siap dipasang otomatis.");
    return Text::Length(notes) > LongestNotes ? Text::TrimEnd(Text::Left(notes, CutNotes)) + "..." : notes;
}
} // namespace

void PibboOtaUpdater::ShowUpdateModal(const OtaManifest& manifest, bool termsAlreadyAccepted)
{
    // An offer can come while an earlier dialog is still open; that one goes first so that two
    // don't lie on top of each other.
    if (_modalRoot)
        _modalRoot->Destroy();
    _modalRoot = CreateOverlayRoot("PibboOtaModal", SortingOrder);
    if (!_modalRoot)
        return;
    // This has to agree with the ticked look that BuildTermsCheckboxRow draws, because ToggleTerms
    // flips the flag and then paints from it.
    _termsChecked = true;
    _modalRoot->Add<UiImage>(BackdropColor);

    Node& card =
        Panel(_modalRoot, "OtaCard", {.color = CreamCard, .outline = 4.5f, .sprite = UiSprites::Rounded(36, true)},
              Ui::Centered({940, 1000}))
            .GetNode();
    Ui::Label(card, "Title", "UPDATE PIBBOGO  •  v" + manifest.Version,
              Bold(Ellipsis(HeadingStyle(44, NavyInk, Align::Center))), Band(420, 64));
    Ui::Label(card, "Notes", NotesOf(manifest), TwoLines(DetailInk), Band(312, 104));
    BuildTermsCheckboxRow(card);
    BuildProgress(card);
    // The status label is created in BuildProgress, so the text can be set only after that call.
    SetStatus(termsAlreadyAccepted
                  ? T("Preparing automatic update...", "Menyiapkan update otomatis...")
                  : T("Check the box & tap OK to update automatically.", "Centang & ketuk OKE untuk update otomatis."));

    const std::string action =
        termsAlreadyAccepted ? T("UPDATE NOW", "UPDATE SEKARANG") : T("OK, AUTO-UPDATE NOW", "OKE, UPDATE OTOMATIS");
    _updateButton = CreateButton(card, "UpdateBtn", action, MintAccent, Band(-186, 144));
    // The handler keeps its own copy of the manifest, since the reference passed in may be gone by
    // the time of the click.
    _updateButton->OnClick.Subscribe(this, [this, manifest] { OnUpdateClicked(manifest); });
    // A mandatory update gets no Later button, so the dialog itself offers no way to put it off.
    if (!manifest.Mandatory)
    {
        CreateButton(card, "LaterBtn", T("Later", "Nanti"), SoftRowBg, Band(-366, 144, 440))
            .OnClick.Subscribe(this, &PibboOtaUpdater::OnLaterClicked);
    }
}

void PibboOtaUpdater::BuildProgress(Node& card)
{
    UiImage& track = Panel(card, "ProgressTrack", {.color = SoftRowBg, .radius = 18}, Band(48, 36));
    _progressFill = Panel(track, "ProgressFill", {.color = MintAccent, .radius = 18}).Rect();
    _statusLabel = Ui::Label(card, "Status", {}, Bold(TwoLines(GoodGreen)), Band(-42, 96));
    SetProgress(0);
}

void PibboOtaUpdater::BuildTermsCheckboxRow(Node& card)
{
    Button& row = PlushButton(
        card, "TermsRow", {}, TermsRowColor,
        {.radius = 24, .outline = 2.5f, .outlineColor = TermsRowOutline, .lip = 0, .bounce = false}, Band(164, 144));
    row.OnClick.Subscribe(this, &PibboOtaUpdater::ToggleTerms);
    _termsCheckBoxBg = Panel(row, "CheckBox", {.color = MintAccent, .radius = 14, .outline = 2.5f},
                             Ui::Pinned(Anchor::Left, {22, 0}, {68, 68}));
    _termsCheckMark = Ui::Label(_termsCheckBoxBg, "Mark", "OK", Bold(HeadingStyle(36, NavyInk, Align::Center)));
    Ui::Label(row, "TermsText", T("Accept Terms • Auto-Update", "Setuju Syarat • Update Otomatis"),
              Bold(TwoLines(NavyInk, Align::Left)), Ui::Fill({108, 20, 8, 8}));
}

void PibboOtaUpdater::ToggleTerms()
{
    _termsChecked = !_termsChecked;
    PibboSfx::PlayTap();
    _termsCheckBoxBg->SetColor(_termsChecked ? MintAccent : Color::White);
    _termsCheckMark->SetText(_termsChecked ? "OK" : "");
}

void PibboOtaUpdater::OnUpdateClicked(const OtaManifest& manifest)
{
    if (!_termsChecked)
    {
        PibboSfx::PlayError();
        return SetStatus(T("Please accept the terms checkbox first.", "Silakan centang persetujuan terlebih dahulu."));
    }
    // Consent is stored before the download starts, so Offer finds it at the next check even if
    // this download fails.
    Prefs::SetInt(PrefTermsAcceptedKey, 1);
    Prefs::Save();
    StartDownloadFlow(manifest);
}

void PibboOtaUpdater::OnLaterClicked()
{
    // A stopped run doesn't reach EndRun, so the flag is cleared by hand below. Left set, it would
    // make StartDownloadFlow and CheckManually do nothing.
    _run.Stop(); // This aborts the transfer.
    _isDownloading = false;
    _modalRoot->Destroy();
}

void PibboOtaUpdater::BeginRun()
{
    _isDownloading = true;
    if (_updateButton)
        _updateButton->SetInteractable(false);
}

void PibboOtaUpdater::EndRun(std::string_view updateButtonLabel)
{
    _isDownloading = false;
    if (!_updateButton.IsAlive())
        return;
    _updateButton->SetInteractable(true);
    LabelOf(*_updateButton)->SetText(updateButtonLabel);
}

void PibboOtaUpdater::SetProgress(float normalized)
{
    // The fill grows by its right anchor: 0.25 covers a quarter of the track, whatever the track's
    // width.
    if (_progressFill)
        _progressFill->SetAnchors({0, 0}, {Clamp01(normalized), 1});
}

void PibboOtaUpdater::SetStatus(std::string_view text)
{
    if (_statusLabel)
        _statusLabel->SetText(text);
}
} // namespace ZuviQuest::Core
