/*
 * Builds the cards of a live order and sends what buyer and helper decide to the commerce engine
 * under the order's server id. Approvals, proposals and disputes show a loading state, call the
 * engine and report the answer in a toast, from a callback wrapped by _hub.Guarded. Toggles and
 * choices are stored first and then rebuild the whole hub, which is why drafts are kept in members
 * and not only in the input fields. The receipt photo and dispute evidence are read from the
 * shared hub state, and _evidenceCameras does the loading and the camera work.
 */
#include "Scripts/UI/Commerce/PibboCommerceHubModal.Jastip.Cards.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Text.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.Booking.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.Jastip.Evidence.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.State.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

// The cards through which buyer and helper settle a live personal-shopper order: the buyer's approval of a proposed
// change, the helper's proposal, the receipt and refund check, the order chat and the structured dispute.
namespace ZuviQuest::UI
{
namespace
{
constexpr Color ApprovalFill{1, 0.94f, 0.78f, 1};
constexpr Color ApprovalInk{0.56f, 0.28f, 0.02f, 1};
constexpr Color ReceiptInk{0.08f, 0.4f, 0.32f, 1};
constexpr Color DisputeToggleFill{1, 0.88f, 0.88f, 1};
constexpr float ReceiptPhotoHeight = 320;
constexpr float ChatSendWidth = 180;
// Limits the lines drawn, not the messages counted in the toggle's label.
constexpr std::size_t ChatLinesShown = 6;
// Amounts are sent as whole units, a millionth of a KUSD each; this factor converts what the
// helper types.
constexpr double KusdUnitsPerKusd = 1'000'000;

// Key is the language-independent name, used in node names and, for disputes, as the category sent
// to the engine. En and Id are the two label texts handed to T.
struct Choice
{
    const char* Key;
    const char* En;
    const char* Id;
};
// Two rows of two; the fifth category stands apart below because it gets a row to itself.
constexpr std::array<std::array<Choice, 2>, 2> DisputeRows12{{
    {{{"missing_item", "Item Missing", "Barang Kurang"}, {"damaged", "Damaged", "Rusak"}}},
    {{{"price_fraud", "Price Fraud", "Harga Curang"}, {"no_delivery", "No Delivery", "Tak Diantar"}}},
}};
constexpr Choice DisputeOther{"other", "Other", "Lainnya"};
// Pairs the enum value that is stored and compared with its label. Here the Key only names the
// button.
struct ChangeChoice
{
    ProposedChangeKind Kind;
    Choice Text;
};
constexpr std::array<ChangeChoice, 2> ChangeKinds{
    {{ProposedChangeKind::OutOfStock, {"out_of_stock", "Out of Stock", "Stok Habis"}},
     {ProposedChangeKind::PriceOver, {"price_over", "Price Over", "Harga Naik"}}}};
} // namespace

// Buyer approval

void PibboCommerceHubModal::LiveShopCardsView::BuildBuyerApprovalAlertCard(PibboCommerceEngine&, const OrderPtr& order)
{
    Node& card = _hub.MakeRoundedPanel(_hub.Body(), "BuyerApprovalCard", ApprovalFill, {22, 22, 18, 18}, 12);
    _hub.MakeBlockText(card, "Title", T("Helper Proposed Change", "Kurir Mengusulkan Perubahan"), 40, HeadingFont(),
                       ApprovalInk, 56, Align::Left);
    // The helper's own summary is preferred; the general sentence fills in when none came with the
    // order.
    std::string detail = order->BuyerApprovalSummary.empty()
                             ? T("Item out of stock or price changed.", "Stok habis atau harga berubah.")
                             : order->BuyerApprovalSummary;
    // A proposed amount of 0 or less means that no new price was named, so none is shown.
    if (order->BuyerApprovalProposedUnits > 0)
        detail += "  •  " + PibboCommerceEngine::FormatKusd(order->BuyerApprovalProposedUnits);
    _hub.MakeBlockText(card, "Detail", detail, 36, BodyFont(), NavyInk, 96, Align::Left);

    // The handlers keep the server id as a copy, so a later tap does not depend on the order
    // object.
    const std::string orderId = order->ServerOrderId;
    // Builds the handler for both consenting buttons. Each sends approval as true; only the note,
    // approve_sub or buy_available, tells the engine which of the two the buyer chose, so the
    // notes must stay distinct.
    const auto decide = [this, orderId](std::string loading, std::string note) {
        return [this, orderId, loading = std::move(loading), note = std::move(note)] {
            PibboSfx::PlayTap();
            PibboCommerceEngine* engine = PibboCommerceEngine::Instance();
            if (!engine)
                return;
            _hub.SetLoading(loading);
            engine->ApproveLiveJastipChange(
                orderId, true, note, _hub.Guarded([this](bool ok, const std::string& m) { _hub.LiveToast(ok, m); }));
        };
    };
    Node& row = MakeHRow(card, "ApprovalRow", TouchMin, GapMin, true);
    _hub.MakeFlexBtn(row, "ApproveSubBtn", T("Approve Sub", "Setuju Ganti"), MintAccent, NavyInk, 36, TouchMin,
                     decide(T("Approving substitution...", "Menyetujui pengganti..."), "approve_sub"));
    _hub.MakeFlexBtn(row, "BuyAvailableBtn", T("Buy Available", "Beli Yg Ada"), SkyPrimary, NavyInk, 36, TouchMin,
                     decide(T("Confirming available items...", "Mengonfirmasi barang tersedia..."), "buy_available"));
    _hub.MakeFlexBtn(
        card, "ApprovalMutualCancelBtn", T("Mutual Cancel", "Batal Sepakat"), CancelFill, CoralPop, 36, TouchMin,
        [this, orderId] {
            PibboSfx::PlayTap();
            PibboCommerceEngine* engine = PibboCommerceEngine::Instance();
            if (!engine)
                return;
            _hub.SetLoading(T("Requesting mutual cancel...", "Mengirim batal sepakat..."));
            // The decline must stand before the cancel is asked for.
            engine->ApproveLiveJastipChange(
                orderId, false, "mutual_cancel", _hub.Guarded([this, orderId](bool ok, const std::string& m) {
                    // This runs when the answer to the decline arrives, so the engine is looked up
                    // again. If the decline failed, the cancel is not sent and the player sees the
                    // message of that first call; otherwise the toast waits for the answer to the
                    // cancel.
                    PibboCommerceEngine* current = PibboCommerceEngine::Instance();
                    if (!ok || !current)
                        return _hub.LiveToast(false, m);
                    current->MutualCancelLiveJastipOrder(
                        orderId, "Buyer declined substitution",
                        _hub.Guarded([this](bool done, const std::string& answer) { _hub.LiveToast(done, answer); }));
                }));
        });
}

// Helper proposal

std::optional<std::int64_t> PibboCommerceHubModal::LiveShopCardsView::ParseProposedPriceUnits(const std::string& text)
{
    // A comma is accepted as the decimal sign: " 12,5 " is trimmed and becomes "12.5". Text that
    // is not a number, and values of zero or less, yield no price.
    const std::optional<double> kusd = ParseDouble(Text::Replace(Text::Trim(text), ",", "."));
    if (!kusd || *kusd <= 0)
        return std::nullopt;
    // Rounds instead of cutting off, since a decimal fraction may not be exact as a double. 12.5
    // KUSD becomes 12,500,000 units.
    return RoundToInt64(*kusd * KusdUnitsPerKusd);
}

void PibboCommerceHubModal::LiveShopCardsView::BuildHelperProposeChangeSection(PibboCommerceEngine&,
                                                                               const OrderPtr& order)
{
    Node& card = _hub.MakeRoundedPanel(_hub.Body(), "ProposeChangeCard", ButterFill, {22, 22, 18, 18}, 12);
    _hub.MakeFlexBtn(card, "ProposeToggle", T("Item Out / Price Issue", "Barang Habis / Harga Beda"), SunnyGold,
                     NavyInk, 38, TouchMin, [this] {
                         PibboSfx::PlayTap();
                         // The flag is flipped before the rebuild, which draws the card again in
                         // its new form. While it is closed only this button is built.
                         _proposeChangeExpanded = !_proposeChangeExpanded;
                         _hub.RebuildAll();
                     });
    if (!_proposeChangeExpanded)
        return;
    Node& kinds = MakeHRow(card, "ProposeKinds", TouchMin, GapMin, true);
    for (const auto& [kindCode, kind] : ChangeKinds)
    {
        // The chosen kind is marked by colour alone. A tap on another kind stores it and rebuilds,
        // so the marking follows from the member and no button has to be reset.
        const bool chosen = _proposeIssueType == kindCode;
        _hub.MakeFlexBtn(kinds, std::string("Kind_") + kind.Key, T(kind.En, kind.Id), chosen ? CoralPop : Color::White,
                         chosen ? Color::White : NavyInk, 36, TouchMin, [this, kindCode] {
                             PibboSfx::PlayTap();
                             _proposeIssueType = kindCode;
                             _hub.RebuildAll();
                         });
    }
    // The field starts from the draft member and is tied to it by KeepText. Picking a kind
    // rebuilds the card, and the new field then starts from the saved draft instead of being
    // empty.
    InputField& summary =
        _hub.MakeTallInput(card, "ProposeSummaryIn", _proposeSummaryStr,
                           T("Substitute / issue note...", "Usulan pengganti / catatan..."), TouchMin, true);
    _hub.KeepText(summary, _proposeSummaryStr);
    InputField& price =
        _hub.MakeTallInput(card, "ProposePriceIn", _proposePriceStr,
                           T("New actual KUSD (optional)", "Nominal KUSD baru (opsional)"), TouchMin, true);
    price.SetKind(InputKind::Decimal);
    _hub.KeepText(price, _proposePriceStr);
    // Refs are captured in place of plain references because a rebuild may destroy the fields
    // while the handler still exists.
    const Ref<InputField> summaryRef = summary;
    const Ref<InputField> priceRef = price;
    const std::string orderId = order->ServerOrderId;
    _hub.MakeFlexBtn(card, "SendProposalBtn", T("Send Proposal to Buyer", "Kirim Usulan ke Pembeli"), MintAccent,
                     NavyInk, 38, TouchMin, [this, summaryRef, priceRef, orderId] {
                         PibboSfx::PlayTap();
                         // The text comes from the field while it is alive and otherwise from the
                         // saved draft.
                         SendProposal(orderId, summaryRef.IsAlive() ? summaryRef->Text() : _proposeSummaryStr,
                                      priceRef.IsAlive() ? priceRef->Text() : _proposePriceStr);
                     });
}

// The description is mandatory, the price is not: a price that ParseProposedPriceUnits does not
// accept is passed on as no value, and the proposal still goes out.
void PibboCommerceHubModal::LiveShopCardsView::SendProposal(const std::string& orderId, const std::string& proposalText,
                                                            const std::string& priceText)
{
    // Trimming comes before the test, so a note made only of spaces is refused as empty.
    const std::string proposal = Text::Trim(proposalText);
    if (proposal.empty())
        return _hub.LiveToast(false,
                              T("Describe the change or substitute first.", "Tulis usulan pengganti terlebih dahulu."));
    PibboCommerceEngine* engine = PibboCommerceEngine::Instance();
    if (!engine)
        return;
    // The reason is worded in the helper's current language and joined to the note, as in "Item
    // out of stock: other brand". The bare note is passed as a separate argument too.
    const std::string prefix = _proposeIssueType == ProposedChangeKind::PriceOver
                                   ? T("Price over ceiling", "Harga melebihi batas")
                                   : T("Item out of stock", "Stok barang habis");
    _hub.SetLoading(T("Sending proposal...", "Mengirim usulan..."));
    engine->ProposeLiveJastipChange(orderId, prefix + ": " + proposal, proposal, ParseProposedPriceUnits(priceText), {},
                                    _hub.Guarded([this](bool ok, const std::string& m) {
                                        // The form closes only on success. After a failure it
                                        // stays open, with the draft kept for another try.
                                        if (ok)
                                        {
                                            _proposeChangeExpanded = false;
                                            _hub.RebuildAll();
                                        }
                                        _hub.LiveToast(ok, m);
                                    }));
}

// Receipt check

void PibboCommerceHubModal::LiveShopCardsView::BuildBuyerReceiptProofCard(PibboCommerceEngine& engine,
                                                                          const OrderPtr& order)
{
    Node& card = _hub.MakeRoundedPanel(_hub.Body(), "ReceiptProofCard", WellFill, {22, 22, 18, 18}, 12);
    _hub.MakeBlockText(card, "Header", T("Receipt & Refund Check", "Verifikasi Struk & Refund"), 38, HeadingFont(),
                       NavyInk, 52, Align::Left);
    const std::string ceiling = PibboCommerceEngine::FormatKusd(order->ItemCeilingKusdUnits);
    // An actual amount of 0 means that no receipt total is known yet, so a word stands in its
    // place. The ceiling and refund are always printed as amounts.
    const std::string actual = order->ActualReceiptKusdUnits > 0
                                   ? PibboCommerceEngine::FormatKusd(order->ActualReceiptKusdUnits)
                                   : T("Pending", "Menunggu");
    const std::string refund = PibboCommerceEngine::FormatKusd(order->AutoRefundKusdUnits);
    _hub.MakeBlockText(card, "Amounts",
                       T("Ceiling: " + ceiling + "  |  Actual: " + actual + "\nAuto-Refund: " + refund,
                         "Batas: " + ceiling + "  |  Struk Asli: " + actual + "\nAuto-Refund: " + refund),
                       36, BodyFont(), ReceiptInk, 104, Align::Left);
    // Without a receipt id there is nothing to load, so the card ends with the amounts.
    if (order->ReceiptEvidenceId.empty())
        return;
    // The state holds one photo for the whole hub. Comparing ids keeps the photo of another
    // receipt from appearing on this order.
    const bool shown = _state.LoadedReceiptEvidenceId == order->ReceiptEvidenceId;
    // Building the card starts the load by itself, so no tap is needed. The test of the loading
    // flag keeps a rebuild during a running load from starting a second one.
    if (!shown && !_state.LoadingReceiptPhoto)
        _hub._evidenceCameras->StartLoadReceiptPhoto(engine, order->ServerOrderId, order->ReceiptEvidenceId);
    // The id can match while there is no texture. In that case no automatic load starts, which
    // keeps rebuilds from repeating it without end, and the button below remains as the way to try
    // again.
    if (shown && _state.LoadedReceiptTex)
    {
        Ui::Picture(card, "ReceiptPhoto", _state.LoadedReceiptTex,
                    {.minHeight = ReceiptPhotoHeight, .preferredHeight = ReceiptPhotoHeight});
        return;
    }
    const std::string orderId = order->ServerOrderId;
    const std::string evidenceId = order->ReceiptEvidenceId;
    _hub.MakeFlexBtn(card, "LoadReceiptPhotoBtn",
                     _state.LoadingReceiptPhoto ? T("Loading Receipt Photo...", "Memuat Foto Struk...")
                                                : T("Load Receipt Photo", "Muat Foto Struk"),
                     SkyPrimary, NavyInk, 36, TouchMin, [this, orderId, evidenceId] {
                         PibboSfx::PlayTap();
                         // The engine is looked up at the time of the tap; the reference passed to
                         // this function is not kept.
                         if (PibboCommerceEngine* current = PibboCommerceEngine::Instance())
                             _hub._evidenceCameras->StartLoadReceiptPhoto(*current, orderId, evidenceId);
                     });
}

// Chat

void PibboCommerceHubModal::LiveShopCardsView::BuildJastipChatSection(PibboCommerceEngine&, const OrderPtr& order)
{
    Node& card = _hub.MakeRoundedPanel(_hub.Body(), "JastipChatCard", IceFill, {22, 22, 18, 18}, 12);
    const std::vector<JastipMessageDto>& messages = order->CachedMessages;
    const std::string orderId = order->ServerOrderId;
    _hub.MakeFlexBtn(card, "ChatToggle",
                     Format(_state.ChatExpanded ? T("Hide Order Chat ({0})", "Tutup Chat Order ({0})")
                                                : T("Order Chat ({0})", "Chat Order ({0})"),
                            messages.size()),
                     SkyPrimary, NavyInk, 38, TouchMin, [this, orderId] {
                         PibboSfx::PlayTap();
                         _state.ChatExpanded = !_state.ChatExpanded;
                         // Messages are fetched on opening, not on closing. The rebuild that
                         // follows does not wait for the answer, so it may at first draw the
                         // messages already cached.
                         if (_state.ChatExpanded)
                             if (PibboCommerceEngine* engine = PibboCommerceEngine::Instance())
                                 engine->RefreshJastipMessages(orderId, {});
                         _hub.RebuildAll();
                     });
    if (!_state.ChatExpanded)
        return;
    // Finds the start of the last six: with 9 messages it is 3, so 3 to 8 are drawn. The size is
    // tested before the subtraction because it is unsigned, and 4 - 6 would wrap to a huge index.
    const std::size_t first = messages.size() > ChatLinesShown ? messages.size() - ChatLinesShown : 0;
    for (std::size_t i = first; i < messages.size(); ++i)
    {
        const JastipMessageDto& message = messages[i];
        // A message without a role is still labelled, as "User"; other roles are shown in
        // capitals.
        const std::string sender = message.SenderRole.empty() ? "User" : Text::ToUpper(message.SenderRole);
        _hub.MakeBlockText(card, Format("Msg_{0}", i), sender + ": " + message.Body, 36, BodyFont(), NavyInk, 52,
                           Align::Left);
    }
    if (messages.empty())
        _hub.MakeBlockText(card, "NoMessages", T("No messages yet.", "Belum ada pesan."), 36, BodyFont(), MutedInk, 52,
                           Align::Center);
    Node& row = MakeHRow(card, "ChatSendRow", TouchMin, GapMin, false);
    InputField& input =
        _hub.MakeTallInput(row, "ChatIn", _chatInputText, T("Message...", "Tulis pesan..."), TouchMin, true);
    _hub.KeepText(input, _chatInputText);
    const Ref<InputField> inputRef = input;
    _hub.MakeFixedBtn(row, "ChatSendBtn", T("Send", "Kirim"), MintAccent, NavyInk, 38, ChatSendWidth, TouchMin,
                      [this, inputRef, orderId] {
                          PibboSfx::PlayTap();
                          // The trimmed text is copied here, before the field and draft are
                          // cleared below, since the send call still needs it.
                          const std::string text = Text::Trim(inputRef.IsAlive() ? inputRef->Text() : _chatInputText);
                          PibboCommerceEngine* engine = PibboCommerceEngine::Instance();
                          // Nothing is sent or cleared for blank text or a missing engine, so what
                          // was typed stays in place.
                          if (text.empty() || !engine)
                              return;
                          // Member and field are cleared together: with only the field emptied,
                          // the next rebuild would bring the sent text back from the draft. The
                          // field is set without notifying its listeners, as the member is already
                          // up to date.
                          _chatInputText.clear();
                          if (inputRef.IsAlive())
                              inputRef->SetTextWithoutNotify({});
                          engine->SendLiveJastipMessage(orderId, text, {},
                                                        _hub.Guarded([this](bool ok, const std::string& m) {
                                                            // A message that went through brings no toast; only
                                                            // a failure is reported.
                                                            if (!ok)
                                                                _hub.LiveToast(false, m);
                                                        }));
                      });
}

// Dispute

void PibboCommerceHubModal::LiveShopCardsView::BuildStructuredDisputeSection(PibboCommerceEngine&,
                                                                             const OrderPtr& order)
{
    Node& card = _hub.MakeRoundedPanel(_hub.Body(), "DisputeCard", AlertFill, {22, 22, 18, 18}, 12);
    _hub.MakeFlexBtn(card, "DisputeToggle",
                     _disputePanelExpanded ? T("Hide Dispute Form", "Tutup Form Sengketa")
                                           : T("Open Dispute (2/3)", "Ajukan Sengketa (2/3)"),
                     DisputeToggleFill, CoralPop, 36, TouchMin, [this] {
                         PibboSfx::PlayTap();
                         // Closing the form leaves the category and the reason in their members,
                         // so reopening it shows them again.
                         _disputePanelExpanded = !_disputePanelExpanded;
                         _hub.RebuildAll();
                     });
    if (!_disputePanelExpanded)
        return;
    _hub.MakeBlockText(card, "CategoryCaption", T("Select Category", "Pilih Kategori"), 36, HeadingFont(), NavyInk, 48,
                       Align::Left);
    // Shared by the paired rows and the single last one. The choice is compared by key, so it
    // survives a change of language.
    const auto addCategory = [this](Node& row, const Choice& category) {
        const bool chosen = _disputeCategory == category.Key;
        _hub.MakeFlexBtn(row, std::string("Cat_") + category.Key, T(category.En, category.Id),
                         chosen ? CoralPop : Color::White, chosen ? Color::White : NavyInk, 36, TouchMin,
                         [this, key = std::string(category.Key)] {
                             PibboSfx::PlayTap();
                             _disputeCategory = key;
                             _hub.RebuildAll();
                         });
    };
    for (std::size_t r = 0; r < DisputeRows12.size(); ++r)
    {
        // Node names count from 1, so the loop makes CategoryRow1 and CategoryRow2. A further pair
        // in the table would produce CategoryRow3, the name already used by the row below.
        Node& row = MakeHRow(card, Format("CategoryRow{0}", r + 1), TouchMin, GapMin, true);
        for (const Choice& category : DisputeRows12[r])
            addCategory(row, category);
    }
    Node& lastRow = MakeHRow(card, "CategoryRow3", TouchMin, GapMin, true);
    addCategory(lastRow, DisputeOther);

    InputField& reason =
        _hub.MakeTallInput(card, "DisputeReasonIn", _disputeReasonStr,
                           T("Explain dispute reason...", "Jelaskan alasan sengketa..."), TouchMin, true);
    _hub.KeepText(reason, _disputeReasonStr);
    // The evidence id in the shared state decides the label: once it is set, the button offers a
    // retake instead.
    _hub.MakeFlexBtn(card, "DisputePhotoBtn",
                     _state.DisputeEvidenceId.empty()
                         ? T("Attach Camera Photo (Optional)", "Lampirkan Foto Bukti (Opsional)")
                         : T("Evidence Photo Attached (Retake)", "Foto Bukti Terlampir (Ulangi)"),
                     SkyPrimary, NavyInk, 36, TouchMin, [this, order] {
                         // The order pointer itself is captured here, not just its id, because the
                         // camera overlay takes the order.
                         PibboSfx::PlayTap();
                         _hub._evidenceCameras->OpenLiveEvidenceCameraOverlay(order, JastipCameraPurpose::Dispute);
                     });
    const Ref<InputField> reasonRef = reason;
    const std::string orderId = order->ServerOrderId;
    _hub.MakeFlexBtn(card, "SubmitDisputeBtn", T("Submit Dispute (2/3)", "Kirim Sengketa (2/3)"), CoralPop,
                     Color::White, 40, TouchMin, [this, reasonRef, orderId] {
                         PibboSfx::PlayTap();
                         SubmitDispute(orderId, reasonRef.IsAlive() ? reasonRef->Text() : _disputeReasonStr);
                     });
}

// The category and a non-blank reason describe the dispute; the photo is optional, so its id and
// hash may be empty.
void PibboCommerceHubModal::LiveShopCardsView::SubmitDispute(const std::string& orderId, const std::string& reasonText)
{
    const std::string reason = Text::Trim(reasonText);
    if (reason.empty())
        return _hub.LiveToast(false, T("Enter a dispute reason first.", "Isi alasan sengketa terlebih dahulu."));
    PibboCommerceEngine* engine = PibboCommerceEngine::Instance();
    if (!engine)
        return;
    _hub.SetLoading(T("Submitting dispute...", "Mengirim sengketa..."));
    // Evidence is read from the shared state at the moment of sending, so a photo attached after
    // the form was built is included. Hash and id belong to the same photo and have to be passed
    // together.
    engine->DisputeLiveJastipOrderStructured(orderId, _disputeCategory, reason, _state.DisputeEvidenceHash,
                                             _state.DisputeEvidenceId,
                                             _hub.Guarded([this](bool ok, const std::string& m) {
                                                 // Only success closes the form; a failed attempt
                                                 // leaves it open with its category and reason, and
                                                 // the toast gives the message.
                                                 if (ok)
                                                 {
                                                     _disputePanelExpanded = false;
                                                     _hub.RebuildAll();
                                                 }
                                                 _hub.LiveToast(ok, m);
                                             }));
}
} // namespace ZuviQuest::UI
