// The game server's personal-shopper service: orders with their escrow, the helper's receipt, photos and delivery,
// changes, chat, cancelling and disputes. The catalogue and the scripted parties have files of their own.

#include "Sandbox/Services/Jastip.Internal.h"

#include "Engine/Core/Crypto.h"
#include "Engine/Core/Text.h"
#include "Sandbox/Services/Chain.h"
#include "Sandbox/Town/Town.h"

#include <algorithm>

namespace Sandbox::JastipService
{
namespace
{
// Only reported to clients; the handlers here go by the order's Bonded flag and never compare a
// stake with this amount.
constexpr std::int64_t BondVelts = 250'000'000;
// NewOrder refuses anything lower, so an order without a tip passes and a negative tip does not.
constexpr std::int64_t MinTipKusdUnits = 0;
// The limit itself is allowed: 60,000 passes and 60,001 is refused.
constexpr int MaxDistanceM = 60'000;
// Added by Total and not stored with the order, so a new value here also changes the total shown
// for existing orders.
constexpr std::int64_t ServiceFeeKusdUnits = 500'000;
// Four hours, given to clients with the escrow details; no handler here measures the time against
// it.
constexpr std::int64_t DeliveryWindowMs = 14'400'000;
// Passed on to clients for display; the sums in these handlers stay in whole KUSD units.
constexpr double KusdPerKvn = 0.00057;
/// A parcel is placed with no store and this ceiling.
constexpr std::int64_t ParcelCeilingKusdUnits = 10'000;
// The number of wrong PINs at which Confirm locks: the fifth wrong one is still answered as a
// mismatch, and later calls are refused.
constexpr int PinTries = 5;
// Measured on the decoded bytes, not on the Base64 text, which is about a third longer.
constexpr std::size_t MaxPhotoBytes = 8 * 1024 * 1024;

// Returns a reference into the stored map, so a handler's changes take effect without writing the
// order back. It does not look at who is calling; that is left to the wrappers below or to the
// handler.
JastipJob& OrderOf(Server& server, const Request& request)
{
    auto& orders = StateOf(server).Orders;
    const auto found = orders.find(request.Segment("id"));
    if (found == orders.end())
        throw Problem(404, "ORDER_NOT_FOUND", "No such order.");
    return found->second;
}

// The buyer, or the helper once there is one.
bool IsParty(const JastipJob& order, const std::string& userId)
{
    // HelperId is empty until a helper accepts, and the check keeps an empty user id from matching
    // that.
    return order.BuyerId == userId || (!order.HelperId.empty() && order.HelperId == userId);
}

/// The order, when the caller is one of its parties.
JastipJob& PartyOrder(Server& server, const Request& request)
{
    JastipJob& order = OrderOf(server, request);
    if (!IsParty(order, request.Caller().Id))
        throw Problem(403, "NOT_A_PARTY", "This order is not yours.");
    return order;
}

// The order is looked up first, so an unknown id gives 404 and only an existing order of someone
// else gives 403.
JastipJob& BuyerOrder(Server& server, const Request& request)
{
    JastipJob& order = OrderOf(server, request);
    if (order.BuyerId != request.Caller().Id)
        throw Problem(403, "BUYER_ONLY", "Only the buyer may do that.");
    return order;
}

// Nobody passes before a helper has accepted, not even the buyer.
JastipJob& HelperOrder(Server& server, const Request& request)
{
    JastipJob& order = OrderOf(server, request);
    if (order.HelperId.empty() || order.HelperId != request.Caller().Id)
        throw Problem(403, "HELPER_ONLY", "Only the helper may do that.");
    return order;
}

// Guards the order's stages: a handler lists the statuses it may start from, and any other one
// ends in a 409 that names the current status.
void RequireStatus(const JastipJob& order, std::initializer_list<std::string_view> allowed)
{
    if (std::ranges::find(allowed, order.Status) == allowed.end())
        throw Problem(409, "INVALID_STAGE", "The order is " + order.Status + ".");
}
} // namespace

// Hands out the service's state by reference, so what one request changes is there for the next.
JastipState& StateOf(Server& server)
{
    return server.State<JastipState>();
}

// A finished order no longer blocks its parties from starting another one in Create or Accept. A
// disputed order counts as finished too, which also keeps Dispute from being called on it again.
bool IsFinished(const JastipJob& order)
{
    return order.Status == "completed" || order.Status == "released" || order.Status == "cancelled" ||
           order.Status == "disputed";
}

// A parcel has no partner store and a ceiling of at most 10,000 units: with no partner, 10,000 is
// a parcel and 10,001 is a purchase. The difference matters in Deliver, which asks no receipt for
// a parcel, and in View, which then asks no cash advance.
bool IsParcel(const JastipJob& order)
{
    return order.PartnerId.empty() && order.ItemCeilingKusdUnits <= ParcelCeilingKusdUnits;
}

// An empty status keeps the current one and only renews the time of change, for steps that alter
// the order without moving it to another stage.
void Touch(Server& server, JastipJob& order, std::string status)
{
    if (!status.empty())
        order.Status = std::move(status);
    order.ChangedAt = server.Now();
}

// Anyone but the buyer is labelled as the helper, so the sender has to be a party already. The
// returned reference points into the message vector and may dangle once another line is added, so
// use it at once.
JastipChatLine& Say(Server& server, const JastipJob& order, const std::string& senderId, std::string body,
                    std::string evidenceId)
{
    return StateOf(server).Messages.emplace_back(
        JastipChatLine{.Id = server.NewId("msg"),
                       .OrderId = order.Id,
                       .SenderId = senderId,
                       .SenderRole = senderId == order.BuyerId ? "buyer" : "helper",
                       .Body = std::move(body),
                       .EvidenceId = std::move(evidenceId),
                       .CreatedAt = server.Now()});
}

namespace
{
// An unset time becomes an empty JSON value, so the key is present in the answer whatever the
// stage.
Json Time(const std::optional<DateTime>& time)
{
    return time ? Json(time->ToString()) : Json();
}

// Counts the ceiling and not the receipt's price, because the escrow is locked before anything is
// bought. With a ceiling of 2,000,000, a delivery fee of 300,000 and no tip, the fixed fee brings
// it to 2,800,000.
std::int64_t Total(const JastipJob& order)
{
    return order.ItemCeilingKusdUnits + order.DeliveryFeeKusdUnits + order.TipKusdUnits + ServiceFeeKusdUnits;
}

// Tests the latest step first, because the earlier flags stay set: an order that is funded and
// bonded must read as bonded. A verified refund clears Funded, and an order without a bond then
// reads as unfunded again.
std::string EscrowStatus(const JastipJob& order)
{
    if (order.Released)
        return "released";
    if (order.Bonded)
        return "bonded";
    return order.Funded ? "funded" : "unfunded";
}

/// The order as `viewerId` sees it: only the buyer learns the PIN and the release secret.
Json View(const JastipJob& order, const std::string& viewerId)
{
    // Everyone else is shown the helper's side, including a user who is only browsing the open
    // offers.
    const bool buyer = order.BuyerId == viewerId;
    Json items = Json::Array();
    for (const JastipLine& line : order.Items)
        items.Add(ToDocument(line));
    // Stays empty until the first proposal. It is still sent after the buyer has decided, next to
    // the state that tells the outcome.
    Json proposal;
    if (!order.BuyerApprovalState.empty())
        proposal = Json{{"reason", order.ProposalReason},
                        {"proposedSummary", order.ProposalSummary},
                        {"proposedActualKusdUnits", Json(order.ProposalUnits)}};
    // Derived from the id alone, so it is the same in every view without being stored. The first
    // 32 hex digits are half of the hash, or 16 bytes.
    const std::string orderHex = Sha256Hex("jastip:" + order.Id).substr(0, 32);
    return Json{
        {"id", order.Id},
        {"role", buyer ? "buyer" : "helper"},
        {"status", order.Status},
        {"partnerId", order.PartnerId},
        {"store", {{"name", order.StoreName}, {"lat", order.StoreLat}, {"lon", order.StoreLon}}},
        {"drop", {{"label", order.DropLabel}, {"lat", order.DropLat}, {"lon", order.DropLon}}},
        {"itemsSummary", order.ItemsSummary},
        {"vehicle", order.Vehicle},
        {"distanceM", order.DistanceM},
        {"itemCeilingKusdUnits", order.ItemCeilingKusdUnits},
        {"actualItemKusdUnits", Json(order.ActualItemKusdUnits)},
        {"deliveryFeeKusdUnits", order.DeliveryFeeKusdUnits},
        {"tipKusdUnits", order.TipKusdUnits},
        {"serviceFeeKusdUnits", ServiceFeeKusdUnits},
        {"totalLockedKusdUnits", Total(order)},
        {"kusdPerKvn", KusdPerKvn},
        {"bondRequiredKvnVelts", BondVelts},
        {"paymentAsset", order.PaymentAsset},
        {"receiptNote", order.ReceiptNote},
        {"evidenceHash", order.EvidenceHash},
        {"pin", buyer ? Json(order.Pin) : Json()},
        {"pinLocked", order.PinFails >= PinTries},
        {"buyerId", order.BuyerId},
        {"helperId", order.HelperId},
        {"merchantKvAddress", ""},
        {"escrow",
         {{"contractId", Chain::EscrowContractId},
          {"orderHex", orderHex},
          {"status", EscrowStatus(order)},
          {"lockTx", order.EscrowLockTx},
          {"bondTx", order.EscrowBondTx},
          {"releaseTx", order.EscrowReleaseTx},
          {"bondVelts", BondVelts},
          {"releasePinHash", Sha256Hex(order.Pin)},
          {"releaseSecret", buyer ? Json(order.ReleaseSecret) : Json()},
          {"deliveryWindowMs", DeliveryWindowMs}}},
        {"cancelReason", order.CancelReason},
        {"disputeReason", order.DisputeReason},
        {"items", items},
        {"dropNote", order.DropNote},
        {"buyerApprovalState", order.BuyerApprovalState},
        {"buyerApprovalPayload", proposal},
        {"mutualCancelBuyer", order.MutualCancelBuyer},
        {"mutualCancelHelper", order.MutualCancelHelper},
        {"disputeCategory", order.DisputeCategory},
        {"disputeEvidenceId", order.DisputeEvidenceId},
        {"receiptEvidenceId", order.ReceiptEvidenceId},
        {"dropoffEvidenceId", order.DropoffEvidenceId},
        {"requiresCashAdvance", order.PartnerId.empty() && !IsParcel(order)},
        {"createdAt", order.CreatedAt.ToString()},
        {"acceptedAt", Time(order.AcceptedAt)},
        {"deliveredAt", Time(order.DeliveredAt)},
        {"completedAt", Time(order.CompletedAt)},
    };
}

// The common answer of the handlers that change an order. The view is built for the caller, so the
// same handler can serve both sides without showing the helper the buyer's PIN.
Response Answer(const JastipJob& order, const Request& request, bool created = false)
{
    return Json{{"created", created}, {"order", View(order, request.Caller().Id)}};
}

// Needs neither the state nor the caller. The bond is sent under two keys with the same value.
Response Config(const Request&)
{
    return Json{{"success", true},
                {"escrow", {{"contractId", Chain::EscrowContractId}, {"contractReady", true}}},
                {"bondRequiredKvnVelts", BondVelts},
                {"bondVelts", BondVelts},
                {"minTipKusdUnits", MinTipKusdUnits},
                {"maxDistanceM", MaxDistanceM}};
}

// Reads and checks the whole request into a local order and stores nothing, so a refused request
// leaves no half-made order behind. Status, flags and HelperId keep their defaults: the order
// starts open, unfunded and without a helper.
JastipJob NewOrder(Server& server, const Request& request)
{
    const Json& body = request.Body;
    JastipJob order;
    order.Id = server.NewId("jst");
    order.BuyerId = request.Caller().Id;
    order.PartnerId = body["partnerId"].Text();
    order.StoreName = body["storeName"].Text();
    order.StoreLat = request.RequireNumber("storeLat");
    order.StoreLon = request.RequireNumber("storeLon");
    order.DropLabel = body["dropLabel"].Text();
    order.DropLat = request.RequireNumber("dropLat");
    order.DropLon = request.RequireNumber("dropLon");
    order.ItemsSummary = body["itemsSummary"].Text();
    // The cart is priced for the partner, so PartnerId has to be read before this line.
    order.Items = PricedCart(body["items"], order.PartnerId);
    order.DropNote = body["dropNote"].Text();
    order.Vehicle = request.RequireText("vehicle");
    // The cast drops the fraction before the range check, so 60,000.7 becomes 60,000 and passes.
    order.DistanceM = static_cast<int>(request.RequireNumber("distanceM"));
    order.ItemCeilingKusdUnits = request.Require("itemCeilingKusdUnits").Int64();
    order.DeliveryFeeKusdUnits = request.Require("deliveryFeeKusdUnits").Int64();
    order.TipKusdUnits = request.Require("tipKusdUnits").Int64();
    order.PaymentAsset = request.RequireText("paymentAsset");
    if (order.Vehicle != "car" && order.Vehicle != "motor")
        throw Problem(400, "VALIDATION_FAILED", "vehicle is car or motor.");
    if (order.PaymentAsset != "KVN" && order.PaymentAsset != "KUSD" && order.PaymentAsset != "PIBBO")
        throw Problem(400, "VALIDATION_FAILED", "paymentAsset is KVN, KUSD or PIBBO.");
    // The ceiling must be above zero even for a parcel, while the delivery fee, the tip and the
    // distance may be zero.
    if (order.ItemCeilingKusdUnits <= 0 || order.DeliveryFeeKusdUnits < 0 || order.TipKusdUnits < MinTipKusdUnits ||
        order.DistanceM < 0 || order.DistanceM > MaxDistanceM)
        throw Problem(400, "VALIDATION_FAILED", "Amounts and distance are out of range.");
    // Either a cart or a summary is enough; a summary of spaces alone counts as missing.
    if (order.Items.empty() && Text::IsBlank(order.ItemsSummary))
        throw Problem(400, "VALIDATION_FAILED", "Say what to buy or carry.");
    // Starting at 1000 avoids leading zeros. The PIN is kept as text because Confirm compares it
    // with the text that the buyer sends.
    order.Pin = std::to_string(server.RandomInt(1000, 10000));
    order.ReleaseSecret = Sha256Hex(server.NewUuid());
    order.CreatedAt = server.Now();
    order.ChangedAt = order.CreatedAt;
    return order;
}

// The request is checked in full before the search for a running order, so faulty input is
// reported even to a user who has one.
Response Create(Server& server, const Request& request)
{
    JastipJob order = NewOrder(server, request);
    // Both roles count: a user who is delivering for someone else cannot place an order until that
    // job is finished.
    for (const auto& [id, other] : StateOf(server).Orders)
        if (IsParty(other, order.BuyerId) && !IsFinished(other))
            throw Problem(409, "ORDER_IN_PROGRESS", "Finish or cancel your current order first.");
    // The id is still intact as the key here, because std::move is only a cast and the order is
    // moved by the assignment that follows the lookup.
    JastipJob& stored = StateOf(server).Orders[order.Id] = std::move(order);
    return Answer(stored, request, true);
}

/// Of the user's orders, the newest one that is not finished on that side, and the newest finished one.
Response Active(Server& server, const Request& request)
{
    const std::string& me = request.Caller().Id;
    const JastipJob* buying = nullptr;
    const JastipJob* helping = nullptr;
    const JastipJob* recent = nullptr;
    for (const auto& [id, order] : StateOf(server).Orders)
    {
        // With equal creation times the order met later wins, which is the one with the greater
        // id, as the map is sorted by id.
        const auto newer = [&](const JastipJob* than) { return !than || than->CreatedAt <= order.CreatedAt; };
        if (!IsParty(order, me))
            continue;
        // A released order is finished for IsFinished but not here: it competes for the buyer or
        // helper slot and does not become the recent order.
        if (IsFinished(order) && order.Status != "released")
        {
            if (newer(recent))
                recent = &order;
        }
        else if (order.BuyerId == me && newer(buying))
            buying = &order;
        else if (order.HelperId == me && newer(helping))
            helping = &order;
    }
    // An empty slot is answered as an empty JSON value, so the three keys are present in each
    // answer.
    const auto view = [&](const JastipJob* order) { return order ? View(*order, me) : Json(); };
    return Json{{"buyerOrder", view(buying)}, {"helperOrder", view(helping)}, {"recentOrder", view(recent)}};
}

// Lists what the caller could accept: Accept refuses unfunded orders and the caller's own, so
// neither is offered. The caller's other running job is not considered until Accept.
Response OpenOffers(Server& server, const Request& request)
{
    Json offers = Json::Array();
    for (const auto& [id, order] : StateOf(server).Orders)
        if (order.Status == "open" && order.Funded && order.BuyerId != request.Caller().Id)
            offers.Add(View(order, request.Caller().Id));
    return Json{{"offers", offers}};
}

// The caller is not a party yet, so this uses the plain lookup and makes its own checks. Accepting
// does not need the bond; that comes later through VerifyEscrow and is asked for by the steps
// after it.
Response Accept(Server& server, const Request& request)
{
    JastipJob& order = OrderOf(server, request);
    const std::string& me = request.Caller().Id;
    if (order.BuyerId == me)
        throw Problem(409, "OWN_ORDER", "You cannot take your own order.");
    RequireStatus(order, {"open"});
    // Only jobs as a helper count here, so a user whose own order is still running as a buyer may
    // take a job.
    for (const auto& [id, other] : StateOf(server).Orders)
        if (other.HelperId == me && !IsFinished(other))
            throw Problem(409, "ORDER_IN_PROGRESS", "Deliver your current job first.");
    if (!order.Funded)
        throw Problem(409, "ESCROW_NOT_FUNDED", "The buyer has not locked the escrow yet.");
    // Set after the last check. From here on IsParty and HelperOrder let the caller in, and the
    // new status keeps a second helper out.
    order.HelperId = me;
    order.AcceptedAt = server.Now();
    Touch(server, order, "accepted");
    return Answer(order, request);
}

// Staking the bond sets a flag and leaves the status at accepted, so RequireStatus alone cannot
// tell whether it was done.
void RequireBond(const JastipJob& order)
{
    if (!order.Bonded)
        throw Problem(409, "ESCROW_NOT_BONDED", "Stake the helper bond first.");
}

// Stores a photo and returns its id, but attaches it to nothing. The receipt, delivery or dispute
// call that follows names the id, and RequireOwnPhoto then checks it.
Response Evidence(Server& server, const Request& request)
{
    JastipJob& order = PartyOrder(server, request);
    const std::string kind = request.RequireText("kind");
    if (kind != "receipt" && kind != "dropoff" && kind != "dispute")
        throw Problem(400, "VALIDATION_FAILED", "kind is receipt, dropoff or dispute.");
    // Receipt and drop-off photos are the helper's proof of work and need the bond. A dispute
    // photo may come from either side and at any stage.
    if (kind != "dispute")
    {
        if (order.HelperId != request.Caller().Id)
            throw Problem(403, "HELPER_ONLY", "Only the helper takes this photo.");
        RequireBond(order);
    }
    // Text that does not decode, an empty photo and one above the limit all give the same error.
    const auto bytes = FromBase64(request.RequireText("imageBase64"));
    if (!bytes || bytes->empty() || bytes->size() > MaxPhotoBytes)
        throw Problem(400, "INVALID_IMAGE", "imageBase64 is not a photo.");
    // Encoded again from the decoded bytes, so the stored text, the hash and the length all
    // describe the same data.
    JastipPhoto photo{.Id = server.NewId("ev"),
                      .OrderId = order.Id,
                      .Kind = kind,
                      .Base64 = ToBase64(*bytes),
                      .Sha256 = Sha256Hex(*bytes),
                      .ByteLength = static_cast<std::int64_t>(bytes->size()),
                      .Note = request.Body["note"].Text(),
                      .CreatedAt = server.Now()};
    // The position is optional: a value that is missing or not a number leaves the field unset and
    // does not refuse the photo.
    if (request.Body["gpsLat"].IsNumber())
        photo.GpsLat = request.Body["gpsLat"].Double();
    if (request.Body["gpsLon"].IsNumber())
        photo.GpsLon = request.Body["gpsLon"].Double();
    if (request.Body["gpsAccuracyM"].IsNumber())
        photo.GpsAccuracyM = request.Body["gpsAccuracyM"].Double();
    // Made before the photo is moved into the map below. The image itself is taken out, so the
    // answer does not send the whole upload back.
    Json document = ToDocument(photo);
    document.Remove("base64");
    document.Remove("orderId");
    StateOf(server).Photos[photo.Id] = std::move(photo);
    return Json{{"evidence", document}};
}

Response DownloadEvidence(Server& server, const Request& request)
{
    const JastipJob& order = PartyOrder(server, request);
    const auto& photos = StateOf(server).Photos;
    const auto photo = photos.find(request.Segment("evidenceId"));
    // Being a party to this order is not enough, since photos of all orders share one map. A photo
    // of another order is answered like one that does not exist.
    if (photo == photos.end() || photo->second.OrderId != order.Id)
        throw Problem(404, "EVIDENCE_NOT_FOUND");
    return Response::Bytes("image/jpeg", FromBase64(photo->second.Base64).value_or(""));
}

/// A photo of this order, when an id is given.
void RequireOwnPhoto(Server& server, const JastipJob& order, const std::string& evidenceId, std::string_view kind)
{
    // The photo is optional in the calls that use this check, so an empty id passes.
    if (evidenceId.empty())
        return;
    const auto& photos = StateOf(server).Photos;
    const auto photo = photos.find(evidenceId);
    // The kind has to match as well: a drop-off photo of the same order cannot stand in for the
    // receipt.
    if (photo == photos.end() || photo->second.OrderId != order.Id || photo->second.Kind != kind)
        throw Problem(400, "EVIDENCE_NOT_FOUND", "That photo does not belong to this order.");
}

// Everything is checked before the first field is written, so a refused receipt leaves the order
// as it was. Afterwards the order has left the accepted stage, which rules out a second receipt
// and any further proposal.
Response Receipt(Server& server, const Request& request)
{
    JastipJob& order = HelperOrder(server, request);
    RequireStatus(order, {"accepted"});
    RequireBond(order);
    const std::int64_t actual = request.Require("actualItemKusdUnits").Int64();
    if (actual <= 0)
        throw Problem(400, "VALIDATION_FAILED", "actualItemKusdUnits must be above 0.");
    // The ceiling itself is allowed: with 2,000,000 agreed, a receipt of 2,000,000 passes and one
    // of 2,000,001 does not.
    if (actual > order.ItemCeilingKusdUnits)
        throw Problem(409, "EXCEEDS_CEILING", "The receipt is above the buyer's ceiling.");
    const std::string evidenceId = request.Body["evidenceId"].Text();
    RequireOwnPhoto(server, order, evidenceId, "receipt");
    order.ActualItemKusdUnits = actual;
    order.ReceiptNote = request.Body["receiptNote"].Text();
    order.EvidenceHash = request.Body["evidenceHash"].Text();
    order.ReceiptEvidenceId = evidenceId;
    Touch(server, order, "receipt_submitted");
    return Answer(order, request);
}

Response Deliver(Server& server, const Request& request)
{
    JastipJob& order = HelperOrder(server, request);
    // Nothing is bought for a parcel, so it may go straight from accepted to delivered. A purchase
    // needs its receipt first.
    if (IsParcel(order))
        RequireStatus(order, {"accepted", "in_transit"});
    else
        RequireStatus(order, {"receipt_submitted", "in_transit"});
    RequireBond(order);
    const std::string evidenceId = request.Body["evidenceId"].Text();
    RequireOwnPhoto(server, order, evidenceId, "dropoff");
    order.DropoffEvidenceId = evidenceId;
    // Without a new hash the one from the receipt is kept.
    if (const std::string hash = request.Body["evidenceHash"].Text(); !hash.empty())
        order.EvidenceHash = hash;
    order.DeliveredAt = server.Now();
    Touch(server, order, "delivered");
    return Answer(order, request);
}

// The buyer closes the order with the PIN, which only the buyer's view contains.
Response Confirm(Server& server, const Request& request)
{
    JastipJob& order = BuyerOrder(server, request);
    RequireStatus(order, {"delivered"});
    // Tested before the PIN is compared, so once locked even the right PIN is refused.
    if (order.PinFails >= PinTries)
        throw Problem(423, "PIN_LOCKED", "Too many wrong PINs; support will review the order.");
    if (request.RequireText("pin") != order.Pin)
    {
        // Counted before the throw, and kept because the order is a reference into the state. Five
        // wrong tries take the count from 0 to 5, and the sixth call meets the lock above.
        ++order.PinFails;
        throw Problem(409, "PIN_MISMATCH", "The PIN does not match.");
    }
    order.CompletedAt = server.Now();
    // The release may be verified before or after the PIN. If it came first, the order goes
    // straight to released; otherwise it is completed, and VerifyEscrow moves it on later.
    Touch(server, order, order.Released ? "released" : "completed");
    return Answer(order, request);
}

// Possible only between accepting and the receipt. The status stays accepted and the decision is
// kept in BuyerApprovalState alone; a new proposal replaces the previous one and sets it back to
// pending, even after a decision.
Response ProposeChange(Server& server, const Request& request)
{
    JastipJob& order = HelperOrder(server, request);
    RequireStatus(order, {"accepted"});
    order.ProposalReason = request.RequireText("reason");
    order.ProposalSummary = request.Body["proposedSummary"].Text();
    // Cleared first, so that a proposal without an amount does not show the amount of an earlier
    // one.
    order.ProposalUnits.reset();
    if (const Json& units = request.Body["proposedActualKusdUnits"]; !units.IsNull())
    {
        if (units.Int64() <= 0)
            throw Problem(400, "VALIDATION_FAILED", "proposedActualKusdUnits must be above 0.");
        order.ProposalUnits = units.Int64();
    }
    order.BuyerApprovalState = "pending";
    Touch(server, order);
    return Answer(order, request);
}

Response ApproveChange(Server& server, const Request& request)
{
    JastipJob& order = BuyerOrder(server, request);
    // Deciding ends the pending state, so each proposal is decided once and a repeated call gets
    // this 409.
    if (order.BuyerApprovalState != "pending")
        throw Problem(409, "NO_PENDING_CHANGE", "There is no change to decide.");
    const Json& approved = request.Require("approved");
    if (!approved.IsBool())
        throw Problem(400, "VALIDATION_FAILED", "approved is true or false.");
    order.BuyerApprovalState = approved.Bool() ? "approved" : "rejected";
    // Approval takes over the summary only, and only when one was proposed. The cart and the
    // ceiling stay, so Receipt still measures the price against the original ceiling.
    if (approved.Bool() && !order.ProposalSummary.empty())
        order.ItemsSummary = order.ProposalSummary;
    Touch(server, order);
    return Answer(order, request);
}

Response Messages(Server& server, const Request& request)
{
    const JastipJob& order = PartyOrder(server, request);
    Json messages = Json::Array();
    // The lines of all orders share one vector in the order they were added, so filtering keeps
    // the conversation in sequence.
    for (const JastipChatLine& line : StateOf(server).Messages)
        if (line.OrderId == order.Id)
            messages.Add(ToDocument(line));
    return Json{{"messages", messages}};
}

// No status is required, so the parties can still write to each other after the order is finished.
Response SendMessage(Server& server, const Request& request)
{
    const JastipJob& order = PartyOrder(server, request);
    const std::string body = request.Body["body"].Text();
    const std::string evidenceId = request.Body["evidenceId"].Text();
    if (Text::IsBlank(body) && evidenceId.empty())
        throw Problem(400, "VALIDATION_FAILED", "A message needs a text or a photo.");
    return Json{{"message", ToDocument(Say(server, order, request.Caller().Id, body, evidenceId))}};
}

Response MutualCancel(Server& server, const Request& request)
{
    JastipJob& order = PartyOrder(server, request);
    // An open order has no second side to agree and is left to Cancel; a finished one can no
    // longer be cancelled.
    RequireStatus(order, {"accepted", "receipt_submitted", "in_transit", "delivered"});
    (order.BuyerId == request.Caller().Id ? order.MutualCancelBuyer : order.MutualCancelHelper) = true;
    // The reason of the later call replaces the earlier one, even when it is empty.
    order.CancelReason = request.Body["reason"].Text();
    // The first consent passes an empty status and so only renews the time; the second one
    // cancels. The same side asking twice changes nothing about that.
    Touch(server, order, order.MutualCancelBuyer && order.MutualCancelHelper ? "cancelled" : "");
    return Answer(order, request);
}

// The buyer alone can end an order while no helper has taken it. Funded is left as it is, because
// a refund is a separate step; VerifyEscrow therefore also accepts one for an order that is
// already cancelled.
Response Cancel(Server& server, const Request& request)
{
    JastipJob& order = BuyerOrder(server, request);
    if (order.Status != "open")
        throw Problem(409, "ORDER_ALREADY_ACCEPTED", "A helper has taken the order; ask for a mutual cancel.");
    order.CancelReason = request.Body["reason"].Text();
    Touch(server, order, "cancelled");
    return Answer(order, request);
}

Response Dispute(Server& server, const Request& request)
{
    JastipJob& order = PartyOrder(server, request);
    // Without a helper there is nobody to dispute with, so an open order is refused like a
    // finished one.
    if (IsFinished(order) || order.HelperId.empty())
        throw Problem(409, "INVALID_STAGE", "The order is " + order.Status + ".");
    const std::string evidenceId = request.Body["evidenceId"].Text();
    RequireOwnPhoto(server, order, evidenceId, "dispute");
    order.DisputeReason = request.Body["reason"].Text();
    order.DisputeCategory = request.RequireText("category");
    order.DisputeEvidenceId = evidenceId;
    Touch(server, order, "disputed");
    return Answer(order, request);
}

/// The contract actions that a verification verb stands for.
std::vector<std::string_view> ContractActions(std::string_view verb)
{
    // The names are compared with the action recorded for the transaction, so they must match it
    // letter for letter.
    if (verb == "lock")
        return {"create_and_fund_order"};
    if (verb == "bond")
        return {"accept_and_bond"};
    // Either way of releasing the money counts as the same step.
    if (verb == "release")
        return {"confirm_release", "claim_auto_release"};
    if (verb == "refund" || verb == "cancel")
        return {"cancel_unaccepted", "mutual_cancel", "claim_delivery_timeout"};
    // An empty list means no particular action: VerifyEscrow then accepts any transaction of this
    // order.
    if (verb == "deliver" || verb == "dispute" || verb == "sync")
        return {};
    throw Problem(400, "VALIDATION_FAILED", "Unknown escrow action.");
}

/// The verified step changes the order; an unknown hash or one of another order is refused.
Response VerifyEscrow(Server& server, const Request& request)
{
    JastipJob& order = PartyOrder(server, request);
    const std::string verb = Text::ToLower(request.RequireText("action"));
    const auto accepted = ContractActions(verb);
    const std::string hash = Text::ToLower(request.RequireText("txHash"));
    const auto& transactions = server.State<Chain>().Transactions;
    // The recorded hashes are looked up in lower case and without the prefix, so "0xAB12" is
    // searched as "ab12".
    const auto tx = transactions.find(Text::StartsWithIgnoreCase(hash, "0x") ? hash.substr(2) : hash);
    if (tx == transactions.end() || tx->second.OrderId != order.Id ||
        (!accepted.empty() && std::ranges::find(accepted, tx->second.Action) == accepted.end()))
        throw Problem(409, "TX_NOT_VERIFIED", "The chain has no such step of this order.");
    const bool buyer = order.BuyerId == request.Caller().Id;
    // Each step belongs to one side: the buyer locks and releases, the helper bonds. PartyOrder
    // has let in only these two, so whoever is not the buyer is the helper.
    if (verb == "lock" && buyer)
        order.Funded = true, order.EscrowLockTx = tx->first;
    else if (verb == "bond" && !buyer)
        order.Bonded = true, order.EscrowBondTx = tx->first;
    else if (verb == "release" && buyer)
    {
        order.Released = true;
        order.EscrowReleaseTx = tx->first;
        // An order not yet confirmed keeps its stage and only the flag is set; Confirm reads that
        // flag later and finishes it as released.
        if (order.Status == "completed")
            order.Status = "released";
    }
    else if ((verb == "refund" || verb == "cancel") && (order.Status == "open" || order.Status == "cancelled"))
    {
        // Clearing Funded as well makes EscrowStatus stop reporting the money as locked.
        order.Status = "cancelled";
        order.Funded = false;
    }
    Touch(server, order);
    return Answer(order, request);
}
} // namespace
} // namespace Sandbox::JastipService

