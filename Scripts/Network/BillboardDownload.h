#pragma once

#include "Engine/Net/Http.h"

#include <atomic>

namespace ZuviQuest::Network
{
/// Stores a response body into a buffer of a size fixed before the first byte, and refuses the rest of a longer body
/// instead of growing. The billboard feed and its posters come through it.
///
/// The network thread fills it; its owner reads it only once the transfer is done.
class BillboardDownload final : public Engine::HttpSink
{
public:
    static constexpr std::size_t MaxLimit = 4'194'304;
    static constexpr float TimeoutSeconds = 12;

    /// `limit` is 1 to `MaxLimit` bytes; otherwise this throws std::out_of_range.
    explicit BillboardDownload(std::size_t limit);

    /// The one kind of request the billboards send: a GET without credentials or redirects, that stores its body here.
    static Engine::HttpRequest Request(std::string url, std::size_t limit);

    void ReceiveContentLengthHeader(std::uint64_t bytes) override;
    bool ReceiveData(std::string_view chunk) override;

    /// Set once the body is known to be longer than the buffer; never cleared.
    bool Exceeded() const { return _exceeded; }
    /// The bytes stored. Throws std::logic_error once `Exceeded`.
    std::string CopyBytes() const;

private:
    std::string _buffer;
    std::size_t _used = 0;
    std::atomic<bool> _exceeded = false;
};
} // namespace ZuviQuest::Network
