#pragma once

#include "Scripts/Core/Commerce/PibboActiveOrder.h"
#include "Scripts/Core/Commerce/PibboOrderUpdate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZuviQuest::Core
{
/// The rules of parcels: the five-step timeline (which rides share on the hub home), tracking codes and hand-over
/// PINs. A parcel is a personal-shopper order of kind `SendPackage`.
class PibboParcelFlow
{
public:
    static constexpr int StepOrdered = 0;
    static constexpr int StepCourierComing = 1;
    static constexpr int StepPickedUp = 2;
    static constexpr int StepOnTheWay = 3;
    static constexpr int StepDelivered = 4;
    static constexpr int StepCount = 5;
    /// A parcel counts as on its way this long after the pickup.
    static constexpr std::int64_t DemoDepartAfterSeconds = 15;
    /// A tracking code stops working this long after delivery, and the hub home lets the order go.
    static constexpr std::int64_t TrackAfterDeliverySeconds = 7'200;
    /// A tracking code, and an order on the hub home, last at most this long.
    static constexpr std::int64_t TrackHardLimitSeconds = 172'800;
    static constexpr int TrackCodeLength = 8;
    static constexpr int MaxPinFails = 5;
    /// Crockford's base 32: digits and capitals without I, L, O and U.
    static constexpr std::string_view Crockford = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

    static bool IsParcel(const PibboActiveOrder* order);
    /// `StepOrdered` to `StepDelivered`.
    static int StepOf(const PibboActiveOrder* order, std::int64_t now);
    /// When the order left the pickup: the field when set, else 15 s after the pickup or the trip's start; 0 if none.
    static std::int64_t DepartedUnix(const PibboActiveOrder& order);
    static bool ShowOnHome(const PibboActiveOrder* order, std::int64_t now);
    static std::string StepLabel(int step, bool isRide);
    /// Newest first.
    static std::vector<PibboOrderUpdate> Updates(const PibboActiveOrder* order, std::int64_t now);

    /// From the system's secure random source.
    static std::string NewTrackCode();
    /// "ABCD-EFGH" for an 8-character code; any other text unchanged.
    static std::string FormatTrackCode(std::string_view code);
    /// Case, spaces and hyphens do not matter, and I, L and O read as 1, 1 and 0. None unless 8 characters of the
    /// alphabet remain.
    static std::optional<std::string> NormalizeTrackCode(std::string_view input);
    static bool TrackCodeAlive(const PibboActiveOrder* order, std::int64_t now);
    /// The active order when it is a parcel whose live code the input names.
    static bool TryDemoLookup(std::string_view input, const std::shared_ptr<const PibboActiveOrder>& active,
                              std::int64_t now, std::shared_ptr<const PibboActiveOrder>& match);
    /// Compares every character, wherever they differ.
    static bool FixedTimeEquals(std::string_view a, std::string_view b);
    /// Four digits from 1000 up, from the secure random source, never equal to `other`.
    static std::string NewPin(std::string_view other);
    /// "PS-", "PJ-" or "PR-" and the last six characters of the order's id.
    static std::string DisplayCode(const PibboActiveOrder* order);
};
} // namespace ZuviQuest::Core
