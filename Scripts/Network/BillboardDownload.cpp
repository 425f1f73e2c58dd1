/*
 * Fills a buffer allocated in full up front, keeping `_used` bytes of it, and latches `_exceeded`
 * at the first sign of a longer body.
 */
#include "Scripts/Network/BillboardDownload.h"

#include <cstring>
#include <stdexcept>

namespace ZuviQuest::Network
{
BillboardDownload::BillboardDownload(std::size_t limit)
{
    if (limit < 1 || limit > MaxLimit)
        throw std::out_of_range("limit");
    _buffer.resize(limit);
}

Engine::HttpRequest BillboardDownload::Request(std::string url, std::size_t limit)
{
    return {.Method = "GET",
            .Url = std::move(url),
            .Headers = {{"Cache-Control", "no-cache"}},
            .TimeoutSeconds = TimeoutSeconds,
            .FollowRedirects = false,
            .Sink = std::make_shared<BillboardDownload>(limit)};
}

void BillboardDownload::ReceiveContentLengthHeader(std::uint64_t bytes)
{
    // A declared length equal to the buffer still fits. A larger one makes the first ReceiveData
    // refuse before it copies anything.
    if (bytes > _buffer.size())
        _exceeded = true;
}

bool BillboardDownload::ReceiveData(std::string_view chunk)
{
    // `_used` never passes the buffer size, so the subtraction cannot wrap. With a limit of 10 and
    // 8 bytes stored, a 3-byte chunk is refused whole.
    if (_exceeded || chunk.size() > _buffer.size() - _used)
    {
        _exceeded = true;
        return false;
    }
    // An empty view may hold a null pointer, which memcpy must not get even for zero bytes.
    if (!chunk.empty())
        std::memcpy(_buffer.data() + _used, chunk.data(), chunk.size());
    _used += chunk.size();
    return true;
}

std::string BillboardDownload::CopyBytes() const
{
    if (_exceeded)
        throw std::logic_error("Billboard response exceeded its bound.");
    return _buffer.substr(0, _used);
}
} // namespace ZuviQuest::Network
