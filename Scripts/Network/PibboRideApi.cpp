#include "Scripts/Network/PibboRideApi.h"

#include "Engine/Core/Text.h"

namespace ZuviQuest::Network
{
std::string PibboRideApi::ExtractErrorCode(const ApiOutcome* result)
{
    // TODO: the ride client's own body replaces this one.
    if (!result)
        return {};
    if (!result->ErrorCode.empty())
        return Text::ToUpper(Text::Trim(result->ErrorCode));
    return result->Problem ? Text::ToUpper(Text::Trim(ProblemJsonExtensions::CodeOrTitle(result->Problem))) : "";
}

std::string PibboRideApi::ErrorMessage(const ApiOutcome* result)
{
    // TODO: the ride client's own body replaces this one, with the escrow hints.
    if (!result)
        return "Tidak ada respons dari server.";
    if (result->Problem && !result->Problem->Detail.empty())
        return result->Problem->Detail;
    if (result->ErrorCode == "NETWORK_ERROR")
        return "Tidak ada koneksi ke server.";
    return result->ErrorCode.empty() ? "Gagal." : result->ErrorCode;
}
} // namespace ZuviQuest::Network
