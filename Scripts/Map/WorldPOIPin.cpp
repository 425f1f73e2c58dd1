#include "Scripts/Map/WorldPOIPin.h"

#include "Engine/Core/Text.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Primitives.h"
#include "Engine/Render/TextMesh.h"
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
constexpr Vec3 RingScale{2.4f, 0.02f, 2.4f};
constexpr Color RingColor{0, 0.85f, 1, 0.7f};
constexpr Color DiscoveredColor{0.4f, 1, 0.5f, 1};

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
} // namespace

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

void WorldPOIPin::OnStart()
{
    _mainCam = Camera::Main();
    auto& [root, crystal, label, ring] = _visuals;
    if (!root || root == &GetNode())
        root = GetNode().AddChild("Visuals").SetLocalPosition({0, BaseHeightMeters, 0});
    _startLocalPos = root->LocalPosition();

    if (!crystal)
        crystal = AddPrimitive(*root, "Crystal_Diamond", Primitive::Cube,
                               Material::Create(ShaderNames::UnlitColor, CrystalColor(Type)),
                               {{}, Vec3(CrystalMeters), Vec3(45)});
    if (!label)
        label = root->AddChild("Label")
                    .SetLocalPosition({0, 1.6f, 0})
                    .Add<TextMesh>(Title, TextStyle{.size = 5, .color = Color::White, .align = Align::Center});
    if (!ring)
        ring = AddPrimitive(GetNode(), "Ground_Pulse_Ring", Primitive::Cylinder,
                            Material::Create(ShaderNames::UnlitColor, RingColor), {{0, 0.1f, 0}, RingScale});
}

void WorldPOIPin::OnUpdate()
{
    // The crystal and the label hang below the bobbing root: moving it first means that each of them works out where
    // it is once a frame.
    const auto& [root, crystal, label, ring] = _visuals;
    if (root)
    {
        const float height = BaseHeightMeters + BobMeters * std::sin(Time::Now() * BobRadiansPerSecond);
        root->SetLocalPosition({_startLocalPos.x, height, _startLocalPos.z});
    }
    if (crystal)
    {
        // A turn about the world's upright axis, said in the crystal's parent's terms.
        const Node* above = crystal->Parent();
        const Quat parent = above ? above->Rotation() : Quat(1, 0, 0, 0);
        const Quat spin = Inverse(parent) * Euler(0, SpinDegreesPerSecond * Time::Delta(), 0) * parent;
        crystal->SetLocalRotation(glm::normalize(spin * crystal->LocalRotation()));
    }
    if (label && _mainCam)
        label->GetNode().SetRotation(LookRotation(label->GetNode().Position() - _mainCam->GetNode().Position()));
    if (ring)
    {
        const float pulse = 1 + PingPong(Time::Now() * 0.8f, 0.2f);
        ring->SetLocalScale(RingScale * Vec3(pulse, 1, pulse));
    }
}
} // namespace ZuviQuest::Map
