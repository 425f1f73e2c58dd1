#pragma once

#include "Engine/Core/Json.h"

#include <map>
#include <vector>

namespace Sandbox
{
/// The voice service's rooms, sessions and media links: `server.State<VoiceState>()`. Not kept between runs.
struct VoiceState
{
    struct Member
    {
        std::string DisplayName;
        std::string Wallet;
        bool CanPublish = false;
        bool MicLive = false;
        bool IsHost = false;
        /// Played by the sandbox rather than by a client.
        bool IsScripted = false;
    };

    struct Room
    {
        std::string Type;
        std::string Title;
        std::string Topic;
        bool Locked = false;
        std::string Passcode;
        /// By identity.
        std::map<std::string, Member> Members;
        std::vector<Engine::Json> RaisedHands;
        std::vector<Engine::Json> Chat;
        Engine::Json PinnedDeal;
        Engine::Json LiveDrop;
        std::map<std::string, bool> DropClaimedBy;
        /// Newest first.
        std::vector<Engine::Json> Purchases;
        std::string AttendanceCode = "PB7Q";
        int QuestRewardPts = 40;
        int QuestMinWatchSeconds = 30;
        std::map<std::string, bool> QuestClaimedBy;
    };

    struct Session
    {
        std::string RoomId;
        std::string Identity;
        int VerifiedSeconds = 0;
        double LastBeatAt = -1;
    };

    /// A room token, as the media server knows it.
    struct MediaLink
    {
        std::string RoomId;
        std::string Identity;
        bool Joined = false;
    };

    struct NearbyPlayer
    {
        std::string DisplayName;
        double Latitude = 0;
        double Longitude = 0;
        bool OptIn = false;
    };

    struct Megaphone
    {
        std::string Identity;
        std::string Wallet;
        std::string DisplayName;
        double StartedAt = 0;
        int ReservedSeconds = 0;
        int ReservedPts = 0;
    };

    std::map<std::string, Room> Rooms;
    std::map<std::string, Session> Sessions;
    /// The one active seminar session of each identity.
    std::map<std::string, std::string> SeminarSessionOf;
    std::map<std::string, MediaLink> MediaLinks;
    std::map<std::string, NearbyPlayer> Nearby;
    std::optional<Megaphone> Speaker;
    /// By booking id: who asked for a reminder.
    std::map<std::string, std::map<std::string, bool>> Reminders;
    /// Ids of the media links to drop, as a host's or the server's doing.
    std::vector<std::string> Kicked;
};
} // namespace Sandbox
