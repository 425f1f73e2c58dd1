/*
 * Small helpers for operator texts and event lines: number formatting, failure names and comma
 * replacement.
 */
#include "Scripts/AR_Field_Test/FieldTest.h"

#include "Engine/Render/Camera.h"

namespace ZuviQuest::ARRaid::Phase0
{
Camera* MainCamera()
{
    return Camera::Main();
}

std::string CultureNumber(float value, std::string_view pattern)
{
    std::string text = FormatNumber(value, pattern);
    // Every '.' in the formatted text is replaced, so with a ',' culture 1.5 under "F1" becomes
    // "1,5".
    const char separator = Static<FieldTestCulture>().DecimalSeparator;
    if (separator != '.')
        std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

std::string FailureTypeName(const std::exception& failure)
{
    if (dynamic_cast<const TimeoutFailure*>(&failure))
        return "Timeout";
    // This type and std::invalid_argument derive from std::logic_error, so they must be tested
    // first or both would be reported as "InvalidOperation".
    if (dynamic_cast<const std::out_of_range*>(&failure))
        return "ArgumentOutOfRange";
    if (dynamic_cast<const std::invalid_argument*>(&failure))
        return "InvalidArgument";
    if (dynamic_cast<const std::logic_error*>(&failure))
        return "InvalidOperation";
    return "Failure";
}

std::string Semicolons(std::string text)
{
    std::replace(text.begin(), text.end(), ',', ';');
    return text;
}
} // namespace ZuviQuest::ARRaid::Phase0
