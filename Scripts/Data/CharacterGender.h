#pragma once

namespace ZuviQuest::Data
{
/// The values are stored.
enum class CharacterGender
{
    Female = 0,
    Male = 1
};
} // namespace ZuviQuest::Data
