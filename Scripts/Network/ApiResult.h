#pragma once

#include "Scripts/Network/ProblemJson.h"

namespace ZuviQuest::Network
{
/// How a call to the game server ended, whatever it answered with.
struct ApiOutcome
{
    bool IsSuccess = false;
    /// The response code or the problem document's status; -1 when no answer came.
    int HttpStatus = 0;
    /// Empty on success. Otherwise the server's problem code, or "NETWORK_ERROR", "HTTP_" and the status,
    /// "PARSE_ERROR", "SESSION_CHANGED", "INVALID_PROFILE", "NOT_SIGNED_IN" or "ERROR".
    std::string ErrorCode;
    std::optional<ProblemJson> Problem;

    /// The failures that are made in more than one place.
    /// "NOT_SIGNED_IN" (401): a client was asked to send without a session. `detail` is what the player reads.
    static ApiOutcome NotSignedIn(std::string detail = {});
    /// "NO_API" (0): a request that needs no session was asked for before the transport existed.
    static ApiOutcome NoTransport();
    static ApiOutcome SessionChanged();
    static ApiOutcome Unreadable(int status, std::string readerMessage);

    std::string Describe(const std::type_info& answerType) const;
};

/// The end of every call to the game server. Callers branch on it; nothing is thrown.
template <class T>
struct ApiResult : ApiOutcome
{
    /// Empty after a failure, and also after a success whose body was empty or null.
    std::optional<T> Data;

    static ApiResult Ok(std::optional<T> data, int status) { return {{true, status}, std::move(data)}; }
    static ApiResult Fail(std::string code, int status, std::optional<ProblemJson> problem = {})
    {
        return {{false, status, std::move(code), std::move(problem)}};
    }
    /// The same failure as another call's.
    static ApiResult Fail(const ApiOutcome& failure) { return {failure}; }

    /// For log lines.
    std::string ToString() const { return Describe(typeid(T)); }
};
} // namespace ZuviQuest::Network
