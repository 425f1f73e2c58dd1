// The hand-over of escrow steps to the wallet and their verification with the server.

#include "Scripts/Core/Commerce/PibboCommerceEngine.h"

namespace ZuviQuest::Core
{
void PibboCommerceEngine::RefreshRideAndEscrowConfig()
{
    // TODO: GET /rides/config and /jastip/config into ServerEscrowConfig and ServerJastipConfig.
}

Routine<> PibboCommerceEngine::SyncRideEscrowMetaRoutine(std::string /*orderId*/)
{
    // TODO: read the live ride's escrow data and apply it to the active order.
    co_return;
}

void PibboCommerceEngine::HandleEscrowTxResult(bool /*ok*/, const std::string& /*txHash*/,
                                               const std::string& /*status*/, const std::string& /*orderId*/,
                                               const std::string& /*escrowAction*/)
{
    // TODO: verify the wallet's transaction with the server.
}

std::optional<std::string> PibboCommerceEngine::NormalizeEvidenceHash64(std::string_view /*raw*/)
{
    return std::nullopt; // TODO
}

std::string PibboCommerceEngine::ResolveAndRecordEscrowGate(const Network::ApiOutcome& /*result*/)
{
    return {}; // TODO
}
} // namespace ZuviQuest::Core
