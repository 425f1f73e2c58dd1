#include "Scripts/Map/WorldPOIPin.h"

#include "Engine/Core/Services.h"
#include "Engine/Core/Text.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/Primitives.h"
#include "Engine/Render/RenderBatch.h"
#include "Engine/Render/TextMesh.h"
#include "Engine/Scene/Singleton.h"
#include "Scripts/Core/AppManager.h"

namespace ZuviQuest::Map
{
namespace
{
constexpr float SpinDegreesPerSecond = 45;
constexpr float BobRadiansPerSecond = 1.8f;
constexpr float BobMeters = 0.25f;
constexpr float BaseHeightMeters = 2.4f;
constexpr float CrystalMeters = 1.2f;
constexpr Vec3 LabelPosition{0, 1.6f, 0};
constexpr Vec3 RingPosition{0, 0.1f, 0};
constexpr Vec3 RingScale{2.4f, 0.02f, 2.4f};
constexpr Color RingColor{0, 0.85f, 1, 0.7f};
constexpr Color DiscoveredColor{0.4f, 1, 0.5f, 1};
constexpr float RingPulseLength = 0.2f;
/// The middle of what a pin draws, above its foot: its view is tested as a sphere about it.
constexpr Vec3 CullCenter{0, 2.2f, 0};
/// Metres by which a label's outline may stand out of its box.
constexpr float OutlineMargin = 0.1f;

Color CrystalColor(POIType type)
{
    switch (type)
    {
    case POIType::Quest: return {1, 0.82f, 0};
    case POIType::Airdrop: return {0.1f, 1, 0.55f};
    case POIType::Discovery: return {0.95f, 0.35f, 1};
    default: return {0, 0.85f, 1};
    }
}

/// What moves every pin alike in one frame.
struct Motion
{
    float RootHeight = BaseHeightMeters;
    float RingPulse = 1;
    /// This frame's turn of a crystal about the world's upright axis.
    Quat Spin{1, 0, 0, 0};
    /// This frame's turn in degrees.
    float SpinDegrees = 0;

    static Motion Now()
    {
        const float spin = SpinDegreesPerSecond * Time::Delta();
        return {.RootHeight = BaseHeightMeters + BobMeters * std::sin(Time::Now() * BobRadiansPerSecond),
                .RingPulse = 1 + PingPong(Time::Now() * 0.8f, RingPulseLength),
                .Spin = Euler(0, spin, 0),
                .SpinDegrees = spin};
    }
};

/// A turn about the world's upright axis, said in the terms of a node whose parent has `parent` for its rotation.
Quat SpunBy(const Motion& motion, Quat parent, Quat local)
{
    const Quat spin = Inverse(parent) * motion.Spin * parent;
    return glm::normalize(spin * local);
}

/// The unlit materials of the pins' crystals and rings, one per colour in a world: what the draw list reads of a
/// part's material each frame then stays at hand for the next pin. A renderer's own material stays a copy of its own.
MaterialPtr PinMaterial(Color color)
{
    struct Materials
    {
        std::vector<std::pair<Color, MaterialPtr>> ByColor;
    };
    auto& known = Static<Materials>().ByColor;
    const auto found = std::ranges::find(known, color, &std::pair<Color, MaterialPtr>::first);
    return found != known.end() ? found->second
                                : known.emplace_back(color, Material::Create(ShaderNames::UnlitColor, color)).second;
}

/// Names no member of the batch, and so draws nothing.
constexpr RenderBatch::Member NoPart = std::numeric_limits<RenderBatch::Member>::max();

/// Where `matrix` takes the point `shift`, with the very sums of the matrix product that shifts it there.
Vec4 Shifted(const Mat4& matrix, Vec3 shift)
{
    return matrix[0] * shift.x + matrix[1] * shift.y + matrix[2] * shift.z + matrix[3] * 1.0f;
}

float FarthestCorner(const Bounds& box)
{
    return Length(glm::max(glm::abs(box.Min), glm::abs(box.Max)));
}
} // namespace

/// Moves and draws every pin of the built-in look from one array: a frame costs a pass over it, and the parts of a pin
/// out of view cost nothing more. The draw list then draws all crystals as one call, all rings as another and the
/// titles merged far to near, as it would have drawn them one by one.
class POIPinBatch final : public Singleton<POIPinBatch>
{
public:
    void Join(WorldPOIPin& pin);
    void Leave(WorldPOIPin& pin);
    /// Takes in what a tap changed: the crystal's scale and the label's size.
    void Reread(WorldPOIPin& pin);
    void Sync(WorldPOIPin& pin);
    /// The pin's foot, or a node above it, moved: its matrix is read again before the next use.
    void Moved(WorldPOIPin& pin);

private:
    /// One pin, the state of its parts as their nodes would hold it.
    struct Pin
    {
        WorldPOIPin* Owner = nullptr;
        const Node* Foot = nullptr;
        /// The foot's world matrix and rotation as last read: the pin hears when they go out of date.
        Mat4 FootWorld{1};
        Quat FootRotation{1, 0, 0, 0};
        /// The crystal, the label and the ring. A part disabled or destroyed on its own, while its pin stays, leaves
        /// the batch's drawing at once.
        std::array<RenderBatch::Member, 3> Parts{};
        Vec3 RootStart;
        /// The crystal's rotation when the batch had turned all crystals by `SpinStart` degrees under a parent of
        /// `SpinParent`: every crystal turns alike, so only those in view work out where they stand.
        Quat CrystalStart{1, 0, 0, 0};
        float SpinStart = 0;
        Quat SpinParent{1, 0, 0, 0};
        Vec3 CrystalScale{CrystalMeters};
        Quat RingRotation{1, 0, 0, 0};
        Quat LabelStart{1, 0, 0, 0};
        /// The radius about `CullCenter`, in the pin's own metres, of everything it draws.
        float Reach = 0;
        bool FacesCamera = false;
        /// Listed in `_moved`.
        bool IsMoved = false;
    };

