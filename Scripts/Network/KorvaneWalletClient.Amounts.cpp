/*
 * Turns signed amounts in base units into text, converts between KUSD and KVN, and checks and
 * shortens addresses. The public formatters add a unit name to one of three shapes: all decimals,
 * two decimals or a short form with a suffix. Each shape prints the sign apart from the magnitude,
 * so the divisions work on unsigned numbers.
 */
#include "Scripts/Network/KorvaneWalletClient.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Text.h"

#include <algorithm>

namespace ZuviQuest::Network
{
namespace
{
constexpr std::string_view AddressPrefix = "kv1";
constexpr std::size_t MinAddressLength = 20;
constexpr std::size_t MaxAddressLength = 120;
constexpr std::size_t LongestUnshortenedAddress = 16;
constexpr double SmallestUsableRate = 0.0000001;

// KVN and PIBBO both have eight decimals, so they share their formats.
constexpr std::uint64_t UnitsPerToken = KorvaneWalletClient::VeltsPerKvn;
static_assert(UnitsPerToken == KorvaneWalletClient::AtomsPerPibbo);

/// Unsigned, because the lowest amount has no positive twin.
std::uint64_t Magnitude(std::int64_t amount)
{
    // For -5 the cast gives 2^64 - 5, and 0 minus that wraps round to 5. Negating the signed value
    // instead would overflow for the lowest amount.
    const auto bits = static_cast<std::uint64_t>(amount);
    return amount < 0 ? 0 - bits : bits;
}

const char* Sign(std::int64_t amount)
{
    return amount < 0 ? "-" : "";
}

std::string Full(std::int64_t amount)
{
    // The padding to eight digits keeps leading zeros: 5 units give "00000005", not "5". Trailing
    // zeros then go, but two digits stay, so 150,000,000 units read "1.50".
    auto fraction = FormatNumber(Magnitude(amount) % UnitsPerToken, "D8");
    while (fraction.size() > 2 && fraction.back() == '0')
        fraction.pop_back();
    return Format("{0}{1:N0}.{2}", Sign(amount), Magnitude(amount) / UnitsPerToken, fraction);
}

std::string TwoDecimals(std::int64_t amount, std::uint64_t unitsPerToken = UnitsPerToken)
{
    // Cuts off instead of rounding, so a balance is not shown as more than it is: 199,999,999
    // units are 199 hundredths, "1.99". `unitsPerToken` must be at least 100, or the divisor
    // becomes zero.
    const auto hundredths = Magnitude(amount) / (unitsPerToken / 100);
    return Format("{0}{1:N0}.{2:D2}", Sign(amount), hundredths / 100, hundredths % 100);
}

std::string Compact(std::int64_t amount)
{
    const double tokens = static_cast<double>(Magnitude(amount)) / UnitsPerToken;
    if (tokens >= 1e9)
        return Format("{0}{1:0.##}B", Sign(amount), tokens / 1e9);
    if (tokens >= 1e6)
        return Format("{0}{1:0.##}M", Sign(amount), tokens / 1e6);
    if (tokens >= 1e4)
        return Format("{0}{1:0.#}K", Sign(amount), tokens / 1e3);
    return TwoDecimals(amount);
}
} // namespace

bool KorvaneWalletClient::IsValidKorvaneAddress(std::string_view raw, std::string& normalised)
{
    // `normalised` is written even when the check fails, so callers may use it only after a true
    // result.
    normalised = Text::ToLower(Text::Trim(raw));
    return normalised.starts_with(AddressPrefix) && normalised.size() >= MinAddressLength &&
           normalised.size() <= MaxAddressLength && std::ranges::all_of(normalised, [](unsigned char c) {
               return Text::IsAsciiDigit(c) || Text::IsAsciiLetter(c);
           });
}

bool KorvaneWalletClient::IsValidKorvaneAddress(std::string_view raw)
{
    std::string normalised;
    return IsValidKorvaneAddress(raw, normalised);
}

std::string KorvaneWalletClient::Shorten(const std::string& address)
{
    // The short form has 8 + 3 + 6 = 17 characters, so shortening an address of 16 or fewer would
    // make it longer.
    if (address.size() <= LongestUnshortenedAddress)
        return address;
    return Text::Left(address, 8) + "..." + Text::Right(address, 6);
}

std::string KorvaneWalletClient::GetShortAddress() const
{
    return IsConnected() ? Shorten(_connectedAddress) : "Not connected";
}

std::int64_t KorvaneWalletClient::EstimatedGasTxCount() const
{
    const auto fee = _baseMarketGasVelts > 0 ? _baseMarketGasVelts : DefaultMarketGasVelts;
    return std::max<std::int64_t>(BalanceVelts(), 0) / fee;
}

std::int64_t KorvaneWalletClient::ConvertKusdUnitsToKvnVelts(std::int64_t kusdUnits) const
{
    // A rate that is zero, negative, tiny or NaN fails this test and gives way to the default,
    // which keeps the division below sound. At a rate of 0.5, one KUSD becomes 2 KVN, or
    // 200,000,000 velts.
    const double rate = _liveKusdPerKvn > SmallestUsableRate ? _liveKusdPerKvn : DefaultKusdPerKvn;
    return RoundToInt64(static_cast<double>(kusdUnits) / UnitsPerKusd / rate * VeltsPerKvn);
}

std::string KorvaneWalletClient::FormatKvn(std::int64_t velts)
{
    return Full(velts) + " KVN";
}

std::string KorvaneWalletClient::FormatKvnNumberOnly(std::int64_t velts)
{
    return TwoDecimals(velts);
}

std::string KorvaneWalletClient::FormatKvnCompactHud(std::int64_t velts)
{
    return Compact(velts) + " KVN";
}

std::string KorvaneWalletClient::FormatPibbo(std::int64_t atoms)
{
    return Full(atoms) + " PIBBO";
}

std::string KorvaneWalletClient::FormatPibboNumberOnly(std::int64_t atoms)
{
    return TwoDecimals(atoms);
}

std::string KorvaneWalletClient::FormatPibboCompactHud(std::int64_t atoms)
{
    return Compact(atoms) + " PIBBO";
}

std::string KorvaneWalletClient::FormatKusd(std::int64_t units)
{
    return TwoDecimals(units, UnitsPerKusd) + " KUSD";
}
} // namespace ZuviQuest::Network
