/*
 * Wraps libsodium's random source, SHA-256 and its hex and base64 codecs so that callers handle
 * only strings. The UUID functions build on the same pieces: entropy is drawn, stamped with
 * version and variant, and printed through ToHex, while IsUuid checks its digits through FromHex.
 * Each encoder makes room for the terminating zero that libsodium writes and then takes it off.
 */
#include "Engine/Core/Crypto.h"

#include "Engine/Core/Random.h"
#include "Engine/Core/Services.h"
#include "Engine/Core/Text.h"

#include <algorithm>
#include <sodium.h>
#include <stdexcept>

namespace Engine
{
namespace
{
constexpr std::size_t UuidBytes = 16;
constexpr std::size_t UuidHyphens[] = {8, 13, 18, 23};

const unsigned char* BytesOf(std::string_view bytes)
{
    // An empty view may hold a null pointer, so libsodium is given the address of an empty literal
    // instead.
    return reinterpret_cast<const unsigned char*>(bytes.empty() ? "" : bytes.data());
}

unsigned char* WritableBytesOf(std::string& bytes)
{
    return reinterpret_cast<unsigned char*>(bytes.data());
}

std::string Encode(std::string_view bytes, int variant)
{
    std::string text(sodium_base64_encoded_len(bytes.size(), variant), '\0');
    sodium_bin2base64(text.data(), text.size(), BytesOf(bytes), bytes.size(), variant);
    text.pop_back();
    return text;
}

std::optional<std::string> Decode(const std::string& text, int variant)
{
    // Decoded bytes never outnumber the characters they come from, so this is room enough; the
    // resize below cuts it to the true size.
    std::string bytes(text.size(), '\0');
    std::size_t size = 0;
    if (sodium_base642bin(WritableBytesOf(bytes), bytes.size(), text.c_str(), text.size(), " \t\r\n", &size, nullptr,
                          variant) != 0)
        return std::nullopt;
    bytes.resize(size);
    return bytes;
}

// Takes the state by value because finishing it alters it. Hex can thus be called midway and the
// stream still be added to.
std::string Finish(crypto_hash_sha256_state state)
{
    std::string digest(crypto_hash_sha256_BYTES, '\0');
    crypto_hash_sha256_final(&state, WritableBytesOf(digest));
    return digest;
}

std::string UuidEntropy()
{
    RandomSource* source = FindService<RandomSource>();
    if (!source)
        return SecureRandomBytes(UuidBytes);
    // Two draws of 8 bytes make up the 16, so each UUID advances the world's random source by two
    // steps.
    const std::uint64_t bits[] = {source->Bits(), source->Bits()};
    return {reinterpret_cast<const char*>(bits), UuidBytes};
}
} // namespace

std::string NewUuid()
{
    std::string text = NewCompactUuid();
    // The positions are those in the finished text and must ascend, as each counts the hyphens
    // already inserted: 13 is 8 digits, a hyphen and 4 more digits.
    for (const std::size_t at : UuidHyphens)
        text.insert(at, "-");
    return text;
}

std::string NewCompactUuid()
{
    std::string bytes = UuidEntropy();
    bytes[6] = char((bytes[6] & 0x0F) | 0x40); // version
    bytes[8] = char((bytes[8] & 0x3F) | 0x80); // variant
    return ToHex(bytes);
}

bool IsUuid(std::string_view text)
{
    const std::string digits = Text::Replace(text, "-", "");
    // The size is tested first so that no position lies outside the text. With 32 digits left of
    // 36 characters, the four hyphens found are the only ones.
    const bool isGrouped = text.size() == 2 * UuidBytes + std::size(UuidHyphens) &&
                           std::ranges::all_of(UuidHyphens, [&](std::size_t at) { return text[at] == '-'; });
    return (isGrouped || digits == text) && digits.size() == 2 * UuidBytes && FromHex(digits);
}

std::string SecureRandomBytes(std::size_t count)
{
    // Repeated calls are harmless: libsodium returns 1 when it is already initialised, and only a
    // negative result is a failure.
    if (sodium_init() < 0)
        throw std::runtime_error("The system's random source is not available");
    std::string bytes(count, '\0');
    randombytes_buf(bytes.data(), count);
    return bytes;
}

std::string Sha256(std::string_view bytes)
{
    std::string digest(crypto_hash_sha256_BYTES, '\0');
    crypto_hash_sha256(WritableBytesOf(digest), BytesOf(bytes), bytes.size());
    return digest;
}

std::string Sha256Hex(std::string_view bytes)
{
    return ToHex(Sha256(bytes));
}

struct Sha256Stream::State : crypto_hash_sha256_state
{};

Sha256Stream::Sha256Stream() : _state(std::make_unique<State>())
{
    crypto_hash_sha256_init(_state.get());
}

// Defined here because unique_ptr can delete State only where the type is complete.
Sha256Stream::~Sha256Stream() = default;

void Sha256Stream::Add(std::string_view bytes)
{
    crypto_hash_sha256_update(_state.get(), BytesOf(bytes), bytes.size());
}

std::string Sha256Stream::Hex() const
{
    return ToHex(Finish(*_state));
}

std::string ToHex(std::string_view bytes)
{
    std::string text(bytes.size() * 2 + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), BytesOf(bytes), bytes.size());
    text.pop_back();
    return text;
}

std::optional<std::string> FromHex(std::string_view text)
{
    std::string bytes(text.size() / 2, '\0');
    // An odd number of digits fails, as half a byte would be left over. Empty text skips the call
    // and gives empty bytes.
    if (!text.empty() &&
        sodium_hex2bin(WritableBytesOf(bytes), bytes.size(), text.data(), text.size(), nullptr, nullptr, nullptr) != 0)
        return std::nullopt;
    return bytes;
}

std::string ToBase64(std::string_view bytes)
{
    return Encode(bytes, sodium_base64_VARIANT_ORIGINAL);
}

std::optional<std::string> FromBase64(std::string_view text)
{
    return Decode(std::string(text), sodium_base64_VARIANT_ORIGINAL);
}

std::string ToBase64Url(std::string_view bytes)
{
    return Encode(bytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
}

} // namespace Engine
