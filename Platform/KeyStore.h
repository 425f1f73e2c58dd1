#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Platform
{
/// Authenticated encryption under a key that never leaves the device.
class KeyStore
{
public:
    virtual ~KeyStore() = default;

    /// Printable text to store in place of `secret`. Empty stays empty.
    virtual std::string Protect(std::string_view secret) const = 0;
    /// Text that was never protected, as an earlier installation stored it, comes back as it is.
    /// None when protected text was altered or belongs to another key.
    virtual std::optional<std::string> Reveal(std::string_view stored) const = 0;
    virtual bool IsProtected(std::string_view stored) const = 0;
};

/// Named secrets in the preferences, protected by the world's key store. Changes are saved at once.
namespace Credentials
{
/// Empty when missing or unreadable. A value found in plain form is stored again, protected.
std::string Get(std::string_view name);
void Set(std::string_view name, std::string_view secret);
void Delete(std::string_view name);
} // namespace Credentials
} // namespace Platform
