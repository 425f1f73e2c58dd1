#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

/// Identifiers, digests and byte encodings. Bytes travel in `std::string`.
namespace Engine
{
/// A version 4 UUID in lower case, "8-4-4-4-12". It comes from the current world's random source, so that a seeded run
/// repeats, and from the system's where there is no world. Not for secrets.
std::string NewUuid();
/// The same without hyphens: 32 hex digits.
std::string NewCompactUuid();
/// True for both forms, in either case.
bool IsUuid(std::string_view text);

/// From the system's cryptographic source, never seeded.
std::string SecureRandomBytes(std::size_t count);

/// The 32 bytes of the digest.
std::string Sha256(std::string_view bytes);
/// The digest in lower-case hex.
std::string Sha256Hex(std::string_view bytes);

/// SHA-256 of data that arrives in pieces.
class Sha256Stream
{
public:
    Sha256Stream();
    ~Sha256Stream();
    void Add(std::string_view bytes);
    /// The digest of everything added so far, in lower-case hex.
    std::string Hex() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

/// Lower case.
std::string ToHex(std::string_view bytes);
std::optional<std::string> FromHex(std::string_view text);
std::string ToBase64(std::string_view bytes);
/// Requires padding; ignores blanks and line breaks.
std::optional<std::string> FromBase64(std::string_view text);
/// The URL-safe alphabet, without padding.
std::string ToBase64Url(std::string_view bytes);
} // namespace Engine
