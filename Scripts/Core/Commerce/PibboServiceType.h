/*
 * Tells two kinds of service apart, Ride and Jastip, nothing more.
 */
#pragma once

namespace ZuviQuest::Core
{
enum class PibboServiceType
{
    Ride,
    Jastip
};
} // namespace ZuviQuest::Core
