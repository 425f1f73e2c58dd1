#pragma once

#include "Engine/Ui/LayoutSize.h"
#include "Engine/Ui/UiComponent.h"

#include <optional>

namespace Engine
{
/// Sizes its own rectangle, along the axes that no layout group above controls; at most one per node.
class Fitter : public UiComponent
{
public:
    /// The size along an axis, given what the content asks for; none leaves it alone.
    virtual std::optional<float> Fit(UiAxis axis, const LayoutSize& content) const = 0;

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// Gives the rectangle the preferred size of its group, text or layout element.
class SizeFitter final : public Fitter, public Cloneable<SizeFitter>
{
public:
    explicit SizeFitter(bool fitWidth = false, bool fitHeight = true) : _fitWidth(fitWidth), _fitHeight(fitHeight) {}

    std::optional<float> Fit(UiAxis axis, const LayoutSize& content) const override;
    void CopyFrom(const SizeFitter& original, const CloneMap&);
    /// Takes the settings of a new one; see Component::CanBeHandedOn.
    void TakeOver(bool fitWidth = false, bool fitHeight = true);

private:
    bool CanBeHandedOn() const override { return true; }
    void SettleHandedOn(bool isNodeChanged) override;

    bool _fitWidth;
    bool _fitHeight;
    bool _isChanged = false; ///< Since a rebuild handed it on.
};

/// Makes the rectangle the largest of a given ratio of width to height that fits in its parent, or with `covers` the
/// smallest that covers it, as a photo fills a frame that clips it without being stretched.
class AspectFitter final : public Fitter, public Cloneable<AspectFitter>
{
public:
    explicit AspectFitter(float ratio = 1, bool covers = false) : _ratio(ratio), _covers(covers) {}

    float Ratio() const { return _ratio; }
    void SetRatio(float ratio);

    std::optional<float> Fit(UiAxis axis, const LayoutSize& content) const override;
    void CopyFrom(const AspectFitter& original, const CloneMap&)
    {
        _ratio = original._ratio;
        _covers = original._covers;
    }

private:
    float _ratio;
    bool _covers;
};
} // namespace Engine
