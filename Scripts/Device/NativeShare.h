#pragma once

#include "Scripts/Game.h"

#include <string>

namespace ZuviQuest::Device
{
/// The system share sheet.
class NativeShare
{
public:
    /// Opens the share sheet with a plain text; false when it cannot be opened.
    static bool Share(const std::string& text, const std::string& subject, const std::string& chooserTitle);
};
} // namespace ZuviQuest::Device
