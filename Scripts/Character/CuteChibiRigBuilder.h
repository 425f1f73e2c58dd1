#pragma once

#include "Engine/Render/Primitives.h"
#include "Scripts/Character/CuteChibiAnimator.h"

/// Builds the creatures out of primitives. A creature faces +z, stands about 1.4 high, and has "HeadCrownAnchor" and
/// "BackWingAnchor" under "RigRoot/BodyPivot" for whatever it wears.
namespace ZuviQuest::Character::CuteChibiRigBuilder
{
/// A creature in its first pose, with a `CuteChibiAnimator` on its root; top-level without a parent.
Node& Build(const ChibiCharacterProfile& profile, Node* parent = nullptr);
Node& Build(std::string_view characterId, CharacterGender fallback, Node* parent = nullptr);

/// The uniform scale at which a creature is about that high, within reason.
float ScaleForHeight(float metres);

/// These materials are shared by all creatures: do not change them.
MaterialPtr GetToonMaterial(Color color, float outlineWidth, std::optional<Color> emission = {});
MaterialPtr GetFlatShadowMaterial();

Node& CreatePart(std::string name, Primitive shape, Node& parent, const LocalTransform& transform, MaterialPtr material,
                 bool castsShadows = true);
Node& CreateEmpty(std::string name, Node& parent, Vec3 position);
Node& BuildEye(std::string name, Node& parent, Vec3 position, MaterialPtr iris, const MaterialPtr& shine);

/// One preset's materials, by role.
struct Palette
{
    explicit Palette(const ChibiCharacterProfile& profile);

    MaterialPtr Body, Belly, Cheek, Primary, PrimaryThin, Secondary, SecondaryThin, Glow, Iris, Shine;
};

/// Adds the preset's accessory set under the rig's body pivot, and fills in the extra pivots that the set has.
void BuildUniqueAccessories(const ChibiCharacterProfile& profile, const Palette& palette, ChibiRig& rig);
} // namespace ZuviQuest::Character::CuteChibiRigBuilder
