#pragma once

namespace ZuviQuest::Location
{
/// The bridge to the device's compass, which it holds from `Start` to `Stop`.
class AndroidHeadingProvider
{
public:
    /// A failure is logged and leaves no compass held.
    static void Start();
    static void Stop();
    /// Degrees clockwise from north; negative when there is no heading.
    static float ReadHeading();
    static void SetLocation(double latitude, double longitude);
};
} // namespace ZuviQuest::Location
