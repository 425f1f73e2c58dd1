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
class POIPinBatch;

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
///
/// A pin that made all its parts itself is drawn and moved by one batch shared by every such pin, from a flat array of
/// their states: its part nodes then keep the pose that they were made with until `SyncPartNodes`. The parts'
/// components stay where they are, so that a tap changes their text, colour and scale as on any node. A pin with parts
/// set in the scene moves their nodes every frame instead.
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
    /// Writes the pose drawn this frame into the part nodes. Nothing needs that each frame; only code that reads the
    /// parts' transforms.
    void SyncPartNodes();

private:
    friend class POIPinBatch;

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnWorldTransformChanged() override;
    void OnColliderPressed() override { Interact(); }
    bool MadeAllParts() const;
    /// The motion of a pin with parts set in the scene, on their nodes.
    void MoveNodes();

    POIPinVisuals _visuals;
    Ref<Camera> _mainCam;
    Vec3 _startLocalPos;
    bool _isDiscovered = false;
    bool _madeRoot = false;
    bool _madeCrystal = false;
    bool _madeLabel = false;
    bool _madeRing = false;
    /// The batch that moves the pin, and its place in the batch's array.
    POIPinBatch* _batch = nullptr;
    int _batchSlot = -1;
};
} // namespace ZuviQuest::Map
