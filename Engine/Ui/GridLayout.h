#pragma once

#include "Engine/Ui/LayoutGroup.h"

namespace Engine
{
struct GridSettings
{
    int columns = 2;
    Vec2 cellSize{100, 100};
    Vec2 spacing{};
    Insets padding{};
    Align align = Align::TopLeft;
};

/// Equal cells in a fixed number of columns, filled row by row from the top left. Ui::Grid makes one.
class GridLayout final : public LayoutGroup, public Cloneable<GridLayout>
{
public:
    explicit GridLayout(const GridSettings& settings = {}) : _settings(settings) {}

    const GridSettings& Settings() const { return _settings; }
    /// For changes: `grid.Edit().columns = 3`.
    GridSettings& Edit();

    void CopyFrom(const GridLayout& original, const CloneMap&) { _settings = original._settings; }

private:
    LayoutSize Measure(UiAxis axis, std::vector<Cell>& cells) const override;
    void Arrange(UiAxis axis, const std::vector<Cell>& cells) const override;
    bool Controls(UiAxis) const override { return true; }
    int Columns() const;
    int Rows(int cellCount) const;
    float Extent(UiAxis axis, int count) const;

    GridSettings _settings;
};
} // namespace Engine
