#pragma once

#include "Engine/Core/JsonRecord.h"

#include <string>

namespace ZuviQuest::Network
{
/// A trusted contact.
struct SafetyContactDto
{
    std::string Name;
    std::string Phone;
    JSON_FIELDS(Name, Phone)
};

/// A safety case of the server.
struct SafetyCaseDto
{
    std::string Id;
    JSON_FIELDS(Id)
};
} // namespace ZuviQuest::Network
