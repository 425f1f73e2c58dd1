/*
 * Turns a tap on the 3D map into a latitude and longitude and hands the result to the caller. Each
 * update reads the tap gesture, casts a finished tap through the main camera onto the plane y = 0,
 * and sets the world pin on the stored point again. One static slot holds the open picker: `Open`
 * fills it last and `Close` empties it first. Closing destroys the component that owns the
 * callbacks, so each way out moves the ones it still needs into locals beforehand.
 */
#include "Scripts/UI/Commerce/PibboRideWorldPicker.h"

#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Primitives.h"
#include "Engine/Ui/Canvas.h"
#include "Scripts/Core/Commerce/PibboCommerceEngine.h"
#include "Scripts/Location/MapManager.h"
#include "Scripts/UI/Commerce/PibboRideMapPicker.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace ZuviQuest::UI
{
namespace
{
constexpr int SortingOrder = 168;
constexpr float BannerTop = 110;
constexpr float BannerBottom = 330;
constexpr float BarBottom = 170;
constexpr float BarTop = 506;
constexpr float TitleSize = 40;
constexpr float PinBounceRate = 4;      ///< Radians per second of the sine.
constexpr float PinBounceHeight = 0.6f; ///< m.

struct Place
{
    Ref<PibboRideWorldPicker> Active;
};

Ref<PibboRideWorldPicker>& ActivePicker()
{
    return Static<Place>().Active;
}

// The relative term is a millionth of the value's own size and so never suffices for an ordinary
// number. What decides is the fixed floor of eight smallest denormals, about 1.1e-44: zero passes,
// 1e-20 does not.
bool NearlyZero(float value)
{
    return std::abs(value) <= std::max(1e-6f * std::abs(value), 8 * std::numeric_limits<float>::denorm_min());
}

/// The point as the picker returns it: a built-in place within 150 m, else the point itself.
Core::PibboRidePoint Snapped(double lat, double lon)
{
    // A match replaces the coordinates as well as the name, so the result can lie up to 150 m from
    // where the pin stands.
    if (const auto preset = Core::PibboCommerceEngine::NearestPreset(lat, lon, PibboRideWorldPicker::LabelSnapMeters))
        return {preset->Lat, preset->Lon, preset->Name, Core::PibboRidePointSource::Preset};
    return {lat, lon, T("Point on map", "Titik di peta"), Core::PibboRidePointSource::Map};
}
} // namespace

bool PibboRideWorldPicker::IsOpen()
{
    return ActivePicker().IsAlive();
}

PibboRideWorldPicker* PibboRideWorldPicker::Active()
{
    return ActivePicker().IsAlive() ? ActivePicker().Get() : nullptr;
}

void PibboRideWorldPicker::Open(std::string title, std::optional<Core::PibboRidePoint> start, Picked onPicked,
                                Action onFar, Action onClosed)
{
    Close();
    Canvas* overlay = PibboModalCoordinator::FindOverlayCanvas();
    const Map::MapManager* map = Map::MapManager::Instance();
    if (!overlay || !map || !map->IsMapInitialized())
    {
        if (onFar)
            onFar();
        if (onClosed)
            onClosed();
        return;
    }
    Node& root = Ui::Layer(*overlay, "PibboRideWorldPickerRoot", SortingOrder);
    root.SetAsLastSibling();
    auto& picker = root.Add<PibboRideWorldPicker>();
    picker._onPicked = std::move(onPicked);
    picker._onFar = std::move(onFar);
    picker._onClosed = std::move(onClosed);
    picker.Build(title);
    // Has to follow `Build`: `SetPoint` refreshes the label and the Use Pin button, which `Build`
    // creates.
    if (start)
        picker.SetPoint(start->Lat, start->Lon);
    ActivePicker() = &picker;
}

void PibboRideWorldPicker::Close()
{
    // With the slot empty, a further `Close` from inside the callback returns at once, so
    // `onClosed` cannot run twice.
    const Ref<PibboRideWorldPicker> picker = std::exchange(ActivePicker(), nullptr);
    if (!picker.IsAlive())
        return;
    // Moved out first: the callback may open another picker.
    Action onClosed = std::move(picker->_onClosed);
    picker->GetNode().Destroy();
    if (onClosed)
        onClosed();
}

void PibboRideWorldPicker::OnDestroy()
{
    // The pin is a node of its own in the world, not a child of the layer root, so destroying the
    // root would leave it standing.
    if (_pin)
        _pin->Destroy();
    if (ActivePicker().Get() == this)
        ActivePicker() = nullptr;
}

void PibboRideWorldPicker::Build(const std::string& title)
{
    Node& root = GetNode();
    UiImage& banner = PibboRideMapPicker::MakePanel(root, "Banner",
                                                    Ui::Span({0, 1}, {1, 1}, {Gap, -BannerBottom}, {-Gap, -BannerTop}));
    const float half = (BannerBottom - BannerTop) / 2;
    Ui::Label(banner, "Title", title, HeadingStyle(TitleSize, NavyInk, Align::Center),
              Ui::Span({0, 1}, {1, 1}, {Gap, -half}, {-Gap, -12}));
    Ui::Label(banner, "Hint", T("Tap the map to drop a pin", "Ketuk peta untuk menaruh pin"),
              BodyStyle(Font, SlateInk, Align::Center), Ui::Span({0, 0}, {1, 0}, {Gap, 12}, {-Gap, half}));

    UiImage& bar =
        PibboRideMapPicker::MakePanel(root, "Bar", Ui::Span({0, 0}, {1, 0}, {Gap, BarBottom}, {-Gap, BarTop}));
    // The bar is 506 - 170 = 336 high. The buttons fill 24 to 168 from its bottom and the label
    // 192 to 312, which leaves a gap of 24 between them and above the label.
    _label = &Ui::Label(bar, "PointLabel", {}, Ellipsis(HeadingStyle(Font, NavyInk, Align::Center)),
                        Ui::Span({0, 1}, {1, 1}, {Gap, -Touch}, {-Gap, -Gap}));
    Node& row = Ui::Row(bar, "ButtonRow", {.spacing = Gap, .expandWidth = true, .expandHeight = true},
                        Ui::Span({0, 0}, {1, 0}, {Gap, Gap}, {-Gap, Gap + Touch}));
    OnClick(PibboRideMapPicker::MakeButton(row, "CancelBtn", T("Cancel", "Batal"), SoftRowBg), [] { Close(); });
    OnClick(PibboRideMapPicker::MakeButton(row, "FarBtn", T("Far Map", "Peta Jauh"), SkyPrimary), [this] { FarMap(); });
    _useBtn = &PibboRideMapPicker::MakeButton(row, "UseBtn", T("Use Pin", "Pakai Pin"), MintAccent);
    // The press bounce plays the tap sound; a refused Use Pin adds the error sound.
    OnClick(*_useBtn, [this] { UsePin(); });
    // Without a start point this shows "No pin yet" and disables Use Pin until the first tap
    // lands.
    RefreshLabel();
}

void PibboRideWorldPicker::RefreshLabel()
{
    _useBtn->SetInteractable(_hasPoint);
    if (!_hasPoint)
    {
        _label->SetText(T("No pin yet", "Belum ada pin"));
        return;
    }
    const auto preset = Core::PibboCommerceEngine::NearestPreset(_lat, _lon, LabelSnapMeters);
    const std::string name = preset ? preset->Name : T("Point on map", "Titik di peta");
    // The coordinates are the pin's own, even beside the name of a built-in place. Five decimals
    // are about a metre of latitude.
    _label->SetText(fmt::format("{}  •  {:.5f}, {:.5f}", name, _lat, _lon));
}

std::optional<GeoPoint> PibboRideWorldPicker::ScreenToMapPoint(Vec2 screenPosition)
{
    const Camera* camera = Camera::Main();
    const Map::MapManager* map = Map::MapManager::Instance();
    if (!camera || !map || !map->IsMapInitialized())
        return std::nullopt;
    const Ray ray = camera->ScreenPointToRay(screenPosition);
    // The vertical part of the ray's direction. At zero the ray runs level with the ground, never
    // meets it, and the division below would have no finite answer.
    const float facing = glm::dot(ray.Direction, Axis::Up);
    if (NearlyZero(facing))
        return std::nullopt;
    // Solves origin.y + distance * facing = 0. From 50 m up with a facing of -0.5 that gives 100
    // m; with +0.5, looking at the sky, it gives -100.
    const float distance = -ray.Origin.y / facing;
    // Written as a negated comparison so that NaN is refused along with zero and negative
    // distances. The upper limit drops taps close to the horizon, where the ray meets the ground
    // very far away.
    if (!(distance > 0) || distance > MaxRayMeters)
        return std::nullopt;
    const GeoPoint point = map->WorldPositionToGeoPosition(ray.At(distance));
    // Exactly (0, 0) counts as no answer from the map, so that one spot cannot be picked.
    if (std::abs(point.Latitude) > 90 || std::abs(point.Longitude) > 180 ||
        (point.Latitude == 0 && point.Longitude == 0))
        return std::nullopt;
    return point;
}

void PibboRideWorldPicker::OnUpdate()
{
    ReadTap();
    PlacePin();
}

void PibboRideWorldPicker::ReadTap()
{
    const Input& input = Input::Get();
    // The gesture is read on every update, because a tap is told from a drag or a long press by
    // the movement and time between press and release.
    const std::optional<Vec2> tap = _tap.Read(input.HasTouchscreen() ? input.PrimaryTouch() : input.Mouse());
    if (!tap)
        return;
    if (const std::optional<GeoPoint> point = ScreenToMapPoint(*tap))
    {
        PibboSfx::PlayTap();
        SetPoint(point->Latitude, point->Longitude);
    }
}

void PibboRideWorldPicker::SetPoint(double lat, double lon)
{
    _lat = lat;
    _lon = lon;
    _hasPoint = true;
    // Made for the first point and reused afterwards, so a later tap moves the pin instead of
    // adding another.
    if (!_pin)
    {
        Node& pin = Node::Create("PibboRideWorldPickPin");
        const MaterialPtr material = Material::Toon(CoralPop);
        AddPrimitive(pin, "Post", Primitive::Cylinder, material, {{0, 2.2f, 0}, {0.4f, 2.2f, 0.4f}});
        AddPrimitive(pin, "Head", Primitive::Sphere, material, {{0, 5, 0}, Vec3(2.6f)});
        AddPrimitive(pin, "Disc", Primitive::Cylinder, material, {{0, 0.03f, 0}, {3.2f, 0.03f, 3.2f}});
        _pin = &pin;
    }
    PlacePin();
    RefreshLabel();
}

void PibboRideWorldPicker::PlacePin()
{
    const Map::MapManager* map = Map::MapManager::Instance();
    if (!_hasPoint || !_pin || !map)
        return;
    // The absolute value folds the sine into hops of up to 0.6 m, one every pi / 4, or about 0.79
    // s. Unscaled time keeps it hopping while the game's time scale is zero.
    const float bounce = std::abs(std::sin(PinBounceRate * Time::Unscaled())) * PinBounceHeight;
    // Worked out anew from latitude and longitude on each update, so the pin follows the map's
    // current conversion.
    _pin->SetPosition(map->GeoToWorldPosition(_lat, _lon) + Vec3(0, bounce, 0));
}

void PibboRideWorldPicker::UsePin()
{
    // Without a point both coordinates are still 0 and must not be passed on as a place.
    if (!_hasPoint)
    {
        PibboSfx::PlayError();
        return;
    }
    // Taken while the component still exists: `Close` destroys its node, and `onPicked` runs only
    // after `onClosed` has.
    const Core::PibboRidePoint point = Snapped(_lat, _lon);
    Picked onPicked = std::move(_onPicked);
    Close();
    if (onPicked)
        onPicked(point);
}

void PibboRideWorldPicker::FarMap()
{
    Action onFar = std::move(_onFar);
    // Dropped so that `Close` stays silent: here `onFar` takes the place of `onClosed`. It runs
    // after closing, when the slot is free again.
    _onClosed = nullptr;
    Close();
    if (onFar)
        onFar();
}
} // namespace ZuviQuest::UI
