#pragma once

#include "Engine/Ui/LayoutGroup.h"

namespace Engine
{
struct StackSettings
{
    bool operator==(const StackSettings&) const = default;

    UiAxis direction = Vertical;
    float spacing = 0;
    Insets padding{};
    Align align = Align::TopLeft;
    bool controlWidth = true; ///< Off, the children keep their own widths.
    bool controlHeight = true;
    bool expandWidth = false; ///< On, every child counts as flexible.
    bool expandHeight = false;
};

/// A row from left to right or a column from top to bottom. Ui::Row and Ui::Column make one.
class StackLayout final : public LayoutGroup, public Cloneable<StackLayout>
{
public:
    explicit StackLayout(const StackSettings& settings = {}) : _settings(settings) {}

    const StackSettings& Settings() const { return _settings; }
    /// For changes: `layout.Edit().spacing = 12`.
    StackSettings& Edit();

    void CopyFrom(const StackLayout& original, const CloneMap&) { _settings = original._settings; }
    /// Takes the settings of a new one; see Component::CanBeHandedOn.
    void TakeOver(const StackSettings& settings = {});

private:
    bool CanBeHandedOn() const override { return true; }
    void SettleHandedOn(bool isNodeChanged) override;
    LayoutSize Measure(UiAxis axis, std::vector<Cell>& cells) const override;
    void Arrange(UiAxis axis, const std::vector<Cell>& cells) const override;
    bool Controls(UiAxis axis) const override;
    void ArrangeAlong(UiAxis axis, const std::vector<Cell>& cells) const;
    void ArrangeAcross(UiAxis axis, const std::vector<Cell>& cells) const;
    void PlaceInSlot(const Cell& cell, UiAxis axis, float start, float size) const;

    StackSettings _settings;
    StackSettings _handed;      ///< What it had when a rebuild handed it on, if it was kept.
    bool _isHandedKept = false; ///< `_handed` holds what it had; otherwise it has not changed since.
};
} // namespace Engine
