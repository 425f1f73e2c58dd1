#pragma once

#include "Sandbox/Server.h"

namespace Sandbox
{
/// One line of an order's cart, priced from the catalogue.
struct JastipLine
{
    std::string ItemId;
    std::string Name;
    int Qty = 1;
    std::int64_t PriceKusdUnits = 0;
    std::string Note;
    JSON_FIELDS(ItemId, Name, Qty, PriceKusdUnits, Note)
};

/// A personal-shopper order as the server keeps it. Money in KUSD units.
struct JastipJob
{
    std::string Id;
    std::string BuyerId;
    /// Empty until a helper accepts.
    std::string HelperId;
    /// "open", "accepted", "receipt_submitted", "in_transit", "delivered", "completed", "released", "cancelled",
    /// "disputed".
    std::string Status = "open";
    std::string PartnerId;
    std::string StoreName;
    double StoreLat = 0;
    double StoreLon = 0;
    std::string DropLabel;
    double DropLat = 0;
    double DropLon = 0;
    std::string ItemsSummary;
    std::vector<JastipLine> Items;
    std::string DropNote;
    std::string Vehicle = "motor";
    int DistanceM = 0;
    std::int64_t ItemCeilingKusdUnits = 0;
    std::int64_t DeliveryFeeKusdUnits = 0;
    std::int64_t TipKusdUnits = 0;
    std::string PaymentAsset = "KVN";
    std::optional<std::int64_t> ActualItemKusdUnits;
    std::string ReceiptNote;
    std::string EvidenceHash;
    std::string ReceiptEvidenceId;
    std::string DropoffEvidenceId;
    std::string DisputeEvidenceId;
    /// The buyer's hand-over PIN, and the wrong tries so far.
    std::string Pin;
    int PinFails = 0;
    bool Funded = false;
    bool Bonded = false;
    bool Released = false;
    std::string EscrowLockTx;
    std::string EscrowBondTx;
    std::string EscrowReleaseTx;
    std::string ReleaseSecret;
    std::string BuyerApprovalState;
    std::string ProposalReason;
    std::string ProposalSummary;
    std::optional<std::int64_t> ProposalUnits;
    bool MutualCancelBuyer = false;
    bool MutualCancelHelper = false;
    std::string CancelReason;
    std::string DisputeReason;
    std::string DisputeCategory;
    DateTime CreatedAt;
    std::optional<DateTime> AcceptedAt;
    std::optional<DateTime> DeliveredAt;
    std::optional<DateTime> CompletedAt;
    /// When the order last changed, so that a scripted party takes its time.
    DateTime ChangedAt;
    JSON_FIELDS(Id, BuyerId, HelperId, Status, PartnerId, StoreName, StoreLat, StoreLon, DropLabel, DropLat, DropLon,
                ItemsSummary, Items, DropNote, Vehicle, DistanceM, ItemCeilingKusdUnits, DeliveryFeeKusdUnits,
                TipKusdUnits, PaymentAsset, ActualItemKusdUnits, ReceiptNote, EvidenceHash, ReceiptEvidenceId,
                DropoffEvidenceId, DisputeEvidenceId, Pin, PinFails, Funded, Bonded, Released, EscrowLockTx,
                EscrowBondTx, EscrowReleaseTx, ReleaseSecret, BuyerApprovalState, ProposalReason, ProposalSummary,
                ProposalUnits, MutualCancelBuyer, MutualCancelHelper, CancelReason, DisputeReason, DisputeCategory,
                CreatedAt, AcceptedAt, DeliveredAt, CompletedAt, ChangedAt)
};

struct JastipPhoto
{
    std::string Id;
    std::string OrderId;
    std::string Kind;
    /// The photo's bytes in Base64.
    std::string Base64;
    std::string Sha256;
    std::int64_t ByteLength = 0;
    std::optional<double> GpsLat;
    std::optional<double> GpsLon;
    std::optional<double> GpsAccuracyM;
    std::string Note;
    DateTime CreatedAt;
    JSON_FIELDS(Id, OrderId, Kind, Base64, Sha256, ByteLength, GpsLat, GpsLon, GpsAccuracyM, Note, CreatedAt)
};

struct JastipChatLine
{
    std::string Id;
    std::string OrderId;
    std::string SenderId;
    std::string SenderRole;
    std::string Body;
    std::string EvidenceId;
    DateTime CreatedAt;
    JSON_FIELDS(Id, OrderId, SenderId, SenderRole, Body, EvidenceId, CreatedAt)
};

/// The personal-shopper service: `server.State<JastipState>()`. A scripted helper takes the players' funded orders and
/// works them through, and a scripted buyer keeps one funded job open for players in helper mode and confirms what
/// they deliver, so that one person can walk through either side.
struct JastipState
{
    /// By id.
    std::map<std::string, JastipJob> Orders;
    std::map<std::string, JastipPhoto> Photos;
    std::vector<JastipChatLine> Messages;
    /// The scripted parties' accounts, made on first use.
    std::string HelperUserId;
    std::string BuyerUserId;
    /// Tests that play both sides themselves switch the scripted parties off.
    bool Scripted = true;
    JSON_FIELDS(Orders, Photos, Messages, HelperUserId, BuyerUserId, Scripted)
};
} // namespace Sandbox
