#pragma once

#include "Engine/Ui/LayoutSize.h"
#include "Engine/Ui/UiComponent.h"

namespace Engine
{
/// Sizes that overrule what a node's content asks of its layout group. Negative means "as the content says".
struct LayoutOptions
{
    static constexpr float Unset = -1;

    bool operator==(const LayoutOptions&) const = default;

    float width = Unset;  ///< Exactly this wide: minimum and preferred, and not flexible, unless given below.
    float height = Unset; ///< Likewise.
    float minWidth = Unset;
    float minHeight = Unset;
    float preferredWidth = Unset;
    float preferredHeight = Unset;
    float flexibleWidth = Unset; ///< The weight of its share of the free room.
    float flexibleHeight = Unset;
    bool ignore = false; ///< Takes no room in the group and keeps its own placement.
};

class LayoutElement final : public UiComponent, public Cloneable<LayoutElement>
{
public:
    explicit LayoutElement(const LayoutOptions& options = {});

    /// With `width` and `height` spelled out into the other values.
    const LayoutOptions& Options() const { return _options; }
    void Set(const LayoutOptions& options);
    /// Changes the values that `options` sets and keeps the others.
    void Merge(const LayoutOptions& options);

    /// `content` with this element's values put in.
    LayoutSize Overrule(LayoutSize content, UiAxis axis) const;

    void CopyFrom(const LayoutElement& original, const CloneMap&) { _options = original._options; }
    /// Takes the settings of a new one; see Component::CanBeHandedOn.
    void TakeOver(const LayoutOptions& options = {});

private:
    bool CanBeHandedOn() const override { return true; }
    void SettleHandedOn(bool isNodeChanged) override;
    void OnEnable() override;
    void OnDisable() override;
    void MarkDirty();
    /// Before a change while it is handed on: keeps what it had, to compare as it settles.
    void KeepHanded(bool isHandedOn = false);

    LayoutOptions _options;
    LayoutOptions _handed;      ///< What it had when a rebuild handed it on, if it was kept.
    bool _isHandedKept = false; ///< `_handed` holds what it had; otherwise it has not changed since.
};
} // namespace Engine
