// What the buyer and the helper do to a live personal-shopper order, each one call of the server: the steps, whose
// answer replaces the active order, and the proof photos, the order chat and the receipt photo, which touch at most the
// order's caches.

#include "Scripts/Core/Commerce/PibboJastipLive.h"

#include "Scripts/Core/Commerce/PibboCommerceEngine.h"

#include "Engine/Core/Crypto.h"
#include "Engine/Core/Text.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Core/PibboSfx.h"
#include "Scripts/Network/PibboJastipApi.h"
#include "Scripts/Network/PibboRideApi.h"

namespace ZuviQuest::Core
{
namespace
{
using Network::ApiResult;
using Network::JastipOrderResponse;
using Network::PibboJastipApi;

constexpr auto MissingOrderId = "Missing orderId";

/// Reports an input error at once, without a sound; true when there was one.
bool RefuseEmpty(const std::string& orderId, const PibboJastipLive::ActionCallback& done)
{
    // The callback is borrowed, not consumed, so the caller can still move it into the routine
    // when the id is present.
    if (!orderId.empty())
        return false;
    if (done)
        done(false, MissingOrderId);
    return true;
}

// Gives the server either 64 hex digits or, for a blank input, an empty string; free text is
// replaced by its SHA-256.
std::string NormalizedHash(std::string_view hash)
{
    return PibboCommerceEngine::NormalizeEvidenceHash64(hash).value_or("");
}

// Asked again after each wait that leads to a cache write, since the active order may have been
// replaced or cleared in the meantime.
bool IsOrder(const PibboCommerceEngine::OrderPtr& order, std::string_view serverOrderId)
{
    return order && order->ServerOrderId == serverOrderId;
}
} // namespace

// Shared course of the steps that must answer with an order. The request and the texts are taken
// by value because the routine outlives the method that started it. `beforeApply`, `sound` and
// `done` may each be null.
Routine<> PibboJastipLive::RunJastipOrderAction(Routine<ApiResult<JastipOrderResponse>> call,
                                                std::function<void()> beforeApply, void (*sound)(),
                                                std::string successText, FailureText failureText, ActionCallback done)
{
    const auto result = co_await std::move(call);
    // A successful answer without an order counts as a failure here, since there would be nothing
    // to put in place of the active order.
    if (result.IsSuccess && result.Data && result.Data->Order)
    {
        if (beforeApply)
            beforeApply();
        // The new order is in place before the sound and the callback, so a callback that reads
        // the active order sees the result of its own step.
        ApplyLiveJastipOrder(*result.Data->Order, true);
        if (sound)
            sound();
        if (done)
            done(true, successText);
        co_return;
    }
    // Played even when no callback was given, so a failed step is still heard.
    PibboSfx::PlayError();
    if (!done)
        co_return;
    // The gate prompt is recorded only for a caller who hears of it.
    done(false, failureText == FailureText::Gate ? Host().ResolveAndRecordEscrowGate(result)
                                                 : Network::PibboRideApi::ErrorMessage(result));
}

// Kept apart from `RunJastipOrderAction` because a cancellation may succeed without an order in
// the answer, which that routine would report as an error.
Routine<> PibboJastipLive::RunJastipCancel(Routine<ApiResult<JastipOrderResponse>> call, bool mutual,
                                           ActionCallback done)
{
    const auto result = co_await std::move(call);
    if (!result.IsSuccess)
    {
        PibboSfx::PlayError();
        if (done)
            done(false, Network::PibboRideApi::ErrorMessage(result));
        co_return;
    }
    // An answer with an order is applied like that of any other step. Without one, a mutual cancel
    // asks the server for the current state, as the success text speaks only of a recorded
    // agreement, while a plain cancel drops the active order.
    if (result.Data && result.Data->Order)
        ApplyLiveJastipOrder(*result.Data->Order, true);
    else if (mutual)
        RefreshJastipActive(nullptr);
    else
        Host().ClearActiveOrder();
    if (done)
        done(true, mutual ? T("Mutual cancel recorded.", "Pembatalan sepakat dicatat.")
                          : T("Jastip order cancelled.", "Order Jastip dibatalkan."));
}

void PibboJastipLive::CreateLiveJastipOrder(std::string partnerId, std::string storeName, std::string dropLabel,
                                            std::string itemsSummary, PibboVehicleType vehicle, int distanceM,
                                            std::int64_t itemCeilingKusdUnits, double storeLat, double storeLon,
                                            double dropLat, double dropLon, std::int64_t deliveryFeeKusdUnits,
                                            std::int64_t tipKusdUnits, std::string paymentAsset, ActionCallback done)
{
    // The short form sends neither cart lines nor a drop note; both go as absent rather than
    // empty.
    CreateLiveJastipOrder(std::move(partnerId), std::move(storeName), std::move(dropLabel), std::move(itemsSummary),
                          vehicle, distanceM, itemCeilingKusdUnits, storeLat, storeLon, dropLat, dropLon,
                          deliveryFeeKusdUnits, tipKusdUnits, std::move(paymentAsset), std::nullopt, std::nullopt,
                          std::move(done));
}

void PibboJastipLive::CreateLiveJastipOrder(std::string partnerId, std::string storeName, std::string dropLabel,
                                            std::string itemsSummary, PibboVehicleType vehicle, int distanceM,
                                            std::int64_t itemCeilingKusdUnits, double storeLat, double storeLon,
                                            double dropLat, double dropLon, std::int64_t deliveryFeeKusdUnits,
                                            std::int64_t tipKusdUnits, std::string paymentAsset,
                                            std::optional<std::vector<Network::JastipCartLineInput>> items,
                                            std::optional<std::string> dropNote, ActionCallback done)
{
    // Checked before the request is built, since the moves below empty the arguments and the
    // callback.
    if (!SignedInOrRefuse(T("Sign in to place a live Jastip order.", "Masuk untuk membuat order Jastip live."), done))
        return;
    // Every vehicle type other than `Mobil` is sent as "motor".
    const std::string vehicleCode = vehicle == PibboVehicleType::Mobil ? "car" : "motor";
    Host().Start(RunJastipOrderAction(
        PibboJastipApi::CreateOrder(std::move(partnerId), std::move(storeName), std::move(dropLabel),
                                    std::move(itemsSummary), vehicleCode, distanceM, itemCeilingKusdUnits,
                                    deliveryFeeKusdUnits, storeLat, storeLon, dropLat, dropLon, tipKusdUnits,
                                    std::move(paymentAsset), std::move(items), std::move(dropNote)),
        nullptr, &PibboSfx::PlayEscrowLock, T("Live Jastip order created!", "Order Jastip live dibuat!"),
        FailureText::Plain, std::move(done)));
}

void PibboJastipLive::AcceptLiveJastipOffer(std::string orderId, ActionCallback done)
{
    if (RefuseEmpty(orderId, done))
        return;
    // Runs only after the server has agreed, so a refused job stays in the list. The id is
    // captured by copy because this method's parameter is gone by then, while `this` is a plain
    // pointer and must stay valid until the answer arrives.
    const auto takeJob = [this, orderId] {
        std::erase_if(_openOffers, [&](const Network::JastipOrderDto& job) { return job.Id == orderId; });
        // Raised after the removal and before the accepted order is applied: listeners see the
        // shortened list but still the previous active order.
        OnJastipOpenOffersChanged.Raise();
    };
    // A refusal goes through the host's gate handling, so what the server asks for first can be
    // recorded as well as shown.
    Host().Start(RunJastipOrderAction(PibboJastipApi::Accept(orderId), takeJob, &PibboSfx::PlayRideHonk,
                                      T("Jastip job accepted!", "Order Jastip diterima!"), FailureText::Gate,
                                      std::move(done)));
}

void PibboJastipLive::UploadLiveJastipEvidence(std::string orderId, std::string kind, std::string jpegBytes,
                                               std::optional<double> lat, std::optional<double> lon,
                                               std::optional<double> accuracyM, std::optional<std::string> note,
                                               EvidenceCallback done)
{
    // The id is tested first, so when both are missing the message names the id. `RefuseEmpty`
    // doesn't fit here, because this callback also carries the evidence.
    const char* refusal = orderId.empty() ? MissingOrderId : jpegBytes.empty() ? "Missing photo bytes" : nullptr;
    if (refusal)
    {
        if (done)
            done(false, std::nullopt, refusal);
        return;
    }
    Host().Start(RunEvidenceUpload(std::move(orderId), std::move(kind), std::move(jpegBytes), lat, lon, accuracyM,
                                   std::move(note), std::move(done)));
}

Routine<> PibboJastipLive::RunEvidenceUpload(std::string orderId, std::string kind, std::string jpegBytes,
                                             std::optional<double> lat, std::optional<double> lon,
                                             std::optional<double> accuracyM, std::optional<std::string> note,
                                             EvidenceCallback done)
{
    // The photo travels as Base64 text, four characters for every three bytes, so 300 000 bytes
    // become 400 000 characters.
    const auto result = co_await PibboJastipApi::UploadEvidence(
        std::move(orderId), std::move(kind), ToBase64(jpegBytes), lat, lon, accuracyM, std::move(note));
    // The evidence record is required for success. The upload leaves the active order untouched;
    // the photo is tied to a receipt, delivery, dispute, proposal or message by passing an
    // evidence id to that later call.
    if (result.IsSuccess && result.Data && result.Data->Evidence)
    {
        if (done)
            done(true, result.Data->Evidence, "");
        co_return;
    }
    PibboSfx::PlayError();
    if (done)
        done(false, std::nullopt, Network::PibboRideApi::ErrorMessage(result));
}

void PibboJastipLive::SubmitLiveJastipReceipt(std::string orderId, std::int64_t actualKusdUnits, std::string note,
                                              std::string evidenceHash, ActionCallback done)
{
    // The empty evidence id stands for a receipt without an uploaded photo.
    SubmitLiveJastipReceiptWithEvidence(std::move(orderId), actualKusdUnits, std::move(note), std::move(evidenceHash),
                                        "", std::move(done));
}

void PibboJastipLive::SubmitLiveJastipReceiptWithEvidence(std::string orderId, std::int64_t actualKusdUnits,
                                                          std::string note, std::string evidenceHash,
                                                          std::string evidenceId, ActionCallback done)
{
    if (RefuseEmpty(orderId, done))
        return;
    // The receipt takes effect locally only through the order in the answer; the amount entered is
    // not written to the active order here.
    Host().Start(RunJastipOrderAction(
        PibboJastipApi::SubmitReceipt(orderId, actualKusdUnits, std::move(note), NormalizedHash(evidenceHash),
                                      std::move(evidenceId)),
        nullptr, &PibboSfx::PlayReceiptSnap, T("Receipt saved to server!", "Struk tersimpan di server!"),
        FailureText::Gate, std::move(done)));
}

void PibboJastipLive::MarkLiveJastipDelivered(std::string orderId, std::string evidenceHash, ActionCallback done)
{
    // Sends no photo id and no position. The position is absent rather than 0, 0, which would be a
    // real place.
    MarkLiveJastipDeliveredWithEvidence(std::move(orderId), std::move(evidenceHash), "", std::nullopt, std::nullopt,
                                        std::move(done));
}

void PibboJastipLive::MarkLiveJastipDeliveredWithEvidence(std::string orderId, std::string evidenceHash,
                                                          std::string evidenceId, std::optional<double> lat,
                                                          std::optional<double> lon, ActionCallback done)
{
    if (RefuseEmpty(orderId, done))
        return;
    // Delivery doesn't finish the order: the buyer's PIN follows through `ConfirmLiveJastipOrder`.
    Host().Start(RunJastipOrderAction(
        PibboJastipApi::Deliver(orderId, NormalizedHash(evidenceHash), std::move(evidenceId), lat, lon), nullptr,
        &PibboSfx::PlayCoin,
        T("Marked delivered! Buyer can verify PIN.", "Ditandai tiba! Pembeli bisa verifikasi PIN."), FailureText::Plain,
        std::move(done)));
}

void PibboJastipLive::ConfirmLiveJastipOrder(std::string orderId, std::string pin, ActionCallback done)
{
    if (RefuseEmpty(orderId, done))
        return;
    // No PIN is compared on this side; the server decides, and a wrong one comes back as an
    // ordinary failure with its message. The order changes only when the answer brings the new
    // state.
    Host().Start(RunJastipOrderAction(
        PibboJastipApi::Confirm(orderId, std::move(pin)), nullptr, &PibboSfx::PlayHandshakeComplete,
        T("PIN verified! Order completed.", "PIN terverifikasi! Order selesai."), FailureText::Gate, std::move(done)));
}

void PibboJastipLive::CancelLiveJastipOrder(std::string orderId, std::string reason, ActionCallback done)
{
    if (RefuseEmpty(orderId, done))
        return;
    // The `false` marks a one-sided cancel, so an answer without an order clears the active order.
    Host().Start(RunJastipCancel(PibboJastipApi::Cancel(orderId, std::move(reason)), false, std::move(done)));
}

void PibboJastipLive::MutualCancelLiveJastipOrder(std::string orderId, std::string reason, ActionCallback done)
{
    if (RefuseEmpty(orderId, done))
        return;
    // The `true` keeps the active order when the answer has none, and refreshes it instead.
    Host().Start(RunJastipCancel(PibboJastipApi::MutualCancel(orderId, std::move(reason)), true, std::move(done)));
}

void PibboJastipLive::DisputeLiveJastipOrder(std::string orderId, std::string reason, std::string evidenceHash,
                                             ActionCallback done)
{
    // The plain form files the dispute under the category "other", without a photo.
    DisputeLiveJastipOrderStructured(std::move(orderId), "other", std::move(reason), std::move(evidenceHash), "",
                                     std::move(done));
}

void PibboJastipLive::DisputeLiveJastipOrderStructured(std::string orderId, std::string category, std::string reason,
                                                       std::string evidenceHash, std::string evidenceId,
                                                       ActionCallback done)
{
    if (RefuseEmpty(orderId, done))
        return;
    // Success is silent here, as the sound is null; only a failure plays one. The reason is sent
    // as typed, while the evidence hash is normalised first.
    Host().Start(RunJastipOrderAction(PibboJastipApi::Dispute(orderId, std::move(reason), NormalizedHash(evidenceHash),
                                                              std::move(category), std::move(evidenceId)),
                                      nullptr, nullptr,
                                      T("Dispute opened for 2/3 mediation.", "Sengketa dibuka untuk mediasi 2/3."),
                                      FailureText::Plain, std::move(done)));
}

void PibboJastipLive::ProposeLiveJastipChange(std::string orderId, std::string reason, std::string proposedSummary,
                                              std::optional<std::int64_t> proposedActualKusdUnits,
                                              std::string evidenceId, ActionCallback done)
{
    if (RefuseEmpty(orderId, done))
        return;
    // An absent amount means that the proposal names no new price, which differs from proposing 0.
    Host().Start(RunJastipOrderAction(
        PibboJastipApi::ProposeChange(orderId, std::move(reason), std::move(proposedSummary), proposedActualKusdUnits,
                                      std::move(evidenceId)),
        nullptr, nullptr, T("Change proposal sent to buyer!", "Usulan perubahan dikirim ke pembeli!"),
        FailureText::Plain, std::move(done)));
}

void PibboJastipLive::ApproveLiveJastipChange(std::string orderId, bool approved, std::string note, ActionCallback done)
{
    if (RefuseEmpty(orderId, done))
        return;
    // Approval and refusal share this call, and the success text is the same for both; the flag
    // alone tells them apart.
    Host().Start(RunJastipOrderAction(PibboJastipApi::ApproveChange(orderId, approved, std::move(note)), nullptr,
                                      nullptr, T("Decision recorded!", "Keputusan tersimpan!"), FailureText::Plain,
                                      std::move(done)));
}

// The order chat

void PibboJastipLive::RefreshJastipMessages(std::string orderId, MessagesCallback done)
{
    if (orderId.empty())
    {
        if (done)
            done(false, std::nullopt, MissingOrderId);
        return;
    }
    Host().Start(RunMessagesRefresh(std::move(orderId), std::move(done)));
}

Routine<> PibboJastipLive::RunMessagesRefresh(std::string orderId, MessagesCallback done)
{
    // The id is copied, not moved, into the request because it is needed again to compare with the
    // active order.
    const auto result = co_await PibboJastipApi::GetMessages(orderId);
    if (!result.IsSuccess || !result.Data)
    {
        // Without an error sound, unlike the steps: the refresh also runs by itself after a sent
        // message, where a failure shouldn't disturb the user.
        if (done)
            done(false, std::nullopt, Network::PibboRideApi::ErrorMessage(result));
        co_return;
    }
    // An answer without a list counts as an empty chat, so it also empties the cache of the
    // matching order.
    auto messages = result.Data->Messages.value_or(std::vector<Network::JastipMessageDto>{});
    // Read after the wait, so it is the order active now and not the one at the time of the
    // request.
    const auto& order = Host()._activeOrder;
    if (IsOrder(order, orderId) && order->ServiceType == PibboServiceType::Jastip)
    {
        const std::size_t before = order->CachedMessages.size();
        // The cache is replaced before the event, so listeners read the new list.
        order->CachedMessages = messages;
        // Compares only the number of messages, so repeated refreshes that bring nothing new raise
        // no event. A list of equal length still replaces the cache.
        if (messages.size() != before)
            OnJastipMessagesChanged.Raise();
    }
    // The caller gets the messages even when the order is no longer the active one and nothing was
    // cached.
    if (done)
        done(true, messages, "");
}

void PibboJastipLive::SendLiveJastipMessage(std::string orderId, std::string text, std::string evidenceId,
                                            ActionCallback done)
{
    if (RefuseEmpty(orderId, done))
        return;
    // A photo may go without words, so blank text is refused only when there is no evidence id
    // either.
    if (Text::IsBlank(text) && evidenceId.empty())
    {
        if (done)
            done(false, T("Enter a message first.", "Tulis pesan dulu."));
        return;
    }
    Host().Start(RunSendMessage(std::move(orderId), std::move(text), std::move(evidenceId), std::move(done)));
}

Routine<> PibboJastipLive::RunSendMessage(std::string orderId, std::string text, std::string evidenceId,
                                          ActionCallback done)
{
    const auto result = co_await PibboJastipApi::SendMessage(orderId, std::move(text), std::move(evidenceId));
    if (!result.IsSuccess)
    {
        PibboSfx::PlayError();
        if (done)
            done(false, Network::PibboRideApi::ErrorMessage(result));
        co_return;
    }
    const auto& order = Host()._activeOrder;
    // Shows the sent message at once from the answer, without waiting for the refresh below.
    if (IsOrder(order, orderId) && result.Data && result.Data->Message)
    {
        order->CachedMessages.push_back(*result.Data->Message);
        OnJastipMessagesChanged.Raise();
    }
    // Replaces the appended entry with the server's full list. If the cache went from 4 to 5
    // messages above and the server also returns 5, no second event is raised. The callback below
    // doesn't depend on this refresh succeeding.
    RefreshJastipMessages(orderId, nullptr);
    if (done)
        done(true, T("Message sent.", "Pesan terkirim."));
}

// The receipt photo

void PibboJastipLive::FetchLiveReceiptPhoto(std::string orderId, std::string evidenceId, BytesCallback done)
{
    if (orderId.empty() || evidenceId.empty())
    {
        if (done)
            done(false, "", "Missing evidenceId");
        return;
    }
    const auto& order = Host()._activeOrder;
    // Order, evidence id and non-empty bytes must all match before the stored photo is used. The
    // callback then runs within this call, before it returns, so callers must be ready for an
    // immediate answer.
    if (IsOrder(order, orderId) && order->CachedReceiptEvidenceId == evidenceId && !order->CachedReceiptBytes.empty())
    {
        if (done)
            done(true, order->CachedReceiptBytes, "");
        return;
    }
    Host().Start(RunReceiptDownload(std::move(orderId), std::move(evidenceId), std::move(done)));
}

Routine<> PibboJastipLive::RunReceiptDownload(std::string orderId, std::string evidenceId, BytesCallback done)
{
    const auto download = co_await PibboJastipApi::DownloadEvidenceBytes(orderId, evidenceId);
    const auto& order = Host()._activeOrder;
    // An empty download or one for an order no longer active is not stored, so the next request
    // for it asks the server again.
    if (download.Ok && !download.Bytes.empty() && IsOrder(order, orderId))
    {
        // Bytes and id are stored together, because the lookup in `FetchLiveReceiptPhoto` trusts
        // the id to describe the bytes. The order holds one photo, so a different evidence id
        // replaces the earlier one.
        order->CachedReceiptBytes = download.Bytes;
        order->CachedReceiptEvidenceId = evidenceId;
    }
    // Passes on the outcome of the download itself, whether or not the photo was cached, and plays
    // no sound on failure.
    if (done)
        done(download.Ok, download.Bytes, download.Error);
}
} // namespace ZuviQuest::Core
