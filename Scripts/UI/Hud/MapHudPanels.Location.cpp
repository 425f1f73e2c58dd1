/*
 * Opens the location sheet, the billboard poster sheet, and the profile and photo screens. The
 * first two reuse the shared sheet through Begin, while the others close it at once and show a
 * modal of their own. The billboard hides the scrolling rows and shows a preview that is built on
 * first use and kept, with _billboardId recording which poster is up so that it can be withdrawn.
 */
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Engine/Core/Format.h"
#include "Engine/Render/Texture.h"
#include "Engine/Ui/Ui.h"
#include "Scripts/Location/GPSLocationService.h"
#include "Scripts/UI/Profile/PibboPhotoStudioModal.h"
#include "Scripts/UI/Profile/PibboProfileModalView.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

#include <cmath>

namespace ZuviQuest::UI
{
namespace
{
constexpr Color PosterBackground{0.025f, 0.1f, 0.12f, 1};

// An accuracy that is infinite or not a number shows as "--"; 12.4 shows as "+/- 12 m".
std::string AccuracyValue(float metres)
{
    return std::isfinite(metres) ? Format("+/- {0:0} m", metres) : "--";
}

std::string AgeValue(double seconds)
{
    return std::isfinite(seconds) ? Format("{0:0} s", seconds) : "--";
}
} // namespace

void MapHudPanels::OpenLocation()
{
    const Ref<GPSLocationService> gps = GPSLocationService::Instance();
    Begin("location", "Your location", gps ? gps->StatusText() : "Location service unavailable");
    if (gps)
    {
        // Having a real fix and having a precise one are separate questions: the sheet can say
        // LIVE and still ask for better accuracy.
        const bool live = gps->HasRealFix();
        Row("Location source", gps->CurrentProviderSource(), live ? "LIVE" : "NO FIX", LocationIcon);
        Row("Accuracy",
            gps->HasPreciseFix() ? "Ready for nearby exploration"
                                 : "A more precise fix is needed for nearby interactions",
            AccuracyValue(gps->CurrentAccuracy()), LocationIcon);
        Row("Last update", live ? "Device location received" : "Waiting for a fresh device fix",
            AgeValue(gps->FixAgeSeconds()), LocationIcon);
    }
    // The same service as the rows, even if another one has taken over meanwhile.
    Action("Refresh location", [this, gps] {
        if (gps)
            gps->ForceRefreshLocation();
        Close();
    });
}

void MapHudPanels::OpenBillboard(const std::string& id, const std::string& title, const std::string& sponsor,
                                 const TexturePtr& poster)
{
    // Rejected before Begin, so a bad request leaves the current sheet alone. The size check also
    // keeps the ratio below from dividing by zero.
    if (id.empty() || !poster || poster->Width() <= 0 || poster->Height() <= 0)
        return;
    Begin("billboard", title, sponsor);
    _billboardId = id;
    if (Scroll)
        Scroll->GetNode().SetActive(false);
    EnsureBillboardPreview();
    if (!_billboardPreview)
        return;
    _billboardPreview->SetTexture(poster);
    // A 1600 by 900 poster gives a ratio of about 1.78, replacing the 1.0 set when the preview was
    // built.
    if (auto* fitter = _billboardPreview->GetNode().Get<AspectFitter>())
        fitter->SetRatio(float(poster->Width()) / float(poster->Height()));
    _billboardPreviewRoot->SetActive(true);
    // Moved behind its siblings in order so that the preview does not cover it.
    if (CloseButton)
        CloseButton->GetNode().SetAsLastSibling();
}

void MapHudPanels::EnsureBillboardPreview()
{
    // Without a modal frame nothing is built and _billboardPreview stays null, which OpenBillboard
    // checks.
    if (_billboardPreviewRoot || !ModalFrame)
        return;
    // Stretches over the frame, leaving 32 at each side, 40 at the bottom and 230 at the top.
    UiImage& area = Ui::Image(*ModalFrame, "ReviewedBillboardPreview", {.color = PosterBackground, .hit = false},
                              Ui::Span({0, 0}, {1, 1}, {32, 40}, {-32, -230}));
    _billboardPreviewRoot = area.GetNode();
    RawImage& poster = Ui::Picture(area, "ApprovedPoster", nullptr);
    poster.IsHitTarget = false;
    poster.GetNode().Add<AspectFitter>(1.0f);
    _billboardPreview = poster;
}

// Does nothing unless this very billboard is showing, so a late withdrawal cannot close another
// sheet.
void MapHudPanels::WithdrawBillboard(const std::string& id)
{
    if (_panel == "billboard" && _billboardId == id)
        CloseImmediate();
}

void MapHudPanels::OpenProfile()
{
    CloseImmediate();
    PibboProfileModalView::Show(PibboProfileModalView::ProfileTab::Avatar);
}

void MapHudPanels::OpenPhoto()
{
    CloseImmediate();
    PibboPhotoStudioModal::Show(false);
}

void MapHudPanels::OpenCamera()
{
    OpenPhoto();
}
} // namespace ZuviQuest::UI
