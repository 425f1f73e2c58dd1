/*
 * Narrows the scene's pin components down to the enabled ones and fills in a pin's texts, kind and
 * colour.
 */
#include "Scripts/Map/MapPinTarget.h"

namespace ZuviQuest::Map
{
std::vector<MapPinTarget*> MapPinTarget::ActivePins()
{
    std::vector<MapPinTarget*> pins = FindAll<MapPinTarget>();
    // The pointers are plain and keep no component alive, so use the list at once.
    std::erase_if(pins, [](const MapPinTarget* pin) { return !pin->IsEnabled(); });
    return pins;
}

void MapPinTarget::Configure(std::string pinId, std::string title, std::string categoryLabel, std::string detail,
                             std::string badgeText, MapPinKind kind, Color accentColor)
{
    PinId = std::move(pinId);
    Title = std::move(title);
    CategoryLabel = std::move(categoryLabel);
    Detail = std::move(detail);
    BadgeText = std::move(badgeText);
    Kind = kind;
    AccentColor = accentColor;
}
} // namespace ZuviQuest::Map
