/*
 * Secrets are stored only in the form the key store gives them, and `Get` passes a plain value it
 * finds through `Set`.
 */
#include "Platform/KeyStore.h"

#include "Engine/Core/Services.h"
#include "Engine/Storage/Preferences.h"

using namespace Engine;

namespace Platform
{
std::string Credentials::Get(std::string_view name)
{
    const KeyStore& keys = Service<KeyStore>();
    const std::string stored = Prefs::GetString(name);
    // The test for empty keeps a missing name from being written as a new entry.
    if (!stored.empty() && !keys.IsProtected(stored))
        Set(name, stored);
    return keys.Reveal(stored).value_or("");
}

void Credentials::Set(std::string_view name, std::string_view secret)
{
    Prefs::SetString(name, Service<KeyStore>().Protect(secret));
    Prefs::Save();
}

void Credentials::Delete(std::string_view name)
{
    Prefs::DeleteKey(name);
    Prefs::Save();
}
} // namespace Platform
