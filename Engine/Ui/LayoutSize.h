#pragma once

namespace Engine
{
/// What a rectangle asks of a layout group along one axis. A group first gives every child its minimum, then as much
/// of the preferred size as fits, and shares out the rest in proportion to the flexible weights.
struct LayoutSize
{
    float Min = 0;
    float Preferred = 0;
    float Flexible = 0;

    bool operator==(const LayoutSize&) const = default;
};
} // namespace Engine