namespace Sandbox
{
// Ties the handlers to their routes and starts the timer of the scripted parties.
void InstallJastip(Server& server)
{
    using namespace JastipService;
    // Config does not read the caller, so it can be answered without one.
    server.Api("GET", "/jastip/config", Config).Public();
    server.Api("GET", "/jastip/catalog", Catalog);
    server.Api("GET", "/jastip/active", Active);
    server.Api("GET", "/jastip/open-offers", OpenOffers);
    // Running Create twice for one request would end in ORDER_IN_PROGRESS, because the first order
    // already counts as running.
    server.Api("POST", "/jastip/orders", Create).Idempotent();
    // The {id} segment is what OrderOf reads, so the name must be the same in both places.
    const std::string order = "/jastip/orders/{id}/";
    server.Api("POST", order + "accept", Accept);
    server.Api("POST", order + "evidence", Evidence);
    server.Api("GET", order + "evidence/{evidenceId}", DownloadEvidence);
    server.Api("POST", order + "receipt", Receipt);
    server.Api("POST", order + "deliver", Deliver);
    server.Api("POST", order + "confirm", Confirm);
    server.Api("POST", order + "propose-change", ProposeChange);
    server.Api("POST", order + "approve-change", ApproveChange);
    server.Api("GET", order + "messages", Messages);
    server.Api("POST", order + "messages", SendMessage);
    server.Api("POST", order + "mutual-cancel", MutualCancel);
    server.Api("POST", order + "cancel", Cancel);
    server.Api("POST", order + "dispute", Dispute);
    server.Api("POST", order + "escrow-verify", VerifyEscrow);
    // The lambda holds the server by reference, so the server must outlive the timer.
    server.Every(ScriptTickSeconds, [&server] { RunScript(server); });
}
} // namespace Sandbox
