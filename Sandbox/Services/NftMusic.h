#pragma once

#include "Engine/Core/JsonRecord.h"

#include <map>

namespace Sandbox
{
/// The NFT service's music: `server.State<NftMusic>()`. Its catalogue is fixed; the starter tracks belong to whichever
/// wallet is bound to an account, unless they were given to someone else here.
struct NftMusic
{
    /// The tracks that a bound wallet owns from the start.
    static constexpr int StarterTokens[] = {42, 43};
    /// How long an unlocked stream address lasts.
    static constexpr int StreamSeconds = 600;

    struct Stream
    {
        int TokenId = 0;
        std::int64_t ExpiresUnix = 0;
        JSON_FIELDS(TokenId, ExpiresUnix)
    };

    /// By token id, in lower case: a transfer away from the bound wallet.
    std::map<std::string, std::string> Owners;
    /// By the ticket in the stream address.
    std::map<std::string, Stream> Streams;
    JSON_FIELDS(Owners, Streams)
};
} // namespace Sandbox
