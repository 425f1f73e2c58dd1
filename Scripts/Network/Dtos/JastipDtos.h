#pragma once

#include "Engine/Core/DateTime.h"
#include "Engine/Core/JsonRecord.h"
#include "Scripts/Game.h"
#include "Scripts/Network/Dtos/RideDtos.h"

/// Wire records of the personal-shopper service.
namespace ZuviQuest::Network
{
/// The merchant's answer to a partner-store order, in any letter case. A word the app does not know, and none, is
/// `Other`.
enum class MerchantAck
{
    Other,
    None,
    Pending,
    Confirmed,
    Ready,
    Rejected
};

constexpr std::array<EnumWord<MerchantAck>, 6> JsonWords(MerchantAck)
{
    using enum MerchantAck;
    return {{{Other, ""},
             {None, "none"},
             {Pending, "pending"},
             {Confirmed, "confirmed"},
             {Ready, "ready"},
             {Rejected, "rejected"}}};
}

/// Where a helper's change proposal stands with the buyer. A word the app does not know, and none, is `Other`.
enum class BuyerApproval
{
    Other,
    Pending
};

constexpr std::array<EnumWord<BuyerApproval>, 2> JsonWords(BuyerApproval)
{
    using enum BuyerApproval;
    return {{{Other, ""}, {Pending, "pending"}}};
}

/// One item line of a server order. The active order keeps these too, saved under the members' own names.
struct JastipOrderItemDto
{
    std::string ItemId;
    std::string Name;
    int Qty = 0;
    std::int64_t PriceKusdUnits = 0;
    std::string Note;
    JSON_FIELDS(ItemId, Name, Qty, PriceKusdUnits, Note)
};

/// One order chat message.
struct JastipMessageDto
{
    std::string Id;
    std::string SenderId;
    std::string SenderRole;
    std::string Body;
    std::string EvidenceId;
    std::optional<DateTime> CreatedAt;
    JSON_FIELDS(Id, SenderId, SenderRole, Body, EvidenceId, CreatedAt)
};

/// A catalogue item, in a partner's menu or in the flat list.
struct JastipCatalogItemDto
{
    std::string Id;
    std::string PartnerId;
    std::string StoreName;
    std::string Name;
    /// The name in Indonesian.
    std::string NameId;
    std::string ItemName;
    std::string Description;
    std::int64_t PriceKusdUnits = 0;
    /// A second price in KUSD units, used where `PriceKusdUnits` is not positive.
    std::int64_t Units = 0;
    bool InStock = true;
    int SortOrder = 0;
    /// A package size code or word ("S", "medium" ...).
    std::string Size;
    std::string DefaultSize;
    std::string MerchantAddress;
    double Lat = 0;
    double Lon = 0;
    JSON_FIELDS(Id, PartnerId, StoreName, Name, NameId, ItemName, Description, PriceKusdUnits, Units, InStock,
                SortOrder, Size, DefaultSize, MerchantAddress, Lat, Lon)
};

/// A partner store of the catalogue. `Name` and `Category` may be absent, which is not the same as empty.
struct JastipPartnerDto
{
    std::string Id;
    std::optional<std::string> Name;
    std::optional<std::string> Category;
    double Lat = 0;
    double Lon = 0;
    std::string Address;
    std::string AddressLabel;
    std::string MerchantAddress;
    /// Preferred over `MerchantAddress`.
    std::string MerchantKvAddress;
    std::string WalletAddress;
    bool IsOpen = true;
    std::string OpenHours;
    bool WalletVerified = false;
    /// The store's menu, sorted by `SortOrder` once loaded.
    std::vector<JastipCatalogItemDto> Items;
    JSON_FIELDS(Id, Name, Category, Lat, Lon, Address, AddressLabel, MerchantAddress, MerchantKvAddress, WalletAddress,
                IsOpen, OpenHours, WalletVerified, Items)
};

/// One cart line of a new order.
struct JastipCartLineInput
{
    std::string ItemId;
    int Qty = 0;
    std::string Note;
    JSON_FIELDS(ItemId, Qty, Note)
};

/// One stored photo of an order.
struct JastipEvidenceDto
{
    std::string Id;
    /// "receipt", "dropoff" or "dispute".
    std::string Kind;
    /// Hex digest of the stored bytes.
    std::string Sha256;
    std::int64_t ByteLength = 0;
    std::optional<double> GpsLat;
    std::optional<double> GpsLon;
    std::optional<double> GpsAccuracyM;
    std::string Note;
    std::optional<DateTime> CreatedAt;
    JSON_FIELDS(Id, Kind, Sha256, ByteLength, GpsLat, GpsLon, GpsAccuracyM, Note, CreatedAt)
};

/// A change the helper proposed, waiting for the buyer.
struct JastipBuyerApprovalPayloadDto
{
    std::string Reason;
    std::string ProposedSummary;
    /// The new item price, in KUSD units.
    std::optional<std::int64_t> ProposedActualKusdUnits;
    std::string EvidenceId;
    std::optional<bool> Approved;
    std::string DecisionNote;
    std::string ProposedBy;
    /// Kept as the server wrote it.
    std::string ProposedAt;
    JSON_FIELDS(Reason, ProposedSummary, ProposedActualKusdUnits, EvidenceId, Approved, DecisionNote, ProposedBy,
                ProposedAt)
};

struct JastipStorePointDto
{
    std::string Name;
    double Lat = 0;
    double Lon = 0;
    JSON_FIELDS(Name, Lat, Lon)
};

struct JastipDropPointDto
{
    std::string Label;
    double Lat = 0;
    double Lon = 0;
    JSON_FIELDS(Label, Lat, Lon)
};

/// A server order as the buyer or the helper sees it. Money in KUSD units (1,000,000 a KUSD) and Velts (100,000,000
/// a KVN); the optional numbers are absent when the server has none.
struct JastipOrderDto
{
    std::string Id;
    /// The caller's side: "buyer", "helper" or "driver", in any letter case.
    KnownWord<OrderRole> Role;
    /// The order's state, in any letter case.
    KnownWord<OrderStatus> Status;
    /// Empty for an order at any mall or a parcel.
    std::string PartnerId;
    std::optional<JastipStorePointDto> Store;
    std::optional<JastipDropPointDto> Drop;
    std::string StoreName;
    double StoreLat = 0;
    double StoreLon = 0;
    std::string DropLabel;
    double DropLat = 0;
    double DropLon = 0;
    std::string ItemsSummary;
    KnownWord<VehicleKind> Vehicle;
    std::optional<int> DistanceM;
    std::optional<std::int64_t> ItemCeilingKusdUnits;
    std::optional<std::int64_t> ActualItemKusdUnits;
    std::optional<std::int64_t> CeilingRefundKusdUnits;
    std::optional<std::int64_t> DeliveryFeeKusdUnits;
    std::optional<std::int64_t> TipKusdUnits;
    std::optional<std::int64_t> AdminFeeKusdUnits;
    std::optional<std::int64_t> ServiceFeeKusdUnits;
    std::optional<std::int64_t> InsuranceUnits;
    std::optional<std::int64_t> TotalKusdUnits;
    std::optional<std::int64_t> TotalLockedKusdUnits;
    std::optional<std::int64_t> TotalKvnVelts;
    std::optional<double> KusdPerKvn;
    std::optional<std::int64_t> BondRequiredKvnVelts;
    /// "KVN", "KUSD" or "PIBBO".
    std::string PaymentAsset;
    std::string ReceiptNote;
    std::string EvidenceHash;
    /// The receiver PIN; kept on the buyer's side only.
    std::string Pin;
    bool PinLocked = false;
    std::string BuyerId;
    /// Empty until a helper accepts.
    std::string HelperId;
    std::string MerchantKvAddress;
    std::string MerchantAddress;
    std::string EscrowOrderHex;
    std::string ReleasePinHash;
    std::string EscrowContractId;
    KnownWord<EscrowState> EscrowStatus;
    std::string EscrowLockTx;
    std::string EscrowBondTx;
    std::string EscrowReleaseTx;
    std::optional<std::int64_t> BondVelts;
    /// Kept on the buyer's side only.
    std::string ReleaseSecret;
    std::optional<std::int64_t> DeliveryWindowMs;
    std::optional<std::int64_t> ClaimedMerchantUnits;
    /// Preferred over the flat escrow copies above.
    std::optional<OrderEscrowDto> Escrow;
    std::string CancelReason;
    std::string DisputeReason;
    std::optional<std::vector<JastipOrderItemDto>> Items;
    std::string DropNote;
    KnownWord<MerchantAck> MerchantAckStatus;
    std::optional<DateTime> BondDeadlineAt;
    KnownWord<BuyerApproval> BuyerApprovalState;
    std::optional<JastipBuyerApprovalPayloadDto> BuyerApprovalPayload;
    bool MutualCancelBuyer = false;
    bool MutualCancelHelper = false;
    std::string DisputeCategory;
    std::string DisputeEvidenceId;
    std::string ReceiptEvidenceId;
    std::string DropoffEvidenceId;
    std::optional<double> DropoffDistanceM;
    std::optional<DateTime> AutoReleaseAt;
    /// The helper advances cash for the goods.
    bool RequiresCashAdvance = false;
    std::optional<DateTime> CreatedAt;
    std::optional<DateTime> AcceptedAt;
    std::optional<DateTime> DeliveredAt;
    std::optional<DateTime> CompletedAt;
    JSON_FIELDS(Id, Role, Status, PartnerId, Store, Drop, StoreName, StoreLat, StoreLon, DropLabel, DropLat, DropLon,
                ItemsSummary, Vehicle, DistanceM, ItemCeilingKusdUnits, ActualItemKusdUnits, CeilingRefundKusdUnits,
                DeliveryFeeKusdUnits, TipKusdUnits, AdminFeeKusdUnits, ServiceFeeKusdUnits, InsuranceUnits,
                TotalKusdUnits, TotalLockedKusdUnits, TotalKvnVelts, KusdPerKvn, BondRequiredKvnVelts, PaymentAsset,
                ReceiptNote, EvidenceHash, Pin, PinLocked, BuyerId, HelperId, MerchantKvAddress, MerchantAddress,
                EscrowOrderHex, ReleasePinHash, EscrowContractId, EscrowStatus, EscrowLockTx, EscrowBondTx,
                EscrowReleaseTx, BondVelts, ReleaseSecret, DeliveryWindowMs, ClaimedMerchantUnits, Escrow, CancelReason,
                DisputeReason, Items, DropNote, MerchantAckStatus, BondDeadlineAt, BuyerApprovalState,
                BuyerApprovalPayload, MutualCancelBuyer, MutualCancelHelper, DisputeCategory, DisputeEvidenceId,
                ReceiptEvidenceId, DropoffEvidenceId, DropoffDistanceM, AutoReleaseAt, RequiresCashAdvance, CreatedAt,
                AcceptedAt, DeliveredAt, CompletedAt)
};

/// GET /jastip/catalog. Either list may be absent, which differs from empty.
struct JastipCatalogResponse
{
    std::optional<std::vector<JastipPartnerDto>> Partners;
    std::optional<std::vector<JastipCatalogItemDto>> Items;
    JSON_FIELDS(Partners, Items)
};

/// The answer of order creation and of every order action.
struct JastipOrderResponse
{
    bool Created = false;
    std::optional<JastipOrderDto> Order;
    JSON_FIELDS(Created, Order)
};

/// GET /jastip/active: the user's order under one of several names.
struct JastipActiveResponse
{
    std::optional<JastipOrderDto> BuyerOrder;
    std::optional<JastipOrderDto> HelperOrder;
    std::optional<JastipOrderDto> RecentOrder;
    std::optional<JastipOrderDto> Order;
    std::optional<std::vector<std::optional<JastipOrderDto>>> Orders;
    JSON_FIELDS(BuyerOrder, HelperOrder, RecentOrder, Order, Orders)
};

/// GET /jastip/open-offers: the jobs a helper may take, under either name.
struct JastipOpenOffersResponse
{
    std::optional<std::vector<JastipOrderDto>> Offers;
    std::optional<std::vector<JastipOrderDto>> Orders;
    JSON_FIELDS(Offers, Orders)
};

struct JastipEvidenceResponse
{
    std::optional<JastipEvidenceDto> Evidence;
    JSON_FIELDS(Evidence)
};

struct JastipMessagesResponse
{
    std::optional<std::vector<JastipMessageDto>> Messages;
    JSON_FIELDS(Messages)
};

struct JastipSendMessageResponse
{
    std::optional<JastipMessageDto> Message;
    JSON_FIELDS(Message)
};

/// GET /jastip/config.
struct JastipConfigResponse
{
    bool Success = false;
    std::optional<EscrowConfigDto> Escrow;
    std::int64_t BondRequiredKvnVelts = 0;
    std::int64_t BondVelts = 0;
    std::int64_t MinTipKusdUnits = 0;
    int MaxDistanceM = 0;
    JSON_FIELDS(Success, Escrow, BondRequiredKvnVelts, BondVelts, MinTipKusdUnits, MaxDistanceM)
};
} // namespace ZuviQuest::Network
