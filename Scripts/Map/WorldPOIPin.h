#pragma once

#include "Engine/Physics/Collider.h"
#include "Scripts/Game.h"

namespace Engine
{
class Camera;
class TextMesh;
} // namespace Engine

namespace ZuviQuest::Map
{
enum class POIType : std::int32_t
{
    Landmark,
    Quest,
    Airdrop,
    Discovery
};

/// The pin type of a category that the game server gives a point: "landmark", "monument" and "community" in any case,
/// and Discovery for any other.
POIType MapCategoryToPoiType(std::string_view category);

/// Parts of a pin that already exist; the pin makes the others.
struct POIPinVisuals
{
    Ref<Node> visualRoot;
    Ref<Node> crystalMesh;
    Ref<TextMesh> labelMesh;
    Ref<Node> groundRing;
};

/// The pin of a point of interest: a spinning, bobbing crystal with a title and a pulsing ring. It builds them from its
/// fields at its first frame.
class WorldPOIPin final : public Component, public ColliderPressHandler
{
public:
    explicit WorldPOIPin(POIPinVisuals visuals = {}) : _visuals(std::move(visuals)) {}

    std::string Title = "Batam Landmark";
    std::string Description = "Lokasi Penjelajah";
    POIType Type = POIType::Landmark;
    int RewardXP = 150;
    float RewardZuvi = 25;

    /// Marks the pin discovered, once. That earns nothing: rewards need a check-in.
    void Interact();
    std::string_view GetIconForType() const;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnColliderPressed() override { Interact(); }

    POIPinVisuals _visuals;
    Ref<Camera> _mainCam;
    Vec3 _startLocalPos;
    bool _isDiscovered = false;
};
} // namespace ZuviQuest::Map
