/*
 * Runs a map picker whose state is a centre and a zoom. Drags, zoom steps and GPS only change that
 * state and stamp _lastInteraction; on each update Layout shifts and scales the last image to
 * match, and MaybeRequestImage starts a Download once the view has been still. The Download
 * records the view its image was made for, which Layout needs. One static reference holds the open
 * picker, and Close empties it, destroys the node and then runs the closing callback.
 */
#include "Scripts/UI/Commerce/PibboRideMapPicker.h"

#include "Engine/Core/Numbers.h"
#include "Engine/Core/Settings.h"
#include "Engine/Core/Url.h"
#include "Engine/Net/Http.h"
#include "Engine/Render/Bitmap.h"
#include "Engine/Render/Texture.h"
#include "Engine/Scene/Jobs.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Pointer.h"
#include "Engine/Ui/RawImage.h"
#include "Scripts/Core/Commerce/PibboCommerceEngine.h"
#include "Scripts/Core/Commerce/PibboRideGeo.h"
#include "Scripts/Location/GPSLocationService.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

#include <cmath>
#include <fmt/format.h>

namespace ZuviQuest::UI
{
namespace
{
constexpr int SortingOrder = 168;
constexpr double StartZoom = 14;
constexpr float StillSeconds = 0.35f; ///< Without interaction before a new image is asked for.
constexpr float DownloadSeconds = 10;
constexpr int MinImagePx = 64;
constexpr int MaxImagePx = 1280;
constexpr int RouteOverlayPoints = 80;
constexpr double MaxLatitude = 85;
constexpr float TitleSize = 40;
constexpr float LargePin = 64;
constexpr float SmallPin = 48;
constexpr Color MapBackground{0.86f, 0.92f, 0.95f, 1};
constexpr Color OtherPinColor{0.24f, 0.9f, 0.72f, 1};
constexpr auto StyleId = "streets-v12";
constexpr float PanelAlpha = 0.96f;
constexpr float SignSize = 56; ///< Of "+" and "-".

struct Place
{
    Ref<PibboRideMapPicker> Active;
};

Ref<PibboRideMapPicker>& ActivePicker()
{
    return Static<Place>().Active;
}

/// Hands the map area's drags to the picker.
class MapDragArea final : public Component, public DragHandler
{
public:
    // The three callbacks are called without a check, so all must be set before a drag can begin;
    // BuildMapArea does so right after adding the component. They capture the picker, whose node
    // is an ancestor of this one.
    std::function<void()> OnBegin;
    std::function<void(Vec2)> OnStep;
    std::function<void()> OnEnd;

private:
    void OnBeginDrag(const PointerEvent&) override { OnBegin(); }
    void OnDrag(const PointerEvent& event) override { OnStep(event.Delta); }
    void OnEndDrag(const PointerEvent&) override { OnEnd(); }
};

// Turns a setting that cannot be read into an empty token, which ImageUrl reports as no address
// instead of letting the exception reach the update.
std::string MapToken()
{
    try
    {
        return Settings::Text("map.accessToken");
    }
    catch (...)
    {
        return {};
    }
}
} // namespace

bool PibboRideMapPicker::IsOpen()
{
    return ActivePicker().IsAlive();
}

PibboRideMapPicker* PibboRideMapPicker::Active()
{
    return ActivePicker().IsAlive() ? ActivePicker().Get() : nullptr;
}

void PibboRideMapPicker::Open(std::string title, std::optional<Core::PibboRidePoint> start,
                              std::optional<Core::PibboRidePoint> other, Core::PibboPath route, Picked onPicked,
                              Closed onClosed)
{
    // Runs the earlier picker's onClosed before anything of the new one exists.
    Close();
    Canvas* overlay = PibboModalCoordinator::FindOverlayCanvas();
    if (!overlay)
    {
        // The caller may have hidden its screen already, so it is told of the close even though
        // nothing was shown.
        if (onClosed)
            onClosed();
        return;
    }
    Node& root = Ui::Layer(*overlay, "PibboRideMapPickerRoot", SortingOrder);
    root.SetAsLastSibling();
    Ui::Image(root, "Background", {.color = CreamCard});
    // The scrim has no click action: it fills the screen to take presses that would otherwise
    // reach what lies below, and without tinting it does not react visibly.
    Button& scrim = Ui::Button(root, "BackdropScrim", {.color = CreamCard});
    scrim.SetTinting(false);
    auto& picker = root.Add<PibboRideMapPicker>();
    picker._onPicked = std::move(onPicked);
    picker._onClosed = std::move(onClosed);
    picker._other = std::move(other);
    picker._routePath = std::move(route);
    if (start)
    {
        picker._lat = start->Lat;
        picker._lon = start->Lon;
    }
    picker._zoom = StartZoom;
    // Comes after the fields above, because Build reads them at once: the second pin needs _other,
    // and the label and the first image need the centre, zoom and route.
    picker.Build(title);
    ActivePicker() = &picker;
}

void PibboRideMapPicker::Close()
{
    // Emptied before the rest, so IsOpen() is already false while onClosed runs and a nested
    // Close() finds nothing to close again.
    const Ref<PibboRideMapPicker> picker = std::exchange(ActivePicker(), nullptr);
    if (!picker.IsAlive())
        return;
    // Moved out first: the callback may open another picker.
    Closed onClosed = std::move(picker->_onClosed);
    picker->GetNode().Destroy();
    if (onClosed)
        onClosed();
}

void PibboRideMapPicker::OnDestroy()
{
    // Stops a download still under way, which would otherwise resume and write to widgets that are
    // gone.
    _req.Stop();
    _tex.reset();
    // Another picker may have been recorded by the time this one is destroyed; its entry must
    // stay.
    if (ActivePicker().Get() == this)
        ActivePicker() = nullptr;
}

void PibboRideMapPicker::Build(const std::string& title)
{
    Node& root = GetNode();
    Ui::Label(root, "Title", title, HeadingStyle(TitleSize, NavyInk, Align::Center),
              Ui::Span({0, 1}, {1, 1}, {40, -230}, {-40, -130}));
    BuildMapArea(root);
    _label = &Ui::Label(root, "PointLabel", {}, Ellipsis(HeadingStyle(Font, NavyInk, Align::Center)),
                        Ui::Span({0, 0}, {1, 0}, {40, 440}, {-40, 540}));
    _status = &Ui::Label(root, "Status", {}, Ellipsis(BodyStyle(Font, SlateInk, Align::Center)),
                         Ui::Span({0, 0}, {1, 0}, {40, 380}, {-40, 436}));
    BuildButtons(root);
    // These steps write to _label and _status, so they must follow the creation of both.
    RefreshLabel();
    // One second back is more than StillSeconds, so the first image is asked for without the wait.
    _lastInteraction = Time::Unscaled() - 1;
    MaybeRequestImage();
}

void PibboRideMapPicker::BuildMapArea(Node& root)
{
    UiImage& area = Ui::Image(root, "MapArea", {.color = MapBackground, .clip = true},
                              Ui::Span({0, 0}, {1, 1}, {Gap, 560}, {-Gap, -250}));
    _mapArea = &area.GetNode();
    auto& drag = area.GetNode().Add<MapDragArea>();
    // While this is set no image is requested, even if the finger rests; the end of the drag then
    // starts the StillSeconds wait.
    drag.OnBegin = [this] { _dragging = true; };
    drag.OnStep = [this](Vec2 delta) { DragBy(delta); };
    drag.OnEnd = [this] {
        _dragging = false;
        _lastInteraction = Time::Unscaled();
    };
    // Has no size and is fully clear until Download gives it a texture; Layout then sizes it to
    // the map area.
    RawImage& image = Ui::Picture(area, "StaticMap", nullptr, Ui::Centered({0, 0}));
    image.SetColor({1, 1, 1, 0});
    _mapImage = &image;
    if (_other)
        _otherPin = &BuildPin(area, "OtherPin", SmallPin, OtherPinColor);
    // Nothing moves this pin: it stays in the middle of the area, and the map moves under it.
    BuildPin(area, "CentrePin", LargePin, CoralPop);
    // The height holds two buttons and the gap between them: 2 * 144 + 24 = 312.
    Node& zoom = Ui::Column(area, "ZoomCol", {.spacing = Gap},
                            Ui::Pinned(Anchor::BottomRight, {-Gap, Gap}, {Touch, 2 * Touch + Gap}));
    OnClick(MakeButton(zoom, "ZoomIn", "+", Color::White, 0), [this] { ZoomBy(1); });
    OnClick(MakeButton(zoom, "ZoomOut", "-", Color::White, 0), [this] { ZoomBy(-1); });
}

// Builds upwards from a box without size, so that the box's position is the point marked. For size
// 64 the stem runs from 0 to 44.8 and the head, centred at 76.8, from 44.8 to 108.8. The parts
// take no hits, so a drag can begin on a pin.
Node& PibboRideMapPicker::BuildPin(Ui::NodeArg parent, std::string name, float size, Color color)
{
    Node& pin = Ui::Box(parent, std::move(name), Ui::Centered({0, 0}));
    Ui::Image(pin, "Stem", {.color = NavyInk, .hit = false}, Ui::Centered({10, 0.7f * size}, {0, 0.35f * size}));
    UiImage& head =
        Panel(pin, "Head", {.color = color, .radius = 64, .hit = false}, Ui::Centered(Vec2(size), {0, 1.2f * size}));
    Ui::SetOutline(head, NavyInk, 3);
    Panel(pin, "Tip", {.color = NavyInk, .radius = 8, .hit = false}, Ui::Centered({16, 16}));
    return pin;
}

void PibboRideMapPicker::BuildButtons(Node& root)
{
    Node& row = Ui::Row(root, "ButtonRow", {.spacing = Gap, .expandWidth = true, .expandHeight = true},
                        Ui::Span({0, 0}, {1, 0}, {32, 200}, {-32, 344}));
    OnClick(MakeButton(row, "CancelBtn", T("Cancel", "Batal"), SoftRowBg), [] { Close(); });
    OnClick(MakeButton(row, "GpsBtn", T("My GPS", "GPS Saya"), SkyPrimary), [this] { UseGps(); });
    OnClick(MakeButton(row, "UseBtn", T("Use Point", "Pakai Titik"), MintAccent), [this] { UsePoint(); });
}

Button& PibboRideMapPicker::MakeButton(Ui::NodeArg row, std::string name, std::string label, Color fill,
                                       float flexibleWidth)
{
    const bool shares = flexibleWidth > 0;
    return PlushButton(row, std::move(name), std::move(label), fill,
                       {.fontSize = shares ? Font : SignSize, .radius = 26, .outline = 3, .lip = -5},
                       {.minWidth = Touch,
                        .minHeight = Touch,
                        .preferredWidth = Touch,
                        .preferredHeight = Touch,
                        .flexibleWidth = flexibleWidth});
}

UiImage& PibboRideMapPicker::MakePanel(Ui::NodeArg parent, std::string name, const Placement& place)
{
    Color fill = CreamCard;
    fill.A = PanelAlpha;
    return Panel(parent, std::move(name), {.color = fill, .radius = 36}, place);
}

// Shows the name of a preset in range but keeps the centre's own coordinates; the snap to the
// preset's position happens only in UsePoint.
void PibboRideMapPicker::RefreshLabel()
{
    const auto preset = Core::PibboCommerceEngine::NearestPreset(_lat, _lon, LabelSnapMeters);
    const std::string name = preset ? preset->Name : T("Point on map", "Titik di peta");
    _label->SetText(fmt::format("{}\n{:.5f}, {:.5f}", name, _lat, _lon));
}

void PibboRideMapPicker::DragBy(Vec2 screenDelta)
{
    const Canvas* canvas = Canvas::RootOf(GetNode());
    float s = canvas ? canvas->ScaleFactor() : 1;
    // Written this way round to catch NaN as well as zero and negative factors before the
    // division.
    if (!(s > 0))
        s = 1;
    double px = 0;
    double py = 0;
    Core::PibboRideGeo::LatLonToWorldPx(_lat, _lon, _zoom, px, py);
    // Screen pixels become canvas units, then map pixels; the 0.5 is the inverse of CanvasPerMapPx
    // and must change with it, or the map no longer keeps up with the finger. At scale 2 a drag of
    // 100 to the right is 50 units, so the centre moves 25 map pixels to the left. World y grows
    // downwards and the drag's y upwards, hence the opposite sign.
    px -= screenDelta.x / s * 0.5;
    py += screenDelta.y / s * 0.5;
    Core::PibboRideGeo::WorldPxToLatLon(px, py, _zoom, _lat, _lon);
    // A Mercator map stretches without bound towards the poles, so the centre is kept short of
    // them.
    _lat = std::clamp(_lat, -MaxLatitude, MaxLatitude);
    _lastInteraction = Time::Unscaled();
    RefreshLabel();
}

void PibboRideMapPicker::ZoomBy(int step)
{
    _zoom = std::clamp(_zoom + step, MinZoom, MaxZoom);
    // A step is a finished move, so the image is due on the next update. At either limit the zoom
    // does not change, and the view then still equals the one last requested.
    _lastInteraction = Time::Unscaled() - 1;
}

void PibboRideMapPicker::UseGps()
{
    const auto* gps = Location::GPSLocationService::Instance();
    // Without a real fix the centre stays where it is and only the status line changes.
    if (!gps || !gps->HasRealFix())
    {
        _status->SetText(T("No GPS fix yet.", "GPS belum terkunci."));
        return;
    }
    _lat = gps->CurrentLatitude();
    _lon = gps->CurrentLongitude();
    _lastInteraction = Time::Unscaled() - 1;
    RefreshLabel();
}

void PibboRideMapPicker::UsePoint()
{
    Core::PibboRidePoint point(_lat, _lon, T("Point on map", "Titik di peta"), Core::PibboRidePointSource::Map);
    // The preset replaces the coordinates as well as the name, so the caller gets the place itself
    // and not the nearby centre.
    if (const auto preset = Core::PibboCommerceEngine::NearestPreset(_lat, _lon, LabelSnapMeters))
        point = {preset->Lat, preset->Lon, preset->Name, Core::PibboRidePointSource::Preset};
    // Close destroys this picker's node, so the point and the callback are moved into locals first
    // and no member is touched afterwards.
    Picked onPicked = std::move(_onPicked);
    Close();
    if (onPicked)
        onPicked(point);
}

// Gives the offset in canvas units from the middle of the map area, with y up: a point 5 map
// pixels to the right of the centre and 10 above it lands at {10, 20}. The subtraction is done in
// double, because world pixels at high zoom are too large for a float to hold exactly.
Vec2 PibboRideMapPicker::Project(double lat, double lon) const
{
    double x = 0;
    double y = 0;
    double cx = 0;
    double cy = 0;
    Core::PibboRideGeo::LatLonToWorldPx(lat, lon, _zoom, x, y);
    Core::PibboRideGeo::LatLonToWorldPx(_lat, _lon, _zoom, cx, cy);
    return {static_cast<float>((x - cx) * CanvasPerMapPx), static_cast<float>(-(y - cy) * CanvasPerMapPx)};
}

void PibboRideMapPicker::OnUpdate()
{
    Layout();
    MaybeRequestImage();
}

void PibboRideMapPicker::Layout()
{
    // Placed before the early return, so the second pin follows the map even when no image has
    // arrived.
    if (_otherPin && _other)
        Ui::RectOf(*_otherPin).SetPosition(Project(_other->Lat, _other->Lon));
    if (!_hasImage || !_mapImage || !_mapArea)
        return;
    UiRect& rect = Ui::RectOf(*_mapImage);
    rect.SetSize(Ui::RectOf(*_mapArea).Size());
    rect.SetPosition(Project(_imgLat, _imgLon));
    // Until a new image comes, the old one is stretched to the current zoom: going from 14 to 15
    // gives exp2(1) = 2, twice the size.
    rect.SetScale(static_cast<float>(std::exp2(_zoom - _imgZoom)));
}

std::pair<int, int> PibboRideMapPicker::ImageSize(Vec2 areaSize)
{
    // Halves canvas units into map pixels, in step with CanvasPerMapPx: an area of 1000 by 1500
    // gives 500 by 750. A side of 3000 is held at 1280, and an area without size still gives 64 by
    // 64.
    const auto side = [](float units) {
        return std::clamp(static_cast<int>(RoundHalfEven(units / 2.0)), MinImagePx, MaxImagePx);
    };
    return {side(areaSize.x), side(areaSize.y)};
}

std::string PibboRideMapPicker::RouteOverlay(const Core::PibboPath& route)
{
    // The path is a flat list with two numbers to a point, so fewer than four cannot make a line.
    if (!route || route->size() < 4)
        return {};
    // The whole route travels inside the address, so it is thinned to keep that short.
    const Core::PibboPath thinned = Core::PibboRideGeo::Downsample(route, RouteOverlayPoints);
    const std::string encoded = Core::PibboRideGeo::EncodePolyline(*thinned, 5);
    // Encoded polylines can contain characters such as "?" that would break the address, hence the
    // escape. The closing slash belongs to the overlay, so an empty overlay leaves no empty path
    // segment behind.
    return "path-6+29b6f6-0.85(" + Url::Escape(encoded) + ")/";
}

std::optional<std::string> PibboRideMapPicker::ImageUrl() const
{
    const std::string token = MapToken();
    if (token.empty())
        return std::nullopt;
    const auto [w, h] = ImageSize(_mapArea ? Ui::RectOf(*_mapArea).Size() : Vec2(0));
    // Longitude comes before latitude here, the reverse of the order used elsewhere in this class.
    return fmt::format("{}/styles/v1/{}/{}/static/{}{:.6f},{:.6f},{:.2f},0/{}x{}@2x?access_token={}",
                       Settings::Text("map.staticUrl"), Url::EscapeSegment(Settings::Text("map.styleOwner")), StyleId,
                       RouteOverlay(_routePath), _lon, _lat, _zoom, w, h, Url::Escape(token));
}

void PibboRideMapPicker::MaybeRequestImage()
{
    // The requested view starts as NaN, which equals nothing, so the first call never counts as
    // already done. A view changed during a download is picked up once _loading clears.
    if ((_lat == _reqLat && _lon == _reqLon && _zoom == _reqZoom) || _dragging || _loading ||
        Time::Unscaled() - _lastInteraction <= StillSeconds)
        return;
    // Recorded before the outcome is known, so a missing token or a failed download is not tried
    // again on each update; only a changed view starts another attempt.
    _reqLat = _lat;
    _reqLon = _lon;
    _reqZoom = _zoom;
    const std::optional<std::string> url = ImageUrl();
    if (!url)
    {
        _status->SetText(
            T("Map unavailable: no map token is set up.", "Peta tidak tersedia: token peta belum diatur."));
        return;
    }
    _req = Start(Download(*url));
}

// The address is taken by value, so the coroutine owns it across its waits.
Routine<> PibboRideMapPicker::Download(std::string url)
{
    // Clears _loading on every way out, the early return included; left set, it would block all
    // later requests.
    const ScopedFlag loading(_loading);
    // The view that was asked for, not the current centre, which the user may drag on during the
    // download.
    const double lat = _reqLat;
    const double lon = _reqLon;
    const double zoom = _reqZoom;
    _status->SetText(T("Loading map...", "Memuat peta..."));
    const HttpResponse response = co_await Http::Send({.Url = std::move(url), .TimeoutSeconds = DownloadSeconds});
    std::optional<Bitmap> pixels;
    if (response.IsSuccess())
        pixels = co_await RunJob([body = response.Body] { return Bitmap::Decode(body); });
    // A failed response leaves this empty. An earlier image stays on screen and goes on following
    // the map.
    if (!pixels)
    {
        _status->SetText(T("Map failed to load. Drag to retry.", "Peta gagal dimuat. Geser untuk coba lagi."));
        co_return;
    }
    _tex = Texture::Create(std::move(*pixels));
    _mapImage->SetTexture(_tex);
    _mapImage->SetColor(Color::White);
    // Set together with the texture, with no wait between, so Layout never pairs the new image
    // with the old view.
    _imgLat = lat;
    _imgLon = lon;
    _imgZoom = zoom;
    _hasImage = true;
    _status->SetText(T("Drag the map, the pin marks the point.", "Geser peta, pin menandai titiknya."));
}
} // namespace ZuviQuest::UI
