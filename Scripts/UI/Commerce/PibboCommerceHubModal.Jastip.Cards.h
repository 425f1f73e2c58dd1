#pragma once

#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"

namespace ZuviQuest::UI
{
/// What a helper's proposed change is about; it picks the words the reason begins with.
enum class ProposedChangeKind
{
    OutOfStock,
    PriceOver
};

/// The cards through which buyer and helper settle a live personal-shopper order: the buyer's approval of a proposed
/// change, the helper's proposal, the receipt and refund check, the order chat and the structured dispute.
class PibboCommerceHubModal::LiveShopCardsView
{
public:
    LiveShopCardsView(PibboCommerceHubModal& hub, HubState& state) : _hub(hub), _state(state) {}

    void BuildBuyerApprovalAlertCard(PibboCommerceEngine& engine, const OrderPtr& order);
    void BuildHelperProposeChangeSection(PibboCommerceEngine& engine, const OrderPtr& order);
    void BuildBuyerReceiptProofCard(PibboCommerceEngine& engine, const OrderPtr& order);
    void BuildJastipChatSection(PibboCommerceEngine& engine, const OrderPtr& order);
    void BuildStructuredDisputeSection(PibboCommerceEngine& engine, const OrderPtr& order);
    void SendProposal(const std::string& orderId, const std::string& proposalText, const std::string& priceText);
    void SubmitDispute(const std::string& orderId, const std::string& reasonText);
    /// A typed KUSD amount in base units; none unless it parses and is above 0. A comma counts as the decimal point.
    static std::optional<std::int64_t> ParseProposedPriceUnits(const std::string& text);

private:
    PibboCommerceHubModal& _hub;
    HubState& _state;

    std::string _chatInputText;
    bool _proposeChangeExpanded = false;
    ProposedChangeKind _proposeIssueType = ProposedChangeKind::OutOfStock;
    std::string _proposeSummaryStr;
    std::string _proposePriceStr;
    bool _disputePanelExpanded = false;
    std::string _disputeCategory = "missing_item";
    std::string _disputeReasonStr;
};
} // namespace ZuviQuest::UI
