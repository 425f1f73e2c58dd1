/*
 * Renders a problem as one line of text and picks a short code for it.
 */
#include "Scripts/Network/ProblemJson.h"

namespace ZuviQuest::Network
{
std::string ProblemJson::ToString() const
{
    return fmt::format("{0} {1} ({2}) — {3}", Status, Title.value_or(""), Type, Detail);
}

std::string ProblemJsonExtensions::CodeOrTitle(const std::optional<ProblemJson>& problem)
{
    // Only the first error counts; if its code is empty, the title is used.
    if (problem && !problem->Errors.empty() && !problem->Errors.front().Code.empty())
        return problem->Errors.front().Code;
    return problem && problem->Title ? *problem->Title : "ERROR";
}
} // namespace ZuviQuest::Network
