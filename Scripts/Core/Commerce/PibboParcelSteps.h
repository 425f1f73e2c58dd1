#pragma once

#include "Scripts/Core/Commerce/PibboCommerceEnginePart.h"

#include <optional>
#include <string>
#include <string_view>

namespace ZuviQuest::Core
{
/// The parcel steps of the engine's active order, a demonstration parcel: the two photos, the sender's PIN, counting
/// wrong PINs and the tracking code that the sender shares with the receiver. The rules they follow are
/// `PibboParcelFlow`'s. Only the engine derives from it, and its operations are the engine's under the engine's name.
class PibboParcelSteps : public PibboCommerceEnginePart<PibboParcelSteps>
{
public:
    /// Stores the pickup photo (at `DriverBondedAccepted`) or the drop-off photo (at `PinHandshakeReady`).
    bool RecordParcelProof(bool pickup, std::string_view photoPath, std::string& message);
    /// Checks the sender's PIN after the pickup photo.
    bool ConfirmParcelPickup(std::string_view enteredPin, std::string& message);
    /// Counts a wrong PIN; true when that locked the order for review.
    bool RegisterParcelPinFail(bool pickup, std::string& message);
    std::string ParcelPinTriesLeftText(bool pickup) const;
    /// The parcel's tracking code, made when missing or asked to renew; none when the order is not a parcel.
    std::optional<std::string> EnsureParcelTrackCode(bool renew);
};
} // namespace ZuviQuest::Core
