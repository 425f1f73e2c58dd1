#pragma once

#include <cstdint>
#include <string>

namespace ZuviQuest::Device
{
enum class QrRouteKind : std::int32_t
{
    Unknown = 0,        ///< Not a payload of ours.
    Pay = 1,            ///< Pay a chain address, perhaps an amount.
    Friend = 2,         ///< An explorer's chain address, perhaps a name.
    RidePickup = 3,     ///< A ride order's pickup hand-shake.
    JastipHandover = 4, ///< A personal-shopper or parcel order's hand-over.
};

/// What a scanned QR payload asks for. Made only by `PibboQrService::ParsePayload`; a field not filled is empty.
struct QrPayloadRoute
{
    QrRouteKind Kind = QrRouteKind::Unknown;
    std::string RawText;        ///< The scanned text, trimmed.
    std::string Address;        ///< Trimmed and lower case, for Pay and Friend.
    std::string DisplayName;    ///< Merchant or explorer, as found.
    std::string Amount;         ///< As found; never parsed here.
    std::string Token = "KUSD"; ///< "KUSD" or "KVN".
    std::string Memo;
    std::string OrderId;
    std::string Pin;
};
} // namespace ZuviQuest::Device
