/*
 * Builds the failures that several callers share and the one-line text that describes an outcome.
 */
#include "Scripts/Network/ApiResult.h"

namespace ZuviQuest::Network
{
ApiOutcome ApiOutcome::NotSignedIn(std::string detail)
{
    return {false, 401, "NOT_SIGNED_IN",
            ProblemJson{.Title = "NOT_SIGNED_IN", .Status = 401, .Detail = std::move(detail)}};
}

ApiOutcome ApiOutcome::NoTransport()
{
    return {false, 0, "NO_API", ProblemJson{.Title = "NO_API", .Detail = "ApiClient unavailable."}};
}

ApiOutcome ApiOutcome::SessionChanged()
{
    // Carries no problem document, so Describe ends after the dash.
    return {false, 401, "SESSION_CHANGED"};
}

ApiOutcome ApiOutcome::Unreadable(int status, std::string readerMessage)
{
    // Keeps the status of the answer that could not be read: a malformed 200 is described as
    // FAIL(200) PARSE_ERROR.
    return {false, status, "PARSE_ERROR",
            ProblemJson{.Title = "Failed to parse response", .Detail = std::move(readerMessage)}};
}

std::string ApiOutcome::Describe(const std::type_info& answerType) const
{
    if (IsSuccess)
        return fmt::format("OK({0}) {1}", HttpStatus, TypeName(answerType));
    return fmt::format("FAIL({0}) {1} — {2}", HttpStatus, ErrorCode, Problem ? Problem->ToString() : "");
}
} // namespace ZuviQuest::Network
