/*
 * Writes what the app shares into History and shows it on a card of the desktop shell; a shared
 * file is named by its path in the cache folder and is neither opened nor copied.
 */
#include "Platform/Desktop/DesktopShareSheet.h"

#include "Engine/Core/Url.h"
#include "Engine/Storage/Folders.h"
#include "Platform/Desktop/DesktopShell.h"

#include <filesystem>

namespace Platform
{
namespace
{
/// The file that a content link of the app's provider stands for: the name after the authority, in the cache.
std::string FileOf(const std::string& contentUri, const std::string& cacheFolder)
{
    // Without a slash, rfind gives npos and npos + 1 wraps to 0, so the whole text counts as the
    // name. The cut comes before the unescaping, so an escaped slash does not split the name.
    const std::string name = Engine::Url::Unescape(contentUri.substr(contentUri.rfind('/') + 1));
    return (std::filesystem::path(cacheFolder) / "PibboSnaps" / name).string();
}
} // namespace

std::string DesktopShareSheet::CacheDirectory() const
{
    return Engine::Folders::Cache();
}

void DesktopShareSheet::ShareText(const std::string& text, const std::string& subject, const std::string& chooserTitle)
{
    History.push_back({.Text = text, .Subject = subject});
    DesktopShell::Instance()->Show({chooserTitle.empty() ? "Share (simulated)" : chooserTitle + " (simulated)",
                                    "Subject: " + subject + "\n\n" + text});
}

void DesktopShareSheet::ShareFile(const FileShare& share)
{
    const std::string file = FileOf(share.ContentUri, CacheDirectory());
    History.push_back({.Text = share.Text, .File = file, .TargetPackage = share.TargetPackage});
    const std::string to = share.TargetPackage.empty() ? "the share sheet" : share.TargetPackage;
    std::string body = "A " + share.MimeType + " went to " + to + ".\nThe file is at\n" + file;
    if (!share.Text.empty())
        body += "\n\nCaption: " + share.Text;
    // With no chooser title and the target `maps`, the card is headed `Share to maps (simulated)`.
    const std::string title = share.ChooserTitle.empty() ? "Share to " + to : share.ChooserTitle;
    DesktopShell::Instance()->Show({title + " (simulated)", body});
}
} // namespace Platform
