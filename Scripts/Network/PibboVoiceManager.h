#pragma once

#include "Scripts/Game.h"
#include "Scripts/Network/Dtos/VoiceDtos.h"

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
    bool IsMicEnabled() const { return false; }                                  // TODO
    bool IsProximityEnabled() const { return false; }                            // TODO
    std::string LastNotice() const { return {}; }                                // TODO
    /// The name that signs the player's chat lines.
    std::string DisplayName() const { return {}; } // TODO
    /// The friend's address while in a direct room, else empty.
    std::string CurrentDmPeer() const { return {}; } // TODO
    /// Oldest first.
    const std::vector<SeminarChatMessageDto>& ChatMessages() const { return _chatMessages; } // TODO
    /// Newest first.
    const std::vector<QvcPurchaseToastDto>& RecentQvcPurchases() const { return _recentQvcPurchases; } // TODO

    Event<> OnStateChanged;

    void LeaveRoom() {}                                                                       // TODO
    void JoinDmRoom(const std::string& /*peerWallet*/) {}                                     // TODO
    void JoinGroupRoom(const std::string& /*rawGroupId*/, const std::string& /*passCode*/) {} // TODO
    void JoinNearbyRadiusChatRoom() {}                                                        // TODO
    void SendChatWithInstantFeedback(const std::string& /*text*/) {}                          // TODO
    bool SetMicEnabled(bool /*enable*/, bool /*autoEnableProximity*/) { return false; }       // TODO
    void SetProximityEnabled(bool /*enabled*/) {}                                             // TODO
    void ReportQvcPurchaseProof(std::string /*txHash*/, std::string /*dealId*/, std::string /*amountLabel*/,
                                std::string /*itemLabel*/)
    {} // TODO

private:
    std::vector<SeminarChatMessageDto> _chatMessages;
    std::vector<QvcPurchaseToastDto> _recentQvcPurchases;
};
} // namespace ZuviQuest::Network
