#pragma once

#include "Platform/ShareSheet.h"

#include <vector>

namespace Platform
{
/// Stands in for the system share sheet: a card of the desktop shell says what was shared, to whom, and where the
/// file lies. Nothing leaves the machine.
class DesktopShareSheet final : public ShareSheet
{
public:
    struct Shared
    {
        std::string Text;
        std::string Subject;
        std::string File; ///< The path that the content link stands for; empty for a text.
        std::string TargetPackage;
    };

    /// Everything shared so far, oldest first.
    std::vector<Shared> History;

    std::string CacheDirectory() const override;
    void ShareText(const std::string& text, const std::string& subject, const std::string& chooserTitle) override;
    void ShareFile(const FileShare& share) override;
};
} // namespace Platform
