#pragma once

#include <string_view>

namespace Engine
{
/// Logs that the certificate of `host` was refused and why, once per host and world, so that a server with a bad
/// certificate is named without filling the log. Main thread only. Only the host is logged, never the address's
/// path or query, which may carry a token.
void LogRefusedCertificate(std::string_view host, std::string_view reason);
} // namespace Engine
