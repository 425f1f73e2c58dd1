/*
 * Encrypts secrets with libsodium's secretbox under a key kept in the data folder. Protect gives
 * the marker followed by the Base64 of nonce and box, and Reveal takes that apart again. The
 * marker alone decides whether a text counts as encrypted.
 */
#include "Platform/Desktop/DesktopKeyStore.h"

#include "Engine/Core/Crypto.h"
#include "Engine/Core/Log.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/Folders.h"

#include <sodium.h>

using namespace Engine;

namespace Platform
{
namespace
{
constexpr std::string_view Marker = "enc1:";
constexpr std::size_t NonceBytes = crypto_secretbox_NONCEBYTES;
constexpr std::size_t TagBytes = crypto_secretbox_MACBYTES;

const unsigned char* Bytes(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* Buffer(std::string& text)
{
    return reinterpret_cast<unsigned char*>(text.data());
}
} // namespace

DesktopKeyStore::DesktopKeyStore()
{
    const std::string path = Folders::Data("device.key");
    _key = Files::Read(path).value_or("");
    if (_key.size() == crypto_secretbox_KEYBYTES)
        return;
    if (Files::Exists(path))
    {
        Log::Error("[KeyStore] The device key is unreadable; it is set aside and a new one is made.");
        // Moved away so that the new key does not overwrite it. What was protected with another
        // key cannot be revealed with the new one.
        Files::Move(path, path + ".unreadable");
    }
    _key = SecureRandomBytes(crypto_secretbox_KEYBYTES);
    if (!Files::Write(path, _key, Files::Access::OwnerOnly))
        Log::Error("[KeyStore] The device key could not be saved; secrets will not outlast this run.");
}

std::string DesktopKeyStore::Protect(std::string_view secret) const
{
    if (secret.empty())
        return {};
    // Secretbox needs a fresh nonce for each message under the same key. It is no secret and
    // travels in front of the box, because Reveal needs it.
    const std::string nonce = SecureRandomBytes(NonceBytes);
    std::string box(secret.size() + TagBytes, '\0');
    crypto_secretbox_easy(Buffer(box), Bytes(secret), secret.size(), Bytes(nonce), Bytes(_key));
    return std::string(Marker) + ToBase64(nonce + box);
}

std::optional<std::string> DesktopKeyStore::Reveal(std::string_view stored) const
{
    // Text without the marker passes through unchanged, so plain values stay readable.
    if (!IsProtected(stored))
        return std::string(stored);
    const auto sealed = FromBase64(stored.substr(Marker.size()));
    // The length check also keeps the subtraction for the secret's size from going below zero.
    if (!sealed || sealed->size() < NonceBytes + TagBytes)
        return std::nullopt;
    const std::string_view box = std::string_view(*sealed).substr(NonceBytes);
    std::string secret(box.size() - TagBytes, '\0');
    // Opening checks the tag first, so altered data or another key gives nothing instead of
    // garbage.
    if (crypto_secretbox_open_easy(Buffer(secret), Bytes(box), box.size(), Bytes(*sealed), Bytes(_key)) != 0)
        return std::nullopt;
    return secret;
}

bool DesktopKeyStore::IsProtected(std::string_view stored) const
{
    return stored.starts_with(Marker);
}
} // namespace Platform
