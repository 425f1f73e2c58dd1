#pragma once

#include "Scripts/Core/Commerce/CommerceFareQuote.h"
#include "Scripts/Core/Commerce/PibboActiveOrder.h"
#include "Scripts/Core/Commerce/PibboCommerceEnginePart.h"
#include "Scripts/Core/Commerce/PibboIncomingOrderOffer.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace ZuviQuest::Core
{
/// Demonstration orders on the engine's one active order: made from a local quote and moved through the escrow stages
/// on button presses, one person playing every side, with nothing charged; the dispute simulation, the simulated
/// driver's way to the pickup and demonstration job offers. Each step works on the active order and does nothing
/// without one, unless told otherwise. They refuse live orders, whose steps the server takes. Only the engine derives
/// from it, and its operations are the engine's under the engine's name.
class PibboDemoOrders : public PibboCommerceEnginePart<PibboDemoOrders>
{
public:
    /// Makes a new demonstration order at `EscrowLocked`, replacing any order.
    std::shared_ptr<PibboActiveOrder> LockEscrowOrder(const CommerceFareQuote& quote, std::string_view origin,
                                                      std::string_view destination, std::string_view itemSummary,
                                                      std::string_view merchantName, std::string_view walletAddress,
                                                      std::string_view orderNote, JastipServiceKind jastipKind,
                                                      std::string_view packageItemName, bool isIncomingDriverJob);
    void MerchantConfirmAndGenerateQr();
    void DriverOrCourierAcceptAndStakeBond();
    void CourierScanMerchantQrOrVerifyPickup();
    /// The camera receipt of a purchase at any mall; refused above the ceiling.
    bool SubmitLiveReceiptProofKusd(std::int64_t actualKusdUnits, std::string_view gpsWatermark, std::string& message);
    void AdvanceArriveAndReadyForPin();
    /// Completes the order when the entered PIN matches (the receiver's PIN for a parcel).
    bool ConfirmPinHandshakeAndRelease(std::string_view enteredPin, std::string& message);
    void FreezeEscrowDispute(std::string_view reason);
    /// From one mediation tier to the next, and from the last to the verdict.
    void EscalateDisputeNextTier();

    /// A demonstration job offer, while the matching mode is on; else null.
    std::shared_ptr<PibboIncomingOrderOffer> TriggerDemoIncomingOffer(bool forJastip);
    /// A demonstration order at `DriverBondedAccepted` with the user as the provider.
    std::shared_ptr<PibboActiveOrder> AcceptIncomingOffer(std::shared_ptr<PibboIncomingOrderOffer> offer);

    /// How long the simulated driver takes from its start to the pickup.
    static double DemoSecondsToPickup(const PibboActiveOrder* order);

protected:
    /// The active order when it may take a demonstration step: there is one, it is not live, and its stage is not
    /// among `refused`.
    PibboActiveOrder* DemoOrder(std::initializer_list<PibboEscrowStage> refused) const;

private:
    std::string SettleDemoOrder(PibboActiveOrder& order);
    /// Counts a wrong receiver PIN and says what follows.
    void CountPinMismatch(std::string& message);
};
} // namespace ZuviQuest::Core
