#pragma once

#include <cstdint>

namespace ZuviQuest::UI
{
/// The places that the bottom dock and the menus lead to; MapHUDView::OpenNavigation opens them.
enum class NavItemType : std::int32_t
{
    Map = 0,
    Bag = 1,
    PhotoDrop = 2,
    Quest = 3,
    Shop = 4,
    Profile = 5,
    Ride = 6
};
} // namespace ZuviQuest::UI
