/*
 * Draws the operator's checklist panel in immediate mode and turns button presses into saved
 * answers. Draw runs once per frame, lays out the box and the change-location button, then
 * DrawStep picks the body for the current step. The step bodies read live state from the anchor
 * manager and the surface controller to decide which buttons are enabled, and report results
 * through Save, which also moves the checklist on. Choices made on the location step stay in the
 * wizard's fields until Save copies them into the session summary.
 */
#include "Scripts/AR_Field_Test/Operator/ARFieldTestWizard.h"
#include "Engine/Render/Camera.h"
#include "Scripts/AR_Field_Test/Anchors/WorldAnchorManager.h"
#include "Scripts/AR_Field_Test/FieldTest.h"
#include "Scripts/AR_Field_Test/Operator/ARPhase0TelemetryRecorder.h"
#include "Scripts/AR_Field_Test/Placement/ARSurfacePlacementController.h"

namespace ZuviQuest::ARRaid::Phase0
{
namespace
{
constexpr float ButtonHeight = 43;
constexpr float BalconyDefaultMeters = 5;

std::string Mark(bool on, std::string_view text)
{
    return std::string(on ? "[X] " : "[ ] ") + std::string(text);
}
} // namespace

// Answers are blocked while a save is running, while the recorder is still writing a point, or
// when there is no recorder. Save repeats these checks, so this mainly decides how the buttons
// look.
bool ARFieldTestWizard::IsEnabledForInput() const
{
    return !_saving && _recorder && !_recorder->IsOperatorCaptureBusy;
}

bool ARFieldTestWizard::Button(Gui& gui, std::string_view text, bool enabled)
{
    return gui.Button(gui.Row(ButtonHeight), text, _buttonStyle, enabled);
}

void ARFieldTestWizard::Text(Gui& gui, std::string_view text)
{
    gui.Paragraph(text, _labelStyle);
}

// Needs an existing summary. Profile and target go straight into it, while site and height stay in
// panel fields until RunSave copies them after a successful capture.
void ARFieldTestWizard::SelectProfile(std::string site, float height, std::string profile, std::string target)
{
    _selectedSite = std::move(site);
    _heightAboveField = height;
    _summary->Profile = std::move(profile);
    _summary->TargetSite = std::move(target);
}

void ARFieldTestWizard::Draw(float width, float height, const TextStyle& buttonStyle, const TextStyle& labelStyle)
{
    // Without a session there is nothing to index or show; Open creates or restores one.
    if (!_summary)
        return;
    _buttonStyle = buttonStyle;
    _labelStyle = labelStyle;
    Gui& gui = Gui::Get();
    // The location step gets a taller panel, 650 units against 440, but the top edge stays at 92
    // or below it. With a height of 800 the box starts at 150 on step 0 and at 360 on the others;
    // with 700, step 0 would start at 50 and is held at 92.
    const float top = _step == 0 ? std::max(92.f, height - 650) : std::max(92.f, height - 440);
    gui.Box({8, top, width - 16, height - top - 12});
    gui.BeginColumn({18, top + 10, width - 36, height - top - 34});

    const bool enabled = IsEnabledForInput();
    // A finished balcony session offers the field test as its direct follow-up; in other states
    // the same place holds the general change-location button.
    if (_step == LastStep && _summary->Profile == "near_reference")
    {
        if (Button(gui, "Lanjut ke uji lapangan (sesi baru)", enabled))
        {
            ChangeLocation();
            // ChangeLocation can return or fail without starting a session. Step 0 shows that a
            // new one is in place, so the old, finished summary does not get its profile
            // overwritten.
            if (_summary && _step == 0)
                SelectProfile("", 0, "field_portal", "field");
        }
    }
    else if (Button(gui, "Ganti lokasi / mulai sesi baru", enabled))
        ChangeLocation();

    gui.BeginScroll(_scroll);
    DrawTitle(gui);
    Text(gui, "Setiap jawaban menyimpan gambar dan data. Tutup sementara untuk melihat kamera; timer tetap berjalan. "
              "Buka lagi lewat Panduan uji.");
    if (_recorder && !_recorder->OperatorCaptureStatus.empty())
        Text(gui, _recorder->OperatorCaptureStatus);
    gui.Space(10);
    DrawStep(gui);
    // Steps 1 to 9 are the tests. The location and result steps have nothing to skip or to
    // checkpoint.
    if (_step >= 1 && _step <= 9)
    {
        // IsEnabledForInput is asked again here instead of reusing the value from the top, because
        // a button in DrawStep may have started a save in this same frame.
        if (Button(gui, "Tidak bisa diuji di lokasi ini", IsEnabledForInput()))
            Save("NOT_TESTED_site_unsuitable", true);
        // Records evidence without moving on, so the tracking timer and the placed portal are
        // kept.
        if (Button(gui, "Simpan titik saat ini", IsEnabledForInput()))
            Save("checkpoint", false);
    }
    if (!_note.empty())
        Text(gui, _note);
    // Only the flag changes. OnUpdate does not look at IsOpen, so tracking time goes on counting
    // while the panel is closed.
    if (Button(gui, "Tutup panduan sementara"))
        IsOpen = false;
    gui.EndScroll(_scroll);
}

// Numbers the steps per profile. Field steps 6 to 9 become 1/4 to 4/4 by subtracting 5, while
// balcony steps 1 to 5 are used as they are. A restored session with some other profile gets the
// plain "continue" title.
void ARFieldTestWizard::DrawTitle(Gui& gui) const
{
    const std::string name(Steps[static_cast<std::size_t>(_step)]);
    std::string title;
    if (_step == 0)
        title = "Pilih lokasi uji";
    else if (_step == LastStep)
        title = "Hasil sesi";
    else if (_summary->Profile == "field_portal")
        title = Format("Lapangan {0}/4: {1}", _step - 5, name);
    else if (_summary->Profile == "near_reference")
        title = Format("Balkon {0}/5: {1}", _step, name);
    else
        title = "Lanjut sesi sebelumnya: " + name;
    TextStyle style = _labelStyle;
    style.size += 3;
    style.bold = true;
    gui.Paragraph(title, style);
}

void ARFieldTestWizard::DrawStep(Gui& gui)
{
    // The case numbers are indices into Steps and are also what SavedStep stores, so reordering
    // them changes where saved sessions resume.
    switch (_step)
    {
    case 0: DrawLocationStep(gui); break;
    case 1: DrawNearMarkStep(gui); break;
    case 2: DrawStationaryStep(gui); break;
    case 3:
        Text(gui, "Putar HP perlahan kanan dan kiri, lalu kembali. Periksa terhadap tanda lantai dekat, bukan letak "
                  "bola pada layar.");
        DrawAnswerPair(gui, "Tetap pada tanda awal", "Bergeser dari tanda awal");
        break;
    case 4:
        Text(gui, "Geser HP sekitar 30 cm ke samping, lalu kembali ke posisi awal. Tidak perlu berjalan mengejar "
                  "target.");
        DrawAnswerPair(gui, "Tetap pada tanda awal", "Bergeser dari tanda awal");
        break;
    // Also relies on OnPause and OnUpdate, which watch for the trip to the background only on this
    // step.
    case 5: DrawResumeStep(gui); break;
    case 6: DrawPortalStep(gui, 10); break;
    case 7: DrawPortalStep(gui, 20); break;
    case 8: DrawPortalStep(gui, 30); break;
    case 9:
        Text(gui, "Putar kamera menjauh lalu kembali dari posisi tetap. Apakah petunjuk arah benar dan kamera tetap "
                  "bebas? Jangan berjalan ke jalan/halangan untuk menguji safety.");
        DrawAnswerPair(gui, "Arah benar, kamera bebas", "Arah/kamera bermasalah");
        break;
    // Reached for LastStep, since the step index is kept within 0 to 10.
    default: DrawFinishedStep(gui); break;
    }
}

void ARFieldTestWizard::DrawLocationStep(Gui& gui)
{
    Text(gui, "Pilih objek uji, lalu posisi Anda. Lapangan boleh dibidik dari balkon; itu berbeda dari berdiri di "
              "tanah lapangan.");
    const bool near = _summary->Profile == "near_reference", field = _summary->Profile == "field_portal";
    // The balcony profile fixes the viewpoint too, with 5 m as a start value, so the start button
    // can be enabled at once.
    if (Button(gui, Mark(near, "Uji bola dekat di balkon")))
        SelectProfile("balcony", BalconyDefaultMeters, "near_reference", "near_floor");
    // Leaves the viewpoint empty on purpose for the check below: IsLocationReady rejects an empty
    // viewpoint, so the operator has to choose ground or balcony first.
    if (Button(gui, Mark(field, "Uji portal melayang")))
        SelectProfile("", 0, "field_portal", "field");
    if (_summary->Profile == "field_portal")
    {
        Text(gui, "Anda membawa HP dari posisi mana?");
        if (Button(gui, Mark(_selectedSite == "ground", "Berdiri di tanah lapangan")))
        {
            _selectedSite = "ground";
            // Ground must be exactly 0, as IsLocationReady compares for equality.
            _heightAboveField = 0;
        }
        if (Button(gui, Mark(_selectedSite == "balcony", "Membidik dari balkon")))
        {
            _selectedSite = "balcony";
            _heightAboveField = BalconyDefaultMeters;
        }
    }
    if (_selectedSite == "balcony")
    {
        Text(gui, Format("Tinggi di atas tanah: {0} m", CultureNumber(_heightAboveField, "F1")));
        // The slider range matches the balcony limits in IsLocationReady. If one is widened alone,
        // the operator could pick a height that leaves the start button disabled.
        _heightAboveField = gui.Slider(gui.Row(30), _heightAboveField, 1, 20);
    }
    const char* start =
        _summary->Profile == "field_portal"
            ? (_selectedSite == "balcony" ? "Mulai portal dari balkon" : "Mulai portal dari tanah lapangan")
            : "Mulai uji bola di balkon";
    // Advancing from here leads to step 1 for the balcony profile and to step 6 for the field
    // profile, as NextStepFor decides.
    if (Button(gui, start, IsEnabledForInput() && IsLocationReady(_summary->Profile, _selectedSite, _heightAboveField)))
        Save("site_selected", true);
}

void ARFieldTestWizard::DrawNearMarkStep(Gui& gui)
{
    Text(gui, "Pilih tanda di lantai/meja dekat Anda, bukan rumput jauh di bawah balkon. Pastikan alas bola menyentuh "
              "tanda yang sama.");
    DrawReferencePlacement(gui);
    // Confirmation needs a reliably presented surface reference; a floating portal preview does
    // not count as the ball on its mark.
    if (Button(gui, "Bola sudah pada tanda dekat",
               IsEnabledForInput() && _anchor && _anchor->IsSurfaceReference() && _anchor->IsPresentationReliable()))
        Save("near_landmark_confirmed", true);
}

void ARFieldTestWizard::DrawStationaryStep(Gui& gui)
{
    Text(gui, "Diam menghadap tanda. Jangan tekan Stop. Timer mengulang jika tracking tidak valid.");
    Text(gui, Format("Tracking kontinu: {0}/300 detik", CultureNumber(_trackingSeconds, "F0")));
    // Success stays locked until AdvanceTracking has gathered 300 unbroken seconds. At 299 s it is
    // disabled, and one invalid frame sends the count back to 0. Failure below can be reported at
    // once.
    if (Button(gui, "5 menit selesai, bola tetap",
               IsEnabledForInput() && _trackingSeconds >= ContinuousTrackingSeconds))
        Save("operator_same_point_after_300s", true);
    if (Button(gui, "Bola bergeser / uji gagal", IsEnabledForInput()))
        Save("FAILED_stationary", true);
}

void ARFieldTestWizard::DrawResumeStep(Gui& gui)
{
    Text(gui, "Tekan Home/minimize HP, tunggu sekitar 5 detik, lalu buka aplikasi ini kembali. Jangan tekan A lagi. "
              "Sesudah kembali, jawab di bawah.");
    Text(gui, _sawResume ? "Aplikasi sudah kembali dari background." : "Menunggu minimize dan buka kembali.");
    // Success needs a seen pause and return, and the same anchor id that OnPause stored. A ball
    // placed again after the return has a different anchor and would prove nothing about recovery.
    const bool same = _sawResume && _anchor && _anchor->IsSurfaceReference() && _anchor->IsPresentationReliable() &&
                      _anchor->ActiveAnchorTrackableId() == _anchorBeforePause;
    if (Button(gui, "Bola kembali di tanda sama", IsEnabledForInput() && same))
        Save("operator_same_point_after_resume", true);
    // Does not depend on the anchor, so a lost ball can still be recorded.
    if (Button(gui, "Bola hilang / bergeser", IsEnabledForInput()))
        Save("FAILED_resume", true);
}

void ARFieldTestWizard::DrawPortalStep(Gui& gui, int distance)
{
    Text(gui, Format("Portal melayang {0} m di depan, sejajar ketinggian kamera saat dipasang. Tanah tidak perlu "
                     "dipindai. Arahkan ke ruang pandang terbuka lalu pasang; posisi terkunci setelah itu. Tetap di "
                     "tempat, jangan mengejar portal. Monster baru dapat ditembak setelah portal hilang.",
                     distance));
    // _rangePlaced ties the portal to the current step. RunSave clears it on advance, so the 10 m
    // portal still standing does not pass as the 20 m one.
    const bool placed = _rangePlaced && _anchor && _anchor->IsVisualPreview() && !_anchor->IsPlacementBusy() &&
                        _anchor->IsPresentationReliable();
    if (_step == 7 && placed)
        Text(gui, Format("Tracking kontinu portal: {0}/300 detik", CultureNumber(_trackingSeconds, "F0")));
    DrawPortalPlacement(gui, distance);
    // Only step 7, the 20 m portal, also demands 300 s of tracking; at 10 m and 30 m a placed and
    // reliable portal is enough.
    const bool held = placed && (_step != 7 || _trackingSeconds >= ContinuousTrackingSeconds);
    // The distance becomes part of the code, for example operator_same_point_portal_20.
    if (Button(gui, "Portal/monster tetap di area awal", IsEnabledForInput() && held))
        Save(Format("operator_same_point_portal_{0}", distance), true);
    if (Button(gui, "Bergeser / tidak dapat ditempatkan", IsEnabledForInput()))
        Save(Format("FAILED_or_unplaceable_portal_{0}", distance), true);
}

// Shown for completed sessions and for those finalized early, which RestoreProgress also puts on
// the last step; the last branch covers the latter.
void ARFieldTestWizard::DrawFinishedStep(Gui& gui)
{
    if (_summary->Completed && _summary->Profile == "near_reference")
        Text(gui, "Uji balkon selesai dan tersimpan. Untuk lokasi kedua, pilih Lanjut ke uji lapangan di bawah. Anda "
                  "boleh tetap di balkon dengan ruang pandang terbuka.");
    else if (_summary->Completed)
        Text(gui, "Sesi ini selesai dan tersimpan. Anda bisa mulai lokasi lain atau mengulang dengan sesi baru tanpa "
                  "menghapus hasil ini.");
    else
        Text(gui, "Sesi sebelumnya tersimpan; beberapa langkah belum diuji. Anda dapat mulai sesi baru tanpa menghapus "
                  "hasilnya.");
    if (Button(gui, "Kembali ke kontrol AR"))
        IsOpen = false;
}

// A pass needs an active, reliably presented target, but a failure can be recorded without one,
// since losing the target is itself a result. The button label is built into the stored code, so
// rewording a label also changes the saved answers.
void ARFieldTestWizard::DrawAnswerPair(Gui& gui, std::string_view pass, std::string_view fail)
{
    const bool valid = _anchor && _anchor->IsValidationActive() && _anchor->IsPresentationReliable();
    if (Button(gui, pass, IsEnabledForInput() && valid))
        Save("OPERATOR_PASS_" + std::string(pass), true);
    if (Button(gui, fail, IsEnabledForInput()))
        Save("FAILED_" + std::string(fail), true);
}

void ARFieldTestWizard::DrawPortalPlacement(Gui& gui, int distance)
{
    if (!_anchor)
    {
        Text(gui, "Pengelola AR belum tersedia.");
        return;
    }
    if (Button(gui, Format("Pasang portal melayang {0} m", distance), _anchor->CanPlace()))
    {
        // An open surface selection and a running encounter are both ended before the preview
        // starts, so that one placement is active at a time.
        if (_surface && _surface->IsSelecting())
            _surface->CancelSelection();
        _anchor->StopEncounter();
        // Kept in the summary in memory and written to disk with the next PersistSummary.
        _summary->PlacementBasis = "session_anchor_horizontal_at_camera_height";
        _anchor->StartVisualPreview(static_cast<float>(distance));
        // Set when placement is requested, not when it is done; DrawPortalStep checks
        // IsPlacementBusy before it accepts the portal.
        _rangePlaced = true;
    }
    const std::string status =
        _anchor->IsPlacementBusy() ? "Menyiapkan anchor dan kemunculan monster..." : _anchor->LastError;
    if (!status.empty())
        Text(gui, status);
}

void ARFieldTestWizard::DrawReferencePlacement(Gui& gui)
{
    if (!_anchor)
    {
        Text(gui, "Pengelola AR belum tersedia.");
        return;
    }
    if (!_surface)
    {
        Text(gui, "Pemindai permukaan belum tersedia.");
        return;
    }
    ARSurfacePlacementController& surface = *_surface;
    if (!surface.IsSelecting())
    {
        if (Button(gui, "Pindai tanda dekat"))
        {
            // Scanning for a ground mark ends the encounter, so an earlier portal no longer counts
            // as placed.
            _rangePlaced = false;
            _anchor->StopEncounter();
            surface.BeginSelection(true, false);
        }
        return;
    }
    Text(gui, surface.Status());
    Text(gui, surface.ScanStatus());
    if (Button(gui, "Pilih titik tengah", surface.CanSelectCenter()))
        surface.SelectCenter();
    // Enabled is shared by the whole gui. It is saved and put back so that disabling the toggle
    // does not disable the widgets after it.
    const bool was = gui.Enabled;
    gui.Enabled = was && surface.HasCandidate();
    const bool clear = gui.Toggle(gui.Row(ButtonHeight), surface.AreaConfirmedClear(),
                                  "Area fisik bebas orang dan halangan", _buttonStyle);
    gui.Enabled = was;
    // The toggle returns its new value each frame; the controller is told only on a real change
    // and only while a point is selected.
    if (surface.HasCandidate() && clear != surface.AreaConfirmedClear())
        surface.SetAreaConfirmedClear(clear);
    if (surface.HasCandidate())
        if (const Camera* eye = MainCamera())
            Text(gui,
                 Format("Jarak titik terpilih: {0} m",
                        CultureNumber(Distance(eye->GetNode().Position(), surface.CandidateGroundPosition()), "F1")));
    // Needs both a chosen point and the operator's word that the area is clear.
    if (Button(gui, "Konfirmasi bola dekat", surface.HasCandidate() && surface.AreaConfirmedClear()))
    {
        surface.Confirm();
        _rangePlaced = false;
    }
    if (Button(gui, "Lepas titik dan pilih ulang"))
        surface.ReleaseCandidate();
}
} // namespace ZuviQuest::ARRaid::Phase0
