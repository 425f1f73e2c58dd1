#include "Engine/Net/RefusedCertificates.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Services.h"

#include <set>
#include <string>

namespace Engine
{
namespace
{
/// The hosts whose refusal this world has logged.
struct RefusedHosts
{
    std::set<std::string, std::less<>> Logged;
};
} // namespace

void LogRefusedCertificate(std::string_view host, std::string_view reason)
{
    if (Static<RefusedHosts>().Logged.emplace(host).second)
        Log::Warning("[Network] The certificate of {} was refused: {}", host, reason);
}
} // namespace Engine
