#pragma once

#include "Engine/Core/DateTime.h"
#include "Engine/Core/JsonRecord.h"
#include "Scripts/Game.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// Wire records of the ride service. Amounts are KUSD units (1/1,000,000) and Velts (1/100,000,000 KVN), distances
/// metres, durations seconds, positions degrees. A key missing from a reply leaves its field at the default.
namespace ZuviQuest::Network
{
/// Where a ride or a personal-shopper order stands on the server; the two services share their common words. A word
/// the app does not know, and none, is `Other`.
enum class OrderStatus
{
    Other,
    // Both services
    Searching,
    Accepted,
    Arrived,
    Completed,
    Disputed,
    Cancelled,
    // Rides
    InTrip,
    CancelledNoDriver,
    // Personal-shopper orders
    Open,
    Pending,
    EscrowPending,
    Bonded,
    Shopping,
    Bought,
    ReceiptSubmitted,
    PickedUp,
    InTransit,
    Delivering,
    Delivered,
    PinReady,
    Released
};

constexpr std::array<EnumWord<OrderStatus>, 22> JsonWords(OrderStatus)
{
    using enum OrderStatus;
    return {{{Other, ""},
             {Searching, "searching"},
             {Accepted, "accepted"},
             {Arrived, "arrived"},
             {Completed, "completed"},
             {Disputed, "disputed"},
             {Cancelled, "cancelled"},
             {InTrip, "in_trip"},
             {CancelledNoDriver, "cancelled_no_driver"},
             {Open, "open"},
             {Pending, "pending"},
             {EscrowPending, "escrow_pending"},
             {Bonded, "bonded"},
             {Shopping, "shopping"},
             {Bought, "bought"},
             {ReceiptSubmitted, "receipt_submitted"},
             {PickedUp, "picked_up"},
             {InTransit, "in_transit"},
             {Delivering, "delivering"},
             {Delivered, "delivered"},
             {PinReady, "pin_ready"},
             {Released, "released"}}};
}

/// The asking user's side of an order: a ride's rider or driver, a personal-shopper order's buyer or helper (or
/// driver). A word the app does not know, and none, is `Other`.
enum class OrderRole
{
    Other,
    Rider,
    Driver,
    Buyer,
    Helper
};

constexpr std::array<EnumWord<OrderRole>, 5> JsonWords(OrderRole)
{
    using enum OrderRole;
    return {{{Other, ""}, {Rider, "rider"}, {Driver, "driver"}, {Buyer, "buyer"}, {Helper, "helper"}}};
}

/// The vehicle of a ride or a delivery. A word the app does not know, and none, is `Other`.
enum class VehicleKind
{
    Other,
    Motor,
    Car
};

constexpr std::array<EnumWord<VehicleKind>, 3> JsonWords(VehicleKind)
{
    using enum VehicleKind;
    return {{{Other, ""}, {Motor, "motor"}, {Car, "car"}}};
}

/// A ride's cancel stage on the server. A word the app does not know, and none, is `Other`.
enum class RideStage
{
    Other,
    Searching,
    AcceptedGrace,
    DriverEnRoute,
    DriverArrived,
    InTrip
};

constexpr std::array<EnumWord<RideStage>, 6> JsonWords(RideStage)
{
    using enum RideStage;
    return {{{Other, ""},
             {Searching, "searching"},
             {AcceptedGrace, "accepted_grace"},
             {DriverEnRoute, "driver_en_route"},
             {DriverArrived, "driver_arrived"},
             {InTrip, "in_trip"}}};
}

/// Where an order's escrow stands on the server ("ready" on a demonstration order). A word the app does not know, and
/// none, is `Other`.
enum class EscrowState
{
    Other,
    Ready,
    Funded,
    Locked,
    Bonded,
    Delivered,
    Released,
    Settled,
    Refunded,
    Disputed
};

constexpr std::array<EnumWord<EscrowState>, 10> JsonWords(EscrowState)
{
    using enum EscrowState;
    return {{{Other, ""},
             {Ready, "ready"},
             {Funded, "funded"},
             {Locked, "locked"},
             {Bonded, "bonded"},
             {Delivered, "delivered"},
             {Released, "released"},
             {Settled, "settled"},
             {Refunded, "refunded"},
             {Disputed, "disputed"}}};
}

/// The escrow steps of either service's order that the contract knows, by the names that the contract, the escrow page
/// and the wallet's return use. A name the app does not know, and none, is `Other`.
enum class EscrowAction
{
    Other,
    CreateAndFundOrder,
    AcceptAndBond,
    MarkDelivered,
    ConfirmRelease,
    ClaimAutoRelease,
    ClaimDeliveryTimeout,
    OpenDispute,
    CancelUnaccepted,
    MutualCancel
};

constexpr std::array<EnumWord<EscrowAction>, 10> JsonWords(EscrowAction)
{
    using enum EscrowAction;
    return {{{Other, ""},
             {CreateAndFundOrder, "create_and_fund_order"},
             {AcceptAndBond, "accept_and_bond"},
             {MarkDelivered, "mark_delivered"},
             {ConfirmRelease, "confirm_release"},
             {ClaimAutoRelease, "claim_auto_release"},
             {ClaimDeliveryTimeout, "claim_delivery_timeout"},
             {OpenDispute, "open_dispute"},
             {CancelUnaccepted, "cancel_unaccepted"},
             {MutualCancel, "mutual_cancel"}}};
}

/// A point of a ride.
struct RidePointDto
{
    double Lat = 0;
    double Lon = 0;
    /// The place name shown to the user.
    std::string Label;
    JSON_FIELDS(Lat, Lon, Label)
};

/// A fare, all in KUSD units.
struct RideFareDto
{
    std::int64_t BaseUnits = 0;
    std::int64_t PerKmUnits = 0;
    /// The distance part, which becomes the order's delivery fee.
    std::int64_t DeliveryUnits = 0;
    std::int64_t AdminFeeUnits = 0;
    std::int64_t InsuranceUnits = 0;
    /// What is locked in escrow.
    std::int64_t TotalKusdUnits = 0;
    JSON_FIELDS(BaseUnits, PerKmUnits, DeliveryUnits, AdminFeeUnits, InsuranceUnits, TotalKusdUnits)
};

/// A priced ride offer of the server, which booking names by its id.
struct RideQuoteDto
{
    std::string Id;
    /// "car" or "motor".
    std::string Vehicle;
    int DistanceM = 0;
    int DurationS = 0;
    /// The road path, an encoded polyline of precision 6.
    std::string Polyline6;
    std::optional<RideFareDto> Fare;
    std::int64_t TotalKvnVelts = 0;
    /// The rate behind `TotalKvnVelts`.
    double KusdPerKvn = 0;
    std::string RatePoolId;
    std::optional<DateTime> ExpiresAt;
    JSON_FIELDS(Id, Vehicle, DistanceM, DurationS, Polyline6, Fare, TotalKvnVelts, KusdPerKvn, RatePoolId, ExpiresAt)
};

/// The driver's last reported position.
struct RideDriverPositionDto
{
    double Lat = 0;
    double Lon = 0;
    std::optional<DateTime> UpdatedAt;
    JSON_FIELDS(Lat, Lon, UpdatedAt)
};

/// The escrow record of a ride or personal-shopper order. Amounts are units of the payment asset, the bond Velts.
struct OrderEscrowDto
{
    std::string ContractId;
    /// The order's id inside the contract, in hex.
    std::string OrderHex;
    /// The chain asset of the payment.
    std::string AssetId;
    std::int64_t AmountUnits = 0;
    /// The driver's or helper's share.
    std::int64_t CourierUnits = 0;
    std::int64_t MerchantCeilingUnits = 0;
    std::int64_t BondVelts = 0;
    /// The server's word, for example "delivered".
    KnownWord<EscrowState> Status;
    std::string LockTx;
    std::string BondTx;
    std::string ReleaseTx;
    /// The hand-over PIN's hash as the contract knows it.
    std::string ReleasePinHash;
    /// Lets the paying side release the escrow; only that side is sent it.
    std::string ReleaseSecret;
    std::int64_t DeliveryWindowMs = 0;
    /// What the merchant claimed at delivery.
    std::int64_t ClaimedMerchantUnits = 0;
    JSON_FIELDS(ContractId, OrderHex, AssetId, AmountUnits, CourierUnits, MerchantCeilingUnits, BondVelts, Status,
                LockTx, BondTx, ReleaseTx, ReleasePinHash, ReleaseSecret, DeliveryWindowMs, ClaimedMerchantUnits)
};

/// A collectible coin on the ride's route.
struct RideCoinDto
{
    /// The coin's index along the route.
    int I = 0;
    double Lat = 0;
    double Lon = 0;
    bool Collected = false;
    JSON_FIELDS(I, Lat, Lon, Collected)
};

/// A ride order as the server shows it to the asking user.
struct RideOrderDto
{
    std::string Id;
    /// The asking user's side: "rider" or "driver".
    KnownWord<OrderRole> Role;
    /// "searching", "accepted", "arrived", "in_trip", "completed", "disputed", "cancelled" or "cancelled_no_driver".
    KnownWord<OrderStatus> Status;
    /// The cancel stage; `Other` is finished.
    KnownWord<RideStage> Stage;
    KnownWord<VehicleKind> Vehicle;
    std::optional<RidePointDto> Pickup;
    std::optional<RidePointDto> Dest;
    int DistanceM = 0;
    int DurationS = 0;
    /// The trip's path, polyline precision 6.
    std::string Polyline6;
    /// The driver's way to the pickup, polyline precision 6. Absent differs from empty.
    std::optional<std::string> PickupPolyline6;
    std::optional<RideFareDto> Fare;
    std::int64_t TotalKvnVelts = 0;
    double KusdPerKvn = 0;
    /// The pickup PIN that the rider shows the driver.
    std::string Pin;
    /// Locked after too many wrong tries.
    bool PinLocked = false;
    /// Absent before a driver is known.
    std::optional<RideDriverPositionDto> Driver;
    bool HasDriver = false;
    std::optional<DateTime> AcceptedAt;
    std::optional<int> PickupEtaS;
    std::optional<DateTime> ArrivedAt;
    std::optional<DateTime> StartedAt;
    /// Metres driven in the trip.
    int TripM = 0;
    std::optional<DateTime> CompletedAt;
    bool NeedsReview = false;
    std::optional<DateTime> CancelledAt;
    /// Who cancelled or stopped the trip.
    KnownWord<OrderRole> CancelBy;
    std::int64_t FeeDueKusdUnits = 0;
    std::int64_t FeeDueKvnVelts = 0;
    std::string FeeTo;
    /// "escrow" and the like; empty means "demo".
    std::string PaymentMode;
    std::string PaymentAsset;
    // Flat copies of the escrow record, which wins where it has a value.
    std::string EscrowOrderHex;
    std::string ReleasePinHash;
    std::string EscrowContractId;
    KnownWord<EscrowState> EscrowStatus;
    std::string EscrowLockTx;
    std::string EscrowBondTx;
    std::string EscrowReleaseTx;
    std::int64_t BondVelts = 0;
    std::string ReleaseSecret;
    std::int64_t DeliveryWindowMs = 0;
    std::int64_t ClaimedMerchantUnits = 0;
    std::optional<OrderEscrowDto> Escrow;
    std::optional<std::vector<RideCoinDto>> Coins;
    JSON_FIELDS(Id, Role, Status, Stage, Vehicle, Pickup, Dest, DistanceM, DurationS, Polyline6, PickupPolyline6, Fare,
                TotalKvnVelts, KusdPerKvn, Pin, PinLocked, Driver, HasDriver, AcceptedAt, PickupEtaS, ArrivedAt,
                StartedAt, TripM, CompletedAt, NeedsReview, CancelledAt, CancelBy, FeeDueKusdUnits, FeeDueKvnVelts,
                FeeTo, PaymentMode, PaymentAsset, EscrowOrderHex, ReleasePinHash, EscrowContractId, EscrowStatus,
                EscrowLockTx, EscrowBondTx, EscrowReleaseTx, BondVelts, ReleaseSecret, DeliveryWindowMs,
                ClaimedMerchantUnits, Escrow, Coins)
};

/// A badge of the ride game.
struct RideBadgeDto
{
    std::string Code;
    std::string NameEn;
    std::string NameId;
    int Goal = 0;
    int Progress = 0;
    bool Earned = false;
    JSON_FIELDS(Code, NameEn, NameId, Goal, Progress, Earned)
};

/// The reward of the user's last trip.
struct RideLastTripDto
{
    std::string OrderId;
    KnownWord<OrderRole> Role;
    int Coins = 0;
    int Xp = 0;
    /// Points earned, as text.
    std::string Zuvi;
    bool OnTime = false;
    JSON_FIELDS(OrderId, Role, Coins, Xp, Zuvi, OnTime)
};

/// The user's ride game statistics.
struct RidePlayResponse
{
    int StreakDays = 0;
    int RidesAsRider = 0;
    int RidesAsDriver = 0;
    int OnTimePickups = 0;
    int CoinsTotal = 0;
    int XpToday = 0;
    int XpDailyCap = 0;
    int CoinXp = 0;
    std::vector<RideBadgeDto> Badges;
    std::optional<RideLastTripDto> LastTrip;
    JSON_FIELDS(StreakDays, RidesAsRider, RidesAsDriver, OnTimePickups, CoinsTotal, XpToday, XpDailyCap, CoinXp, Badges,
                LastTrip)
};

/// A ride job offered to the user as driver.
struct RideOfferDto
{
    std::string Id;
    std::string OrderId;
    KnownWord<VehicleKind> Vehicle;
    std::optional<RidePointDto> Pickup;
    std::optional<RidePointDto> Dest;
    int DistanceM = 0;
    /// The road from the driver to the pickup.
    std::optional<int> PickupRoadM;
    std::optional<int> PickupEtaS;
    std::int64_t TotalKusdUnits = 0;
    std::int64_t TotalKvnVelts = 0;
    std::optional<DateTime> ExpiresAt;
    JSON_FIELDS(Id, OrderId, Vehicle, Pickup, Dest, DistanceM, PickupRoadM, PickupEtaS, TotalKusdUnits, TotalKvnVelts,
                ExpiresAt)
};

/// The server's cancel outcome, field for field the local cancel policy's.
struct RideCancelOutcomeDto
{
    bool Allowed = false;
    std::int64_t FeeKusdUnits = 0;
    std::int64_t FeeKvnVelts = 0;
    bool FeeToDriver = false;
    bool Redispatch = false;
    int DriverStrikes = 0;
    bool OpensDispute = false;
    std::string ReasonEn;
    std::string ReasonId;
    JSON_FIELDS(Allowed, FeeKusdUnits, FeeKvnVelts, FeeToDriver, Redispatch, DriverStrikes, OpensDispute, ReasonEn,
                ReasonId)
};

/// The escrow contract settings of the server.
struct EscrowConfigDto
{
    /// Handed to the wallet client; the only field the app reads.
    std::string ContractId;
    std::string ContractAddress;
    std::string CodeHash;
    std::string DappUrl;
    std::string TreasuryAddress;
    int AdminFeeBps = 0;
    bool ContractReady = false;
    bool Strict = false;
    JSON_FIELDS(ContractId, ContractAddress, CodeHash, DappUrl, TreasuryAddress, AdminFeeBps, ContractReady, Strict)
};

/// GET /rides/config.
struct RideConfigResponse
{
    bool Success = false;
    std::string PaymentMode;
    std::optional<EscrowConfigDto> Escrow;
    JSON_FIELDS(Success, PaymentMode, Escrow)
};

/// GET /rides/{id}.
struct RideOneResponse
{
    std::optional<RideOrderDto> Order;
    JSON_FIELDS(Order)
};

/// POST /rides/quote.
struct RideQuoteResponse
{
    std::optional<RideQuoteDto> Quote;
    JSON_FIELDS(Quote)
};

/// The answer of booking, arrival, trip start and end, taking an offer and escrow verification.
struct RideOrderResponse
{
    bool Created = false;
    std::optional<RideOrderDto> Order;
    JSON_FIELDS(Created, Order)
};

/// GET /rides/active: the user's ride, and a job offered to the user as driver.
struct RideActiveResponse
{
    std::optional<RideOrderDto> Order;
    std::optional<RideOfferDto> Offer;
    JSON_FIELDS(Order, Offer)
};

/// POST /rides/{id}/cancel-preview.
struct RideCancelPreviewResponse
{
    std::string Stage;
    std::optional<RideCancelOutcomeDto> Outcome;
    JSON_FIELDS(Stage, Outcome)
};

/// POST /rides/{id}/cancel.
struct RideCancelResponse
{
    std::optional<RideCancelOutcomeDto> Outcome;
    /// Absent when the order left the user, as when a driver hands it back.
    std::optional<RideOrderDto> Order;
    JSON_FIELDS(Outcome, Order)
};

/// POST /driver/presence.
struct RidePresenceResponse
{
    bool Accepted = false;
    std::string Reason;
    std::optional<DateTime> SuspendedUntil;
    JSON_FIELDS(Accepted, Reason, SuspendedUntil)
};
} // namespace ZuviQuest::Network
