#pragma once

#include "Engine/Ui/Builders.h"
#include "Engine/Ui/Text/TextStyle.h"
#include "Scripts/Game.h"
#include "Scripts/UI/Toolkit/Widgets.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class Button;
class Camera;
class UiImage;
class UiLabel;
struct TextStyle;
} // namespace Engine

namespace ZuviQuest::Character
{
class CameraFollow;
} // namespace ZuviQuest::Character

namespace ZuviQuest::UI
{
class MapHudPanels;

/// The aerial map: a full-screen overlay that turns the follow camera into a high, north-up view of the live city
/// around the player, with floating marker pills for the player and the places near them, filter chips, a back button,
/// tilt, zoom and recentre buttons, and a preview card from which the player flies to a marker or books a ride to it.
/// One finger pans and two pinch; the wheel zooms.
///
/// A modal of the coordinator under "aerial_map": opening it closes every other screen, and any later exclusive open
/// or the back key closes it. While open it hides the HUD pieces that were showing and gives them back on closing,
/// and the camera returns to the view it had. It owns every node it makes, never the camera nor the HUD. Nothing is
/// kept between openings. Main thread, unscaled time.
class PibboAerialMapController final : public Component
{
public:
    static constexpr auto ModalId = "aerial_map";
    static constexpr int SortingOrder = 158;
    static constexpr float PoiScanSeconds = 2.5f;
    static constexpr std::size_t MaxMarkers = 24;

    /// The filter chips.
    enum class FilterKind
    {
        All = 0,
        Stops = 1,
        Loot = 2,
        Ride = 3,
        Players = 4
    };

    /// One candidate marker, made anew at each rebuild.
    struct MapPoi
    {
        std::string Id; ///< Unique within a rebuild; "player_self" for the player.
        std::string Title;
        std::string Category;
        std::string Detail;
        FilterKind Kind = FilterKind::All;
        Vec3 WorldPos;
        Color AccentColor;
        std::string BadgeText;
    };

    /// Opens the overlay, replacing one that is still open.
    static void Open();
    static bool IsOpen();
    /// Closes the overlay if one is open, and reports "aerial_map" closed in every case.
    static void CloseActive();
    /// The open overlay, or null.
    static PibboAerialMapController* Active();

    /// The height of the screen's top unsafe band, in overlay units.
    float ComputeTopSafeInset() const;
    /// "999m", "1.0km": the horizontal distance, whole metres rounded half to even below 1,000, else km with one
    /// decimal.
    static std::string DistanceText(float meters);

    FilterKind Filter() const { return _filter; }
    /// The entries that have markers now, nearest first after the player.
    std::vector<MapPoi> MarkerPois() const;
    /// The selected entry, or none.
    const std::optional<MapPoi>& SelectedPoi() const { return _selectedPoi; }

    // The overlay's building blocks, for its buttons, chips and card.

    struct ButtonSpec
    {
        std::string label;
        std::function<void()> action{};
        bool stretch = false; ///< Fill the anchor box; otherwise centred at `position` with `size`.
        Color background;
        Color textColor;
        float fontSize = 28;
        Vec2 anchorMin{0.5f};
        Vec2 anchorMax{0.5f};
        Vec2 position{};
        Vec2 size{92};
    };

    LabelledButton CreateButton(Ui::NodeArg parent, std::string name, const ButtonSpec& look);
    /// Bold, at max(size + 5, 28), wrapping, with an ellipsis: the overlay's texts and captions.
    static TextStyle LabelStyle(float fontSize, bool heading, Color color, Align alignment);
    /// A button's look with a centred "Lbl" caption in LabelStyle that fills it.
    static ButtonOptions CaptionedLook(float fontSize, Color textColor, ButtonOptions look);
    /// Fills the parent, inset by the offsets, in LabelStyle. No hits.
    UiLabel& CreateLabel(Ui::NodeArg parent, std::string name, std::string text, float fontSize, bool heading,
                         Color color, Align alignment, Vec2 offsetMin = {}, Vec2 offsetMax = {});
    /// An outline at (pixels, -pixels), reusing one that is there.
    static void AddOutline(Ui::NodeArg node, Color color, float pixels);

private:
    struct MarkerView
    {
        MapPoi Poi;
        Ref<Node> Root;
        Ref<UiImage> Bg;
        Ref<UiLabel> Label;
    };

    void OnUpdate() override;
    void OnDestroy() override;

    void Init();
    void TearDown();
    void HideChrome();
    void RestoreChrome();
    void BuildOverlayUI();
    void HandleAerialGestures();
    bool HandlePinch();
    void HandleDrag();
    void HandleWheel();
    void DragStep(Vec2 position);
    bool IsOverAerialUiControl(Vec2 screenPoint) const;

    // Markers, filters and the preview card
    void AddFilterChip(Node& row, FilterKind kind, std::string label);
    void UpdateFilterChipVisuals();
    void RebuildPoiMarkers();
    std::vector<MapPoi> CollectPois(Vec3 playerPos) const;
    void SpawnMarker(const MapPoi& entry, Vec3 playerPos);
    void ProjectMarkersToScreen();
    void SelectPoi(const MapPoi& entry, const std::string& distanceText);
    void HidePoiCard();
    void BuildPoiPreviewCard();
    void FocusSelected();
    void RideToSelected();
    Vec3 PlayerPosition() const;

    Ref<CameraFollow> _camFollow;
    Ref<Camera> _mainCam;
    Ref<MapHudPanels> _hudPanels;
    Ref<Node> _rootRt;
    Ref<Node> _markerLayer;
    Ref<Node> _poiCardRt;
    Ref<UiLabel> _tiltBtnLabel;
    Ref<UiLabel> _poiTitleText;
    Ref<UiLabel> _poiSubText;
    Ref<UiLabel> _poiDistText;
    FilterKind _filter = FilterKind::All;
    std::map<FilterKind, Ref<UiImage>> _filterChipBgs;
    std::vector<MarkerView> _markers;
    std::optional<MapPoi> _selectedPoi;
    float _nextPoiScan = 0;
    bool _panning = false;
    Vec2 _lastPointer;
    bool _hidIdentity = false;
    bool _hidWallet = false;
    bool _hidLocation = false;
    bool _hidDock = false;
    bool _hidDriverChip = false;
    bool _hidTrackerPill = false;
};
} // namespace ZuviQuest::UI
