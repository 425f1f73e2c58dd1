#include "Engine/Core/Object.h"

#include "Engine/Core/Prefetch.h"
#include "Engine/Core/Services.h"

#include <mutex>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Engine
{
namespace
{
constexpr std::size_t BlocksPerChunk = 512;

struct FreeBlock
{
    FreeBlock* Next;
};

thread_local FreeBlock* freeBlocks = nullptr;

/// Keeps every chunk reachable for as long as the program runs, past the statics' destructors, which may still drop
/// lifelines.
void Keep(std::unique_ptr<std::byte[]> chunk)
{
    static std::mutex lock;
    static auto* const chunks = new std::vector<std::unique_ptr<std::byte[]>>;
    const std::lock_guard locked(lock);
    chunks->push_back(std::move(chunk));
}

void TakeChunk()
{
    auto chunk = std::make_unique<std::byte[]>(BlocksPerChunk * Detail::LifelineBlockBytes);
    for (std::size_t i = BlocksPerChunk; i-- > 0;)
        freeBlocks = new (chunk.get() + i * Detail::LifelineBlockBytes) FreeBlock{freeBlocks};
    Keep(std::move(chunk));
}
} // namespace

void* Detail::TakeLifelineBlock()
{
    if (!freeBlocks)
        TakeChunk();
    void* block = std::exchange(freeBlocks, freeBlocks->Next);
    // A block given back long ago is cold, and the next take reads it for the one after it: ask for it now.
    if (freeBlocks)
        Prefetch(freeBlocks);
    return block;
}

void Detail::GiveLifelineBlock(void* block)
{
    freeBlocks = new (block) FreeBlock{freeBlocks};
}

void ThrowEmptyRef(const std::type_info& pointerType)
{
    throw std::logic_error("An empty handle was used: " + TypeName(pointerType));
}
} // namespace Engine
