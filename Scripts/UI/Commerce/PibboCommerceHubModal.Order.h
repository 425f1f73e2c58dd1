#pragma once

#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"

namespace ZuviQuest::UI
{
/// The Order tab: the empty state, the stepper, the summary, the split-escrow block with its wallet actions, and the
/// buttons that walk a demonstration order through its steps.
class PibboCommerceHubModal::OrderView
{
public:
    OrderView(PibboCommerceHubModal& hub, HubState& state) : _hub(hub), _state(state) {}

    void BuildOrderProgressSection();
    void BuildEmptyOrderState(const PibboCommerceEngine* engine);
    void BuildFourNodeStepper(int active, bool frozen);
    void BuildDemoRoleRow(PibboCommerceEngine& engine, const OrderPtr& order, bool isBuyer);
    void BuildOrderSummaryAndActions(PibboCommerceEngine& engine, const OrderPtr& order, bool isBuyer, bool live);
    void BuildOrderSummaryPanel(PibboCommerceEngine& engine, const OrderPtr& order, bool isBuyer, bool live);
    void BuildLiveJastipSummaryLines(Node& panel, const PibboActiveOrder& order);
    void BuildDemoStageActions(PibboCommerceEngine& engine, const OrderPtr& order, bool isBuyer);
    void BuildEscrowStatusBlock(PibboCommerceEngine& engine, const OrderPtr& order, bool isBuyer);
    void BuildReleaseSecretRow(Node& panel, const std::string& secret);
    void BuildEscrowActionRows(Node& panel, const OrderPtr& order, bool isBuyer, Network::EscrowState status);
    void ShowHandoverQr(const PibboActiveOrder& order, bool isBuyer, bool finalHandover);
    /// Makes a demonstration order from the local quote and follows it on the Order tab.
    void LockDemoOrder(const std::string& origin, const std::string& destination, const std::string& summary,
                       const std::string& merchant, Core::JastipServiceKind kind, const std::string& parcelItem);
    static bool IsEscrowGatePrompt(std::string_view message);

private:
    PibboCommerceHubModal& _hub;
    HubState& _state;
};
} // namespace ZuviQuest::UI