    /// The world matrices of a pin's parts in this frame.
    struct Pose
    {
        Mat4 Root;
        Quat RootRotation;
        Mat4 Crystal;
        Quat LabelRotation;
        Mat4 Label;
        Mat4 Ring;
    };

    void OnAwake() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void Collect(const RenderBatch::View& view, std::vector<RenderBatch::Part>& parts);
    Pose PoseOf(Pin& pin);
    /// The crystal's local rotation in this frame. A parent that turned since keeps the crystal's local rotation
    /// from then on, as a node's child would.
    Quat CrystalRotation(Pin& pin);
    /// The crystal's local rotation once all crystals have turned by `degrees`, under a parent that has held `parent`
    /// since the pin's start of spin.
    Quat SpunUnder(const Pin& pin, Quat parent, float degrees);
    static float Reach(const WorldPOIPin& pin);
    /// Reads the foot's transform again, and works out the pin's sphere from it.
    void ReadFoot(int slot);
    /// Rereads the pins that moved.
    void TakeMoves();
    /// The part's place in the batch, or `NoPart` where the pin has lost it.
    RenderBatch::Member AddPart(Renderer* part) { return part ? _batch->Add(*part) : NoPart; }

    std::vector<Pin> _pins;
    /// The sphere about each pin, in world space, in the order of `_pins`: culling reads nothing else.
    std::vector<Vec4> _spheres;
    /// The pins that moved since their matrices were last read.
    std::vector<WorldPOIPin*> _moved;
    std::vector<WorldPOIPin*> _nodeMoved;
    std::optional<RenderBatch> _batch;
    Ref<Camera> _camera;
    Motion _motion;
    /// How far every crystal has turned, in degrees, within a turn.
    float _spinDegrees = 0;
    /// The last turn about the world's upright that a crystal made, said in the terms of its parent's rotation.
    struct Spin
    {
        Quat Parent{1, 0, 0, 0};
        float Degrees = 0;
        Quat InParent{1, 0, 0, 0};
    };
    std::optional<Spin> _spin;
    Vec3 _cameraPosition{0};
    bool _hasCamera = false;
};

void POIPinBatch::OnAwake()
{
    _batch.emplace(
        [this](const RenderBatch::View& view, std::vector<RenderBatch::Part>& parts) { Collect(view, parts); });
}

void POIPinBatch::OnDestroy()
{
    while (!_pins.empty())
        Leave(*_pins.back().Owner);
    for (WorldPOIPin* pin : std::exchange(_nodeMoved, {}))
        pin->_batch = nullptr;
    _batch.reset();
}

void POIPinBatch::Join(WorldPOIPin& pin)
{
    pin._batch = this;
    if (!pin.MadeAllParts())
    {
        _nodeMoved.push_back(&pin);
        return;
    }
    const auto& [root, crystal, label, ring] = pin._visuals;
    _pins.push_back(
        Pin{.Owner = &pin,
            .Foot = &pin.GetNode(),
            .Parts = {AddPart(crystal->Get<MeshRenderer>()), AddPart(label.Get()), AddPart(ring->Get<MeshRenderer>())},
            .RootStart = pin._startLocalPos,
            .CrystalStart = crystal->LocalRotation(),
            .SpinStart = _spinDegrees,
            .SpinParent = pin.GetNode().Rotation(),
            .CrystalScale = crystal->LocalScale(),
            .RingRotation = ring->LocalRotation(),
            .LabelStart = label->GetNode().LocalRotation(),
            .Reach = Reach(pin),
            .FacesCamera = pin._mainCam != nullptr});
    _spheres.emplace_back();
    pin._batchSlot = int(_pins.size()) - 1;
    pin.GetNode().WatchWorldTransform();
    ReadFoot(pin._batchSlot);
    if (pin._mainCam)
        _camera = pin._mainCam;
}

void POIPinBatch::Leave(WorldPOIPin& pin)
{
    if (!pin.MadeAllParts())
    {
        std::erase(_nodeMoved, &pin);
        pin._batch = nullptr;
        return;
    }
    Sync(pin);
    const int slot = std::exchange(pin._batchSlot, -1);
    pin._batch = nullptr;
    Pin& entry = _pins.at(slot);
    for (const RenderBatch::Member part : entry.Parts)
        if (part != NoPart)
            _batch->Remove(part);
    if (entry.IsMoved)
        std::erase(_moved, &pin);
    if (&entry != &_pins.back())
    {
        entry = _pins.back();
        _spheres[slot] = _spheres.back();
        entry.Owner->_batchSlot = slot;
    }
    _pins.pop_back();
    _spheres.pop_back();
}

void POIPinBatch::Reread(WorldPOIPin& pin)
{
    Pin& entry = _pins.at(pin._batchSlot);
    entry.CrystalScale = pin._visuals.crystalMesh->LocalScale();
    entry.Reach = Reach(pin);
    ReadFoot(pin._batchSlot);
}

void POIPinBatch::Moved(WorldPOIPin& pin)
{
    if (!std::exchange(_pins.at(pin._batchSlot).IsMoved, true))
        _moved.push_back(&pin);
}

void POIPinBatch::ReadFoot(int slot)
{
    Pin& pin = _pins[slot];
    pin.IsMoved = false;
    // Reading the matrix also asks the foot to tell the next move.
    const Mat4& foot = pin.FootWorld = pin.Foot->WorldMatrix();
    pin.FootRotation = pin.Foot->Rotation();
    const float scale =
        std::sqrt(std::max({glm::dot(Vec3(foot[0]), Vec3(foot[0])), glm::dot(Vec3(foot[1]), Vec3(foot[1])),
                            glm::dot(Vec3(foot[2]), Vec3(foot[2]))}));
    _spheres[slot] = Vec4(Vec3(foot * Vec4(CullCenter, 1)), pin.Reach * scale);
}

void POIPinBatch::TakeMoves()
{
    for (const WorldPOIPin* pin : std::exchange(_moved, {}))
        ReadFoot(pin->_batchSlot);
}

float POIPinBatch::Reach(const WorldPOIPin& pin)
{
    // The root bobs, the crystal turns about its middle, the label turns about its origin and the ring swells.
    const float crystal = BobMeters + Length(Vec3(0, BaseHeightMeters, 0) - CullCenter) +
                          FarthestCorner(Bounds::Around(Vec3(0), Vec3(CrystalMeters)));
    const TextMesh* text = pin._visuals.labelMesh.Get();
    const float label = BobMeters + Length(Vec3(0, BaseHeightMeters, 0) + LabelPosition - CullCenter) +
                        (text ? FarthestCorner(text->LocalBounds()) : 0) + OutlineMargin;
    const float ringRadius = RingScale.x * (1 + RingPulseLength) / 2;
    const float ring = Length(Vec3(ringRadius, RingPosition.y + RingScale.y - CullCenter.y, 0));
    return std::max({crystal, label, ring});
}

void POIPinBatch::OnUpdate()
{
    _motion = Motion::Now();
    // The titles face the camera as it stands while the world updates, before it follows the avatar.
    const Camera* camera = _camera.Get();
    _hasCamera = camera != nullptr;
    if (camera)
        _cameraPosition = camera->GetNode().Position();
    _spinDegrees = std::fmod(_spinDegrees + _motion.SpinDegrees, 360.0f);
    for (WorldPOIPin* pin : _nodeMoved)
        pin->MoveNodes();
}

Quat POIPinBatch::SpunUnder(const Pin& pin, Quat parent, float degrees)
{
    // The pins under one map share their parent's rotation, and most their start of spin: the turn is worked out
    // once for all of them.
    const float turn = degrees - pin.SpinStart;
    if (!_spin || _spin->Parent != parent || _spin->Degrees != turn)
        _spin = Spin{.Parent = parent, .Degrees = turn, .InParent = Inverse(parent) * Euler(0, turn, 0) * parent};
    return glm::normalize(_spin->InParent * pin.CrystalStart);
}

Quat POIPinBatch::CrystalRotation(Pin& pin)
{
    // The root below the foot has no turn of its own.
    const Quat parent = pin.FootRotation;
    if (parent != pin.SpinParent)
    {
        // The turn up to the last frame was under the old parent, and this frame's is under the new one.
        const float before = _spinDegrees - _motion.SpinDegrees;
        pin.CrystalStart = SpunUnder(pin, pin.SpinParent, before);
        pin.SpinStart = before;
        pin.SpinParent = parent;
    }
    return SpunUnder(pin, parent, _spinDegrees);
}

POIPinBatch::Pose POIPinBatch::PoseOf(Pin& pin)
{
    // The same products, in the same order, as the nodes' own transforms would give. Where a factor is a plain shift,
    // only the column that it moves is worked out: the others stay as they were.
    Pose pose;
    const Mat4& foot = pin.FootWorld;
    const Quat identity(1, 0, 0, 0);
    pose.Root = foot;
    pose.Root[3] = Shifted(foot, {pin.RootStart.x, _motion.RootHeight, pin.RootStart.z});
    pose.RootRotation = pin.FootRotation * identity;
    pose.Crystal = pose.Root * Compose(Vec3(0), CrystalRotation(pin), pin.CrystalScale);
    pose.LabelRotation = pin.LabelStart;
    if (pin.FacesCamera && _hasCamera)
    {
        const Vec3 label(Shifted(pose.Root, LabelPosition));
        pose.LabelRotation = glm::normalize(Inverse(pose.RootRotation) * LookRotation(label - _cameraPosition));
    }
    pose.Label = pose.Root * Compose(LabelPosition, pose.LabelRotation, Vec3(1));
    pose.Ring =
        foot * Compose(RingPosition, pin.RingRotation, RingScale * Vec3(_motion.RingPulse, 1, _motion.RingPulse));
    return pose;
}

void POIPinBatch::Collect(const RenderBatch::View& view, std::vector<RenderBatch::Part>& parts)
{
    TakeMoves();
    for (std::size_t i = 0; i < _pins.size(); ++i)
    {
        const RenderBatch::Sight sight = view.SightOf(Vec3(_spheres[i]), _spheres[i].w);
        if (sight == RenderBatch::Sight::None)
            continue;
        // The sphere holds everything that the pin draws.
        const bool isWhole = sight == RenderBatch::Sight::Whole;
        Pin& pin = _pins[i];
        const Pose pose = PoseOf(pin);
        const auto [crystal, label, ring] = pin.Parts;
        parts.push_back({crystal, pose.Crystal, isWhole});
        parts.push_back({label, pose.Label, isWhole});
        parts.push_back({ring, pose.Ring, isWhole});
    }
}

void POIPinBatch::Sync(WorldPOIPin& pin)
{
    TakeMoves();
    Pin& entry = _pins.at(pin._batchSlot);
    const Pose pose = PoseOf(entry);
    // A part may have been destroyed on its own, while its pin stays.
    const auto& [root, crystal, label, ring] = pin._visuals;
    if (root)
        root->SetLocalPosition({entry.RootStart.x, _motion.RootHeight, entry.RootStart.z});
    if (crystal)
        crystal->SetLocalRotation(CrystalRotation(entry)).SetLocalScale(entry.CrystalScale);
    if (label)
        label->GetNode().SetLocalRotation(pose.LabelRotation);
    if (ring)
        ring->SetLocalScale(RingScale * Vec3(_motion.RingPulse, 1, _motion.RingPulse));
}

POIType MapCategoryToPoiType(std::string_view category)
{
    const std::string lower = Text::ToLower(category);
    if (lower == "landmark")
        return POIType::Landmark;
    if (lower == "monument")
        return POIType::Quest;
    return lower == "community" ? POIType::Airdrop : POIType::Discovery;
}

void WorldPOIPin::Interact()
{
    if (std::exchange(_isDiscovered, true))
        return;
    Log::Message("[WorldPOIPin] Discovered locally: {}. Rewards require a server-verified check-in.", Title);
    if (AppManager* app = AppManager::Instance(); app && app->Player)
        ++app->Player->DiscoveredLandmarks;

    if (_visuals.crystalMesh)
        _visuals.crystalMesh->SetLocalScale(CrystalMeters);
    if (TextMesh* label = _visuals.labelMesh.Get())
    {
        TextStyle style = label->Style();
        style.color = DiscoveredColor;
        label->SetStyle(style);
        label->SetText("✓ " + Title + " (Selesai)");
    }
    if (_batch && MadeAllParts())
        _batch->Reread(*this);
}

std::string_view WorldPOIPin::GetIconForType() const
{
    switch (Type)
    {
    case POIType::Quest: return "📜";
    case POIType::Airdrop: return "💎";
    case POIType::Discovery: return "⭐";
    default: return "🏛️";
    }
}

void WorldPOIPin::SyncPartNodes()
{
    if (_batch && MadeAllParts())
        _batch->Sync(*this);
}

void WorldPOIPin::OnWorldTransformChanged()
{
    if (_batch && _batchSlot >= 0)
        _batch->Moved(*this);
}

void WorldPOIPin::OnStart()
{
    _mainCam = Camera::Main();
    auto& [root, crystal, label, ring] = _visuals;
    if (!root || root == &GetNode())
    {
        root = GetNode().AddChild("Visuals").SetLocalPosition({0, BaseHeightMeters, 0});
        _madeRoot = true;
    }
    _startLocalPos = root->LocalPosition();

    _madeCrystal = !crystal;
    if (_madeCrystal)
        crystal = AddPrimitive(*root, "Crystal_Diamond", Primitive::Cube, PinMaterial(CrystalColor(Type)),
                               {{}, Vec3(CrystalMeters), Vec3(45)});
    _madeLabel = !label;
    if (_madeLabel)
        label = root->AddChild("Label")
                    .SetLocalPosition(LabelPosition)
                    .Add<TextMesh>(Title, TextStyle{.size = 5, .color = Color::White, .align = Align::Center});
    _madeRing = !ring;
    if (_madeRing)
        ring = AddPrimitive(GetNode(), "Ground_Pulse_Ring", Primitive::Cylinder, PinMaterial(RingColor),
                            {RingPosition, RingScale});
    POIPinBatch::Ensure().Join(*this);
}

void WorldPOIPin::OnEnable()
{
    // The first time the pin joins once it has made its parts.
    if (_madeRoot && !_batch)
        POIPinBatch::Ensure().Join(*this);
}

void WorldPOIPin::OnDisable()
{
    if (_batch)
        _batch->Leave(*this);
}

bool WorldPOIPin::MadeAllParts() const
{
    return _madeRoot && _madeCrystal && _madeLabel && _madeRing;
}

void WorldPOIPin::MoveNodes()
{
    // The crystal and the label hang below the bobbing root: moving it first means that each of them works out where
    // it is once a frame.
    const Motion motion = Motion::Now();
    const auto& [root, crystal, label, ring] = _visuals;
    if (root)
        root->SetLocalPosition({_startLocalPos.x, motion.RootHeight, _startLocalPos.z});
    if (crystal)
    {
        const Node* above = crystal->Parent();
        crystal->SetLocalRotation(
            SpunBy(motion, above ? above->Rotation() : Quat(1, 0, 0, 0), crystal->LocalRotation()));
    }
    if (label && _mainCam)
        label->GetNode().SetRotation(LookRotation(label->GetNode().Position() - _mainCam->GetNode().Position()));
    if (ring)
        ring->SetLocalScale(RingScale * Vec3(motion.RingPulse, 1, motion.RingPulse));
}
} // namespace ZuviQuest::Map
