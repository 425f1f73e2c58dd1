// Feeds arbitrary bytes to the billboard feed's page reader and poster checks, which take them from the network.
#include "Scripts/Network/BillboardFeed.h"

#include <cstdint>

using namespace ZuviQuest::Network;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try
    {
        BillboardFeed::Parse(bytes);
    }
    catch (const BillboardFeedError&)
    {}
    // As a poster whose declared shape is the one its header claims, so the walk reaches the chunks.
    BillboardPoster poster{.Sha256 = std::string(64, '0'), .ByteLength = int(size)};
    if (size >= 24)
    {
        poster.Width = int(BillboardFeed::U32(bytes, 16));
        poster.Height = int(BillboardFeed::U32(bytes, 20));
    }
    try
    {
        BillboardFeed::ValidatePng(poster, bytes);
    }
    catch (const BillboardFeedError&)
    {}
    return 0;
}
