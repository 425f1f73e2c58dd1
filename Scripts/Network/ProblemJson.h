#pragma once

#include "Engine/Core/JsonRecord.h"
#include "Scripts/Game.h"

namespace ZuviQuest::Network
{
struct ProblemFieldError
{
    /// Which field of the request.
    std::string Pointer;
    std::string Code;
    std::string Detail;
    JSON_FIELDS(Pointer, Code, Detail)
};

/// An RFC 7807 problem document.
struct ProblemJson
{
    std::string Type;
    /// Local failures put their code here.
    std::optional<std::string> Title;
    /// 0 when absent.
    int Status = 0;
    std::string Detail;
    std::string Instance;
    std::vector<ProblemFieldError> Errors;
    JSON_FIELDS(Type, Title, Status, Detail, Instance, Errors)

    std::string ToString() const;
};

namespace ProblemJsonExtensions
{
/// The first field error's code, else the title, else "ERROR".
std::string CodeOrTitle(const std::optional<ProblemJson>& problem);
} // namespace ProblemJsonExtensions
} // namespace ZuviQuest::Network
