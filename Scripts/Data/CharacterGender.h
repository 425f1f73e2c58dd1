#pragma once

namespace ZuviQuest::Data
{
/// The values are stored.
enum class CharacterGender
{
    Female = 0,
    Male = 1
};

constexpr const char* NameOf(CharacterGender gender)
{
    return gender == CharacterGender::Male ? "Male" : "Female";
}
} // namespace ZuviQuest::Data
