// Feeds arbitrary bytes to the QR payload reader: a scanned or pasted code is anybody's text.
#include "Scripts/Device/PibboQrService.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using ZuviQuest::Device::PibboQrService;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto route = PibboQrService::ParsePayload(text);
    // What the screen shows of a route must be made without fault too.
    static_cast<void>(PibboQrService::ShortAddress(route.Address));
    static_cast<void>(PibboQrService::BuildPaymentUri(route.Address, route.Amount, route.Token, route.Memo));
    return 0;
}
