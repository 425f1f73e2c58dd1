/*
 * Sets a model's local scale from a target height, by the rig builder's formula or by measuring
 * renderer bounds, then clears its local position and rotation.
 */
#include "Scripts/Character/ModelTemplate.h"

#include "Scripts/Character/CuteChibiRigBuilder.h"

namespace ZuviQuest::Character
{
namespace
{
constexpr float MinMeasurableMetres = 0.001f;

float VisibleHeight(const Node& model)
{
    // With no enabled renderer these stay inverted and the result is minus infinity, which the
    // caller's minimum rejects.
    float bottom = Infinity, top = -Infinity;
    for (const Renderer* renderer : model.GetAllInChildren<Renderer>(Inactive::Include))
    {
        if (!renderer->IsEnabled())
            continue;
        const Bounds bounds = renderer->Bounds();
        bottom = std::min(bottom, bounds.Min.y);
        top = std::max(top, bounds.Max.y);
    }
    return top - bottom;
}
} // namespace

void NormalizeAndGroundModel(Node& model, float targetHeight)
{
    // In the measured case the factor multiplies the present scale: a model 0.7 high with a target
    // of 1.4 is doubled.
    if (model.GetInChildren<CuteChibiAnimator>(Inactive::Include))
        model.SetLocalScale(CuteChibiRigBuilder::ScaleForHeight(targetHeight));
    else if (const float height = VisibleHeight(model); height >= MinMeasurableMetres)
        model.SetLocalScale(model.LocalScale() * Clamp(targetHeight / height, 0.01f, 100));
    model.SetLocalPosition({}).SetLocalRotation({});
}
} // namespace ZuviQuest::Character
