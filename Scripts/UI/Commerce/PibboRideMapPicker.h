#pragma once

#include "Engine/Render/Texture.h"
#include "Engine/Ui/Builders.h"
#include "Scripts/Core/Commerce/PibboActiveOrder.h"
#include "Scripts/Core/Commerce/PibboRidePoint.h"
#include "Scripts/Game.h"

#include <functional>
#include <limits>
#include <optional>

namespace Engine
{
class Button;
class RawImage;
class UiImage;
class UiLabel;
} // namespace Engine

namespace ZuviQuest::UI
{
/// The far-map point picker: a full-screen map of static street images from the map service, dragged under a fixed
/// centre pin and zoomed in steps, that returns the centre, snapped to a built-in place within 150 m. The caller's
/// route is drawn on the images and the trip's other end is a second pin. For points beyond the loaded 3D map.
///
/// It draws at sorting order 168 over the overlay canvas and does not register with the modal coordinator: the caller
/// hides its own screen meanwhile. At most one is open; it owns its root, its download and its texture. Main thread.
class PibboRideMapPicker final : public Component
{
public:
    using Picked = std::function<void(Core::PibboRidePoint)>;
    using Closed = std::function<void()>;

    static constexpr float Touch = 144; ///< Button height and least width, in canvas units.
    static constexpr float Gap = 24;
    static constexpr float Font = 36;
    static constexpr double CanvasPerMapPx = 2;
    static constexpr double MinZoom = 10;
    static constexpr double MaxZoom = 18;
    static constexpr double LabelSnapMeters = 150;
    static constexpr double DefaultLat = 1.1286;
    static constexpr double DefaultLon = 104.0545;

    static bool IsOpen();
    /// Opens over the others, closing an open picker first. Centred on `start`, or on the default place, at zoom 14.
    /// Every way out runs `onClosed` exactly once (also an open that cannot show, without an overlay canvas); Use Point
    /// runs it before `onPicked`.
    static void Open(std::string title, std::optional<Core::PibboRidePoint> start,
                     std::optional<Core::PibboRidePoint> other, Core::PibboPath route, Picked onPicked,
                     Closed onClosed);
    static void Close();

    /// The open picker, or null.
    static PibboRideMapPicker* Active();
    double Latitude() const { return _lat; }
    double Longitude() const { return _lon; }
    double Zoom() const { return _zoom; }
    /// Moves the map by a drag of so many screen pixels (y up).
    void DragBy(Vec2 screenDelta);
    /// One zoom step in or out, kept within 10..18.
    void ZoomBy(int step);
    /// The address of the next image for the current centre, or none without a map token. It holds the token: never
    /// log it.
    std::optional<std::string> ImageUrl() const;
    /// Width and height in map pixels of the image for a map area of this size.
    static std::pair<int, int> ImageSize(Vec2 areaSize);
    /// The static image's path overlay for a route, or "" for one of fewer than two points.
    static std::string RouteOverlay(const Core::PibboPath& route);

    // The style that the pickers and the route peek share.

    /// A 144-high plush button with a centred label: size 36 where it shares the width (`flexibleWidth` above 0),
    /// else a 144-wide square with a big sign.
    static Button& MakeButton(Ui::NodeArg row, std::string name, std::string label, Color fill,
                              float flexibleWidth = 1);
    /// The cream, nearly opaque panel of the banners and bars over the live map.
    static UiImage& MakePanel(Ui::NodeArg parent, std::string name, const Placement& place);

private:
    void OnUpdate() override;
    void OnDestroy() override;

    void Build(const std::string& title);
    void BuildMapArea(Node& root);
    void BuildButtons(Node& root);
    static Node& BuildPin(Ui::NodeArg parent, std::string name, float size, Color color);
    void RefreshLabel();
    void UseGps();
    void UsePoint();
    void Layout();
    Vec2 Project(double lat, double lon) const;
    void MaybeRequestImage();
    Routine<> Download(std::string url);

    Picked _onPicked;
    Closed _onClosed;
    std::optional<Core::PibboRidePoint> _other;
    Core::PibboPath _routePath;
    double _lat = DefaultLat;
    double _lon = DefaultLon;
    double _zoom = 14;
    double _imgLat = 0;
    double _imgLon = 0;
    double _imgZoom = 0;
    bool _hasImage = false;
    double _reqLat = std::numeric_limits<double>::quiet_NaN();
    double _reqLon = std::numeric_limits<double>::quiet_NaN();
    double _reqZoom = std::numeric_limits<double>::quiet_NaN();
    float _lastInteraction = 0;
    bool _dragging = false;
    RoutineHandle _req;
    bool _loading = false;
    Ref<Node> _mapArea;
    Ref<RawImage> _mapImage;
    Ref<Node> _otherPin;
    Ref<UiLabel> _label;
    Ref<UiLabel> _status;
    TexturePtr _tex;
};
} // namespace ZuviQuest::UI
