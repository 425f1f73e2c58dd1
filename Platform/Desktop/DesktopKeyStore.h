#pragma once

#include "Platform/KeyStore.h"

namespace Platform
{
/// Keeps a random key in a file of the data folder that only the user can read.
class DesktopKeyStore final : public KeyStore
{
public:
    DesktopKeyStore();

    std::string Protect(std::string_view secret) const override;
    std::optional<std::string> Reveal(std::string_view stored) const override;
    bool IsProtected(std::string_view stored) const override;

private:
    std::string _key;
};
} // namespace Platform
