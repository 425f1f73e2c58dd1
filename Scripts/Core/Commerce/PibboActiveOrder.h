#pragma once

#include "Engine/Core/JsonRecord.h"
#include "Scripts/Core/Commerce/PibboCommerceEnums.h"
#include "Scripts/Core/Commerce/PibboEscrowStage.h"
#include "Scripts/Core/Commerce/PibboServiceType.h"
#include "Scripts/Network/Dtos/JastipDtos.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ZuviQuest::Core
{
/// A flat path of alternating latitude and longitude, in degrees. Shared and never changed once made, so that who draws
/// it can tell a new path from the one drawn by identity; null where no path is known.
using PibboPath = std::shared_ptr<const std::vector<double>>;

/// A collectible coin along a live ride's route.
struct PibboRideCoin
{
    int Index = 0;
    double Lat = 0;
    double Lon = 0;
    bool Collected = false;
    JSON_FIELDS_EXACT(Index, Lat, Lon, Collected)
};

/// The one commerce order of the app: a ride, a personal-shopper purchase or a parcel, in demonstration or live.
///
/// A plain record with no behaviour, owned by `PibboCommerceEngine`, which saves it whole after every change. It is
/// live exactly when `ServerOrderId` is set. Money is in base units: KUSD units (1/1,000,000), Velts (1/100,000,000
/// KVN) and PIBBO atoms (1/100,000,000). Times whose names end in Unix are Unix seconds, 0 meaning not yet. Positions
/// are degrees. The saved form names the fields as here; `ReleaseSecret`, `PickupOrHandoverPin` and `DropoffPin` are
/// stored only encrypted, and the three cached fields are not stored at all. The server's words (statuses, role,
/// escrow state, merchant answer) are held as codes beside the words they came as, and stored as the words.
struct PibboActiveOrder
{
    /// Shown to the user: "PR-", "PJ-" or "PS-" and digits for a demonstration order; "PR-" or "PJ-" and the first six
    /// characters of the server id for a live one.
    std::string OrderId;
    /// "KV-ESC-" and 6 digits in demonstration; "SERVER" or "SERVER-JASTIP" for a live order.
    std::string EscrowRef;
    PibboServiceType ServiceType = PibboServiceType::Ride;
    PibboEscrowStage Stage = PibboEscrowStage::None;
    PibboVehicleType Vehicle = PibboVehicleType::Motor;
    JastipDimensionClass Dimension = JastipDimensionClass::Small_S;
    JastipDeliveryWindow Window = JastipDeliveryWindow::ExpressNow;
    JastipStoreMode StoreMode = JastipStoreMode::PartnerPibboShop;
    KorvaneSettlementToken Token = KorvaneSettlementToken::KUSD;
    /// Pickup or store label.
    std::string OriginName;
    /// Destination or drop-off label.
    std::string DestinationName;
    /// One line: the items, the parcel's content, or for a ride "Motor Ride to ...".
    std::string ItemSummary;
    /// The buyer's note; for a live personal-shopper order the receipt note.
    std::string OrderNote;
    /// The parcel's content or the cart summary.
    std::string PackageItemName;
    JastipServiceKind JastipKind = JastipServiceKind::SendPackage;
    std::string MerchantName;
    /// "MQ-" and 6 digits.
    std::string MerchantPickupQrCode;
    bool MerchantConfirmed = false;
    /// The pickup code was scanned, or the pickup verified.
    bool MerchantQrScanned = false;
    /// The receipt photo taken on this device.
    std::string ReceiptPhotoPath;
    /// The user is the driver or helper.
    bool IsIncomingDriverJob = false;
    std::string HelperName;
    /// The bond tier's label.
    std::string HelperTierBadge;
    /// The user's wallet address, or a placeholder in demonstration.
    std::string WalletAddress;
    float RoadDistanceKm = 0;
    int EtaMinutes = 0;
    bool IsRealRoadRoute = false;
    std::int64_t ItemCeilingKusdUnits = 0;
    /// What the items actually cost, by the receipt.
    std::int64_t ActualReceiptKusdUnits = 0;
    /// The ceiling less the receipt, refunded to the buyer.
    std::int64_t AutoRefundKusdUnits = 0;
    /// For a ride, the fare.
    std::int64_t DeliveryFeeKusdUnits = 0;
    std::int64_t JastipServiceFeeKusdUnits = 0;
    /// The admin fee.
    std::int64_t EscrowProtocolFeeKusdUnits = 0;
    std::int64_t InsurancePoolKusdUnits = 0;
    std::int64_t TotalLockedKusdUnits = 0;
    std::int64_t TotalLockedKvnVelts = 0;
    std::int64_t TotalLockedPibboAtoms = 0;
    std::int64_t TipKusdUnits = 0;
    std::int64_t EstimatedGasVelts = 0;
    /// The KUSD-per-KVN rate of the conversions.
    double LiveDexKusdPerKvn = 0;
    /// "KUSD", "KVN" or "PIBBO".
    std::string PaymentAsset = "KVN";
    std::string MerchantAddress;
    std::string EscrowOrderHex;
    /// Hash of the receiver PIN that the escrow contract holds.
    std::string ReleasePinHash;
    std::string EscrowContractId;
    /// "ready" for a demonstration order, else the server's ("bonded", "delivered" ...).
    KnownWord<Network::EscrowState> EscrowStatus;
    std::string EscrowLockTx;
    std::string EscrowBondTx;
    std::string EscrowReleaseTx;
    /// The provider's bond on the escrow contract.
    std::int64_t BondVelts = 0;
    std::string EvidenceHash;
    /// Only on the buyer's side of a live order. Protected.
    std::string ReleaseSecret;
    std::int64_t DeliveryWindowMs = 14'400'000;
    std::int64_t ClaimedMerchantUnits = 0;
    std::int64_t EscrowAmountUnits = 0;
    std::int64_t EscrowCourierUnits = 0;
    std::int64_t EscrowCeilingUnits = 0;
    GlobalBondTier BondTier = GlobalBondTier::Tier0_Community;
    std::int64_t HelperBondLockedVelts = 0;
    /// The part of the bond that a dispute verdict slashed.
    std::int64_t HelperBondSlashedVelts = 0;
    DisputeMediationTier DisputeTier = DisputeMediationTier::None;
    std::string DisputeReason;
    /// The current mediation text or verdict.
    std::string DisputeVerdictSummary;
    /// The 4-digit hand-over PIN; "----" on the provider's side of a live order. Protected.
    std::string PickupOrHandoverPin;
    std::string ReceiptProofStamp;
    bool ReceiptVerified = false;
    /// The end of the exchange-rate lock.
    std::int64_t RateLockExpiresUnix = 0;
    std::int64_t CreatedUnix = 0;
    int RatingGiven = 0;
    /// The four coordinates below are set.
    bool HasRideGeometry = false;
    double PickupLat = 0;
    double PickupLon = 0;
    double DestLat = 0;
    double DestLon = 0;
    PibboPath RoutePathLatLon;
    /// Where the demonstration driver starts.
    double DriverStartLat = 0;
    double DriverStartLon = 0;
    std::int64_t AcceptedUnix = 0;
    /// The trip started: the pickup was verified.
    std::int64_t StartedUnix = 0;
    /// "demo", the server's payment mode of a live ride, or "escrow" for a live personal-shopper order.
    std::string PaymentMode = "demo";
    std::string ServerOrderId;
    /// The server's status of a live order, as it came: a ride's exactly, a personal-shopper order's in any case.
    KnownWord<Network::OrderStatus> ServerStatus;
    /// A ride's cancel stage on the server; a personal-shopper order's status word again.
    KnownWord<Network::RideStage> ServerStage;
    /// "driver" or "rider" on a ride; "buyer" or "helper" on a personal-shopper order.
    KnownWord<Network::OrderRole> LiveRole;
    bool HasLiveDriver = false;
    /// The server locked the PIN after 5 wrong tries.
    bool PinLocked = false;
    double LiveDriverLat = 0;
    double LiveDriverLon = 0;
    /// The server's path from the driver to the pickup, an encoded polyline of precision 6.
    std::string PickupPolyline6;
    /// That path decoded; null when shorter than 2 points.
    PibboPath PickupPathLatLon;
    std::int64_t ArrivedUnix = 0;
    /// The driver's time to the pickup, in seconds.
    int PickupEtaS = 0;
    /// Metres driven on the trip.
    int TripM = 0;
    std::vector<PibboRideCoin> RideCoins;
    /// The parcel receiver's PIN, never equal to the pickup PIN. Protected.
    std::string DropoffPin;
    std::string PickupPhotoPath;
    std::string DropoffPhotoPath;
    std::int64_t PickupPhotoUnix = 0;
    std::int64_t DropoffPhotoUnix = 0;
    /// The parcel was picked up, with photo and PIN.
    std::int64_t PickedUpUnix = 0;
    /// Set by nothing; `PibboParcelFlow::DepartedUnix` falls back on the pickup.
    std::int64_t DepartedUnix = 0;
    std::int64_t DropoffArrivedUnix = 0;
    std::int64_t DeliveredUnix = 0;
    int PickupPinFails = 0;
    int DropoffPinFails = 0;
    /// 8 characters of the Crockford alphabet.
    std::string TrackCode;
    std::int64_t TrackCreatedUnix = 0;
    std::vector<Network::JastipOrderItemDto> Items;
    std::string CartSummary;
    std::string DropNote;
    /// "none", "pending", "confirmed", "ready" or "rejected", in any letter case.
    KnownWord<Network::MerchantAck> MerchantAckStatus;
    std::int64_t BondDeadlineUnix = 0;
    /// The state of a helper's change proposal, in any letter case.
    KnownWord<Network::BuyerApproval> BuyerApprovalState;
    std::string BuyerApprovalSummary;
    std::int64_t BuyerApprovalProposedUnits = 0;
    bool MutualCancelBuyer = false;
    bool MutualCancelHelper = false;
    std::int64_t AutoReleaseUnix = 0;
    std::string ReceiptEvidenceId;
    std::string DropoffEvidenceId;
    /// How far from the drop point the drop-off photo was taken, in metres.
    double DropoffDistanceM = 0;
    /// The helper advances cash at a shop that is not a partner.
    bool RequiresCashAdvance = false;
    std::string DisputeCategory;
    std::string DisputeEvidenceId;
    /// The order chat. Not stored.
    std::vector<Network::JastipMessageDto> CachedMessages;
    /// The downloaded receipt photo. Not stored.
    std::string CachedReceiptBytes;
    /// Whose evidence `CachedReceiptBytes` is. Not stored.
    std::string CachedReceiptEvidenceId;
    /// Oldest first, at most 16 lines, each "HH:mm:ss [ACTOR] text".
    std::vector<std::string> AuditTrail;

    /// The stored fields, in order; the three cached ones are left out.
    JSON_FIELDS_EXACT(OrderId, EscrowRef, ServiceType, Stage, Vehicle, Dimension, Window, StoreMode, Token, OriginName,
                      DestinationName, ItemSummary, OrderNote, PackageItemName, JastipKind, MerchantName,
                      MerchantPickupQrCode, MerchantConfirmed, MerchantQrScanned, ReceiptPhotoPath, IsIncomingDriverJob,
                      HelperName, HelperTierBadge, WalletAddress, RoadDistanceKm, EtaMinutes, IsRealRoadRoute,
                      ItemCeilingKusdUnits, ActualReceiptKusdUnits, AutoRefundKusdUnits, DeliveryFeeKusdUnits,
                      JastipServiceFeeKusdUnits, EscrowProtocolFeeKusdUnits, InsurancePoolKusdUnits,
                      TotalLockedKusdUnits, TotalLockedKvnVelts, TotalLockedPibboAtoms, TipKusdUnits, EstimatedGasVelts,
                      LiveDexKusdPerKvn, PaymentAsset, MerchantAddress, EscrowOrderHex, ReleasePinHash,
                      EscrowContractId, EscrowStatus, EscrowLockTx, EscrowBondTx, EscrowReleaseTx, BondVelts,
                      EvidenceHash, ReleaseSecret, DeliveryWindowMs, ClaimedMerchantUnits, EscrowAmountUnits,
                      EscrowCourierUnits, EscrowCeilingUnits, BondTier, HelperBondLockedVelts, HelperBondSlashedVelts,
                      DisputeTier, DisputeReason, DisputeVerdictSummary, PickupOrHandoverPin, ReceiptProofStamp,
                      ReceiptVerified, RateLockExpiresUnix, CreatedUnix, RatingGiven, HasRideGeometry, PickupLat,
                      PickupLon, DestLat, DestLon, RoutePathLatLon, DriverStartLat, DriverStartLon, AcceptedUnix,
                      StartedUnix, PaymentMode, ServerOrderId, ServerStatus, ServerStage, LiveRole, HasLiveDriver,
                      PinLocked, LiveDriverLat, LiveDriverLon, PickupPolyline6, PickupPathLatLon, ArrivedUnix,
                      PickupEtaS, TripM, RideCoins, DropoffPin, PickupPhotoPath, DropoffPhotoPath, PickupPhotoUnix,
                      DropoffPhotoUnix, PickedUpUnix, DepartedUnix, DropoffArrivedUnix, DeliveredUnix, PickupPinFails,
                      DropoffPinFails, TrackCode, TrackCreatedUnix, Items, CartSummary, DropNote, MerchantAckStatus,
                      BondDeadlineUnix, BuyerApprovalState, BuyerApprovalSummary, BuyerApprovalProposedUnits,
                      MutualCancelBuyer, MutualCancelHelper, AutoReleaseUnix, ReceiptEvidenceId, DropoffEvidenceId,
                      DropoffDistanceM, RequiresCashAdvance, DisputeCategory, DisputeEvidenceId, AuditTrail)
};
} // namespace ZuviQuest::Core
