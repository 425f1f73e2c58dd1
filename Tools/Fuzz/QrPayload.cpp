// Feeds arbitrary bytes to the QR payload reader: a scanned or pasted code is anybody's text.
#include "Scripts/Device/PibboQrService.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace
{
/// The starts of the codes that the reader tells apart. The reader compares them without regard to case, which
/// coverage does not lead the fuzzer through, so the first byte picks one to stand before the rest; the first entry
/// leaves the rest as it is.
constexpr std::string_view Starts[] = {"",
                                       "korvane:",
                                       "korvane://pay?to=kv1",
                                       "korvane:kv1qpzry9x8gf2tvdw0s3jn54k?amount=",
                                       "pibbogo://ride/pickup?",
                                       "pibbogo://jastip/handover?",
                                       "pibbogo://friend?addr=kv1",
                                       "kv1"};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using ZuviQuest::Device::PibboQrService;
    if (size == 0)
        return 0;
    std::string text(Starts[data[0] % std::size(Starts)]);
    text.append(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto route = PibboQrService::ParsePayload(text);
    // What the screen shows of a route must be made without fault too.
    static_cast<void>(PibboQrService::ShortAddress(route.Address));
    static_cast<void>(PibboQrService::BuildPaymentUri(route.Address, route.Amount, route.Token, route.Memo));
    return 0;
}
