// The scripted parties: a helper who takes, buys and delivers the players' orders, and a buyer whose standing job a
// player in helper mode can take. Each waits a little between its steps.

#include "Sandbox/Services/Jastip.Internal.h"

#include "Engine/Core/Crypto.h"
#include "Engine/Core/Text.h"
#include "Sandbox/Town/Town.h"

namespace Sandbox::JastipService
{
namespace
{
/// How long a scripted party waits between its steps.
constexpr double ScriptStepSeconds = 6;

// True once six seconds have passed since the order last changed. Touch renews that time, so a
// step by either party, and not just the scripted one, starts the wait again.
bool Waited(Server& server, const JastipJob& order)
{
    return order.ChangedAt.AddSeconds(ScriptStepSeconds) <= server.Now();
}

std::string StorePhoto(Server& server, const JastipJob& order, const char* kind)
{
    // The kind and the order id are part of the content, so receipts and drop-offs of different
    // orders have different digests.
    const std::string bytes = std::string("\xff\xd8\xff\xe0", 4) + "sandbox " + kind + " photo of " + order.Id;
    // The digest and the length describe the raw bytes, not their Base64 text.
    JastipPhoto photo{.Id = server.NewId("ev"),
                      .OrderId = order.Id,
                      .Kind = kind,
                      .Base64 = ToBase64(bytes),
                      .Sha256 = Sha256Hex(bytes),
                      .ByteLength = static_cast<std::int64_t>(bytes.size()),
                      .CreatedAt = server.Now()};
    // Copied first, because the next line moves the photo away together with its id.
    const std::string id = photo.Id;
    StateOf(server).Photos[id] = std::move(photo);
    return id;
}

/// One step of the scripted helper on a player's order.
void HelperStep(Server& server, JastipJob& order, const std::string& helperId)
{
    if (order.Status == "open" && order.Funded && order.HelperId.empty())
    {
        // An order must be funded and without a helper to be taken, so one that a player already
        // helps with is left alone. The bond is only marked on the order; no chain transaction is
        // sent for it.
        order.HelperId = helperId;
        order.Bonded = true;
        order.AcceptedAt = server.Now();
        Touch(server, order, "accepted");
        Say(server, order, helperId, "On my way to the store!");
    }
    else if (order.HelperId != helperId)
        return;
    else if (order.MutualCancelBuyer && !order.MutualCancelHelper)
    {
        // Agrees to the buyer's request to cancel. This branch comes before those that advance the
        // order, so a cancellation wins over the next delivery step.
        order.MutualCancelHelper = true;
        Touch(server, order, "cancelled");
    }
    else if (order.Status == "accepted" && !IsParcel(order) && order.BuyerApprovalState != "pending")
    {
        // The shop charged a little under the ceiling, to the cent.
        order.ActualItemKusdUnits =
            std::max<std::int64_t>(10'000, order.ItemCeilingKusdUnits * 9 / 10 / 10'000 * 10'000);
        // The divisions above round the cost down: a ceiling of 2,845,000 gives 2,560,500 and then
        // 2,560,000, with 10,000 as the least. The photo must be stored before its digest can be
        // copied to the order.
        order.ReceiptEvidenceId = StorePhoto(server, order, "receipt");
        order.EvidenceHash = StateOf(server).Photos[order.ReceiptEvidenceId].Sha256;
        order.ReceiptNote = "Bought everything on the list.";
        // The next step takes the order on to in_transit. A parcel skips the receipt and goes
        // there straight from accepted.
        Touch(server, order, "receipt_submitted");
    }
    else if (order.Status == "accepted" || order.Status == "receipt_submitted")
        Touch(server, order, "in_transit");
    else if (order.Status == "in_transit")
    {
        order.DropoffEvidenceId = StorePhoto(server, order, "dropoff");
        order.DeliveredAt = server.Now();
        // The helper's last step: no branch here handles a delivered order, which then waits for
        // its buyer.
        Touch(server, order, "delivered");
    }
}

/// One step of the scripted buyer on its order, which a player helps with.
void BuyerStep(Server& server, JastipJob& order)
{
    if (order.BuyerApprovalState == "pending")
    {
        // An open approval is answered before anything else, and always with yes. The status stays
        // as it is; only the time of change is renewed, so the buyer's next step waits again.
        order.BuyerApprovalState = "approved";
        Touch(server, order);
    }
    else if (order.MutualCancelHelper && !order.MutualCancelBuyer)
    {
        order.MutualCancelBuyer = true;
        Touch(server, order, "cancelled");
    }
    else if (order.Status == "delivered")
    {
        // Delivery is accepted without a check, and the order goes straight to released, which
        // counts as finished.
        order.CompletedAt = server.Now();
        order.Released = true;
        Touch(server, order, "released");
    }
}

/// The scripted buyer's standing job for players in helper mode.
void PostJob(Server& server, const std::string& buyerId)
{
    // The item, its price and the summary below are written out for this store, so reordering the
    // table or changing its latte means changing them here. The ceiling of 5,600,000 is two lattes
    // at 2,800,000.
    const Store& store = Stores().front();
    const Town::Place where = Town::FromSquare(store.East, store.North);
    const Town::Place drop = Town::FromSquare(-120, -220);
    JastipJob order{.Id = server.NewId("jst"),
                    .BuyerId = buyerId,
                    .PartnerId = store.Id,
                    .StoreName = store.Name,
                    .StoreLat = where.Latitude,
                    .StoreLon = where.Longitude,
                    .DropLabel = "Harbour Apartments, Tower B",
                    .DropLat = drop.Latitude,
                    .DropLon = drop.Longitude,
                    .ItemsSummary = "2x Iced Palm Sugar Latte",
                    .Items = {{"kopi-susu", "Iced Palm Sugar Latte", 2, 2'800'000, "Less ice"}},
                    .DistanceM = 1'400,
                    .ItemCeilingKusdUnits = 5'600'000,
                    .DeliveryFeeKusdUnits = 1'200'000,
                    .TipKusdUnits = 300'000,
                    .PaymentAsset = "KUSD",
                    .Pin = std::to_string(server.RandomInt(1000, 10000)),
                    .Funded = true,
                    .ReleaseSecret = Sha256Hex(server.NewUuid()),
                    .CreatedAt = server.Now(),
                    .ChangedAt = server.Now()};
    // The key is read before the contents are moved, as the assignment itself runs only after both
    // sides have been evaluated.
    StateOf(server).Orders[order.Id] = std::move(order);
}
} // namespace

void RunScript(Server& server)
{
    JastipState& state = StateOf(server);
    if (!state.Scripted)
        return;
    const std::string helperId = server.ScriptedUser(state.HelperUserId, "Sandbox Helper").Id;
    const std::string buyerId = server.ScriptedUser(state.BuyerUserId, "Sandbox Buyer").Id;
    bool jobPosted = false;
    for (auto& [id, order] : state.Orders)
    {
        // Each order gets at most one step in a run, and none while it is finished or still
        // waiting.
        if (IsFinished(order) || !Waited(server, order))
        {
            // A standing job that is merely waiting still counts, or a second would be posted
            // beside it. A finished one does not, which makes room for the next.
            jobPosted |= order.BuyerId == buyerId && !IsFinished(order);
            continue;
        }
        if (order.BuyerId == buyerId)
        {
            // Set even if this step finishes the job, so its successor is posted on a later run.
            // Testing the buyer first also keeps the scripted helper from taking the scripted
            // buyer's job.
            jobPosted = true;
            BuyerStep(server, order);
        }
        else
            HelperStep(server, order, helperId);
    }
    // Decided after the loop, since only then has every order been looked at, and adding one would
    // change the collection being walked.
    if (!jobPosted)
        PostJob(server, buyerId);
}
} // namespace Sandbox::JastipService
