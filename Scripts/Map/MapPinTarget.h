#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::Map
{
enum class MapPinKind : std::int32_t
{
    Stop,
    Hub,
    Drop,
    ZuviPoint,
    Peer
};

/// Lists its node as a pin of the aerial map, for as long as it is active and enabled.
class MapPinTarget final : public Component
{
public:
    /// A snapshot, in hierarchy order.
    static std::vector<MapPinTarget*> ActivePins();

    void Configure(std::string pinId, std::string title, std::string categoryLabel, std::string detail,
                   std::string badgeText, MapPinKind kind, Color accentColor);

    std::string PinId;
    std::string Title;
    std::string CategoryLabel;
    std::string Detail;
    std::string BadgeText;
    MapPinKind Kind = MapPinKind::Stop;
    Color AccentColor{1, 0.82f, 0.26f, 1};
};
} // namespace ZuviQuest::Map
