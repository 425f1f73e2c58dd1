/*
 * Finds a device's controls by exact name, and the first match in `Controls` wins.
 */
#include "Platform/PoseDevices.h"

namespace Platform
{
// The pointer leads into `Controls`, so it holds only while that vector is unchanged.
const PoseControl* PoseDevice::FindControl(std::string_view name, std::string_view layout) const
{
    for (const auto& control : Controls)
        if (control.Name == name && control.Layout == layout)
            return &control;
    return nullptr;
}

std::string PoseDevice::ControlPath(std::string_view controlName) const
{
    for (const auto& control : Controls)
        if (control.Name == controlName)
            return "/" + Name + "/" + control.Name;
    return {};
}
} // namespace Platform
