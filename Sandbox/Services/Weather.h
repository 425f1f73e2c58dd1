#pragma once

#include <string>

namespace Sandbox
{
/// The forecast: `server.State<Weather>()`.
struct Weather
{
    /// The agency's Indonesian name of the condition in every slot, such as "Hujan Lebat". Empty gives a tropical day,
    /// with rain in the afternoon.
    std::string Condition;
};
} // namespace Sandbox
