#pragma once

#include <string>

namespace Platform
{
/// The system's share sheet, and the app's folder from which other apps may read shared files.
class ShareSheet
{
public:
    virtual ~ShareSheet() = default;

    /// The app's cache folder. Throws when it cannot be read.
    virtual std::string CacheDirectory() const = 0;

    /// Offers a text to the apps that take one, under a chooser with that title. Throws when the sheet cannot open.
    virtual void ShareText(const std::string& text, const std::string& subject, const std::string& chooserTitle) = 0;

    struct FileShare
    {
        std::string ContentUri; ///< "content://" + the app's file provider + "/" + the escaped file name.
        std::string MimeType;
        std::string Text{};          ///< Empty is none.
        std::string TargetPackage{}; ///< Empty opens the chooser.
        std::string ChooserTitle{};
    };
    /// Hands a file of the cache folder to one app, or to the chooser, with read permission. Throws when it fails.
    virtual void ShareFile(const FileShare& share) = 0;
};
} // namespace Platform
