#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::Network
{
struct PinnedDeal
{
    std::string DealId;
};

/// The voice client.
class PibboVoiceManager : public Singleton<PibboVoiceManager>
{
public:
    bool IsConnected() const { return false; }                                   // TODO
    bool IsConnecting() const { return false; }                                  // TODO
    std::string CurrentRoomType() const { return {}; }                           // TODO
    std::optional<PinnedDeal> CurrentPinnedDeal() const { return std::nullopt; } // TODO

    void LeaveRoom() {} // TODO
    void ReportQvcPurchaseProof(std::string /*txHash*/, std::string /*dealId*/, std::string /*amountLabel*/,
                                std::string /*itemLabel*/)
    {} // TODO
};
} // namespace ZuviQuest::Network
