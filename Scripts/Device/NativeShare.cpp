/*
 * Passes text or a JPEG to the platform's share sheet and finds out which of several known apps
 * are installed. ShareImage first copies the picture into the share cache folder, then builds a
 * content URI from the bare file name, and last opens the target app or a chooser. The sharing
 * calls turn standard exceptions into a false result, and ShareImage also explains the outcome in
 * resultNote.
 */
#include "Scripts/Device/NativeShare.h"

#include "Engine/Core/Text.h"
#include "Engine/Core/Url.h"
#include "Engine/Input/Input.h"
#include "Engine/Storage/Folders.h"
#include "Platform/InstalledApps.h"
#include "Platform/ShareSheet.h"

#include <filesystem>
#include <initializer_list>
#include <stdexcept>

namespace fs = std::filesystem;

namespace ZuviQuest::Device
{
namespace
{
constexpr auto ImageMimeType = "image/jpeg";
constexpr auto DefaultImageChooserTitle = "Share PibboGo Snapshot";

/// The share sheet stands for the activity that a phone's bridge needs; off a phone there is none.
Platform::ShareSheet& Sheet()
{
    if (auto* sheet = FindService<Platform::ShareSheet>())
        return *sheet;
    // Throwing lets callers handle a missing sheet in the same catch as a sheet that fails.
    throw std::runtime_error("No current activity");
}

std::string EnsureFolder(const fs::path& folder)
{
    // A folder that already exists is no error, so this can run on every call.
    fs::create_directories(folder);
    return folder.string();
}

std::optional<std::string> FirstInstalled(std::initializer_list<const char*> packages)
{
    // The order of the list is the order of preference: the first installed package wins.
    for (const char* package : packages)
        if (NativeShare::IsPackageInstalled(package))
            return std::string(package);
    return std::nullopt;
}

bool SamePathIgnoringCase(const fs::path& a, const fs::path& b)
{
    // The error code keeps fs::absolute from throwing. The comparison is on text alone, so
    // "a/./b.jpg" equals "a/b.jpg", but links are not followed.
    std::error_code error;
    return Text::EqualsIgnoreCase(fs::absolute(a, error).lexically_normal().string(),
                                  fs::absolute(b, error).lexically_normal().string());
}
} // namespace

std::string NativeShare::GetShareCacheDirectory()
{
    try
    {
        // The share sheet's own cache folder comes first. Without a sheet this throws, and the
        // general cache folder is tried next.
        return EnsureFolder(fs::path(Sheet().CacheDirectory()) / ShareFolderName);
    }
    catch (const std::exception& error)
    {
        Log::Warning("[NativeShare] CacheDir lookup fallback: {}", error.what());
    }
    try
    {
        return EnsureFolder(fs::path(Folders::Cache()) / ShareFolderName);
    }
    catch (const std::exception& error)
    {
        Log::Warning("[NativeShare] CacheDir lookup fallback: {}", error.what());
        // The last resort returns the path although the folder could not be made. A copy into it
        // may then fail, which ShareImage reports as a staging error.
        return (fs::path(Folders::Cache()) / ShareFolderName).string();
    }
}

bool NativeShare::IsPackageInstalled(const std::string& packageName)
{
    if (packageName.empty())
        return false;
    try
    {
        const auto* apps = FindService<Platform::InstalledApps>();
        return apps && apps->IsInstalled(packageName);
    }
    catch (...)
    {
        // Any failure counts as not installed, so ShareImage falls back to the chooser.
        return false;
    }
}

std::optional<std::string> NativeShare::ResolveInstalledInstagramPackage()
{
    return FirstInstalled({PkgInstagram});
}

std::optional<std::string> NativeShare::ResolveInstalledFacebookPackage()
{
    // With both installed, PkgFacebook is chosen and PkgFacebookLite is not even asked about.
    return FirstInstalled({PkgFacebook, PkgFacebookLite});
}

std::optional<std::string> NativeShare::ResolveInstalledTelegramPackage()
{
    return FirstInstalled({PkgTelegram, PkgTelegramWeb});
}

std::optional<std::string> NativeShare::ResolveInstalledTikTokPackage()
{
    return FirstInstalled({PkgTikTokGlobal, PkgTikTokAsia});
}

std::optional<std::string> NativeShare::ResolveInstalledThreadsPackage()
{
    return FirstInstalled({PkgThreads});
}

bool NativeShare::LaunchInstalledApp(const std::string& packageName)
{
    if (packageName.empty())
        return false;
    try
    {
        auto* apps = FindService<Platform::InstalledApps>();
        return apps && apps->BringToFront(packageName);
    }
    catch (...)
    {
        return false;
    }
}

bool NativeShare::Share(const std::string& text, const std::string& subject, const std::string& chooserTitle)
{
    try
    {
        Sheet().ShareText(text, subject, chooserTitle);
        return true;
    }
    catch (const std::exception& error)
    {
        Log::Warning("[NativeShare] Share sheet failed: {}", error.what());
        return false;
    }
}

std::string NativeShare::ContentUriFor(const std::string& fileName)
{
    // Expects a bare name, not a path. Escaping keeps special characters in the name from changing
    // the structure of the URI.
    return std::string("content://") + ProviderAuthority + "/" + Url::Escape(fileName);
}

bool NativeShare::ShareImage(const std::string& sourceJpegPath, const std::string& caption,
                             const std::string& targetPackage, const std::string& chooserTitle, std::string& resultNote)
{
    resultNote.clear();
    // Done before any check, so the caption can be pasted by hand even when the sharing fails. An
    // empty caption leaves the clipboard as it was.
    if (!caption.empty())
        Input::Get().SetClipboard(caption);

    std::error_code missing;
    // With the error code, a path that cannot be examined gives false instead of an exception.
    if (sourceJpegPath.empty() || !fs::is_regular_file(sourceJpegPath, missing))
    {
        resultNote = "Snapshot file missing";
        return false;
    }

    const fs::path source(sourceJpegPath);
    std::string fileName;
    try
    {
        const fs::path target = fs::path(GetShareCacheDirectory()) / source.filename();
        // A picture that already lies in the share folder is not copied, because copy_file reports
        // an error when source and target are the same file. Otherwise an older file of that name
        // is replaced.
        if (!SamePathIgnoringCase(source, target))
            fs::copy_file(source, target, fs::copy_options::overwrite_existing);
        fileName = target.filename().string();
    }
    catch (const std::exception& error)
    {
        Log::Warning("[NativeShare] Stage JPEG copy failed: {}", error.what());
        resultNote = std::string("Could not stage JPEG: ") + error.what();
        return false;
    }

    try
    {
        Platform::ShareSheet::FileShare share{
            .ContentUri = ContentUriFor(fileName), .MimeType = ImageMimeType, .Text = caption};
        // A target that is not installed does not fail the call. It falls through to the chooser,
        // and only the note tells the two cases apart.
        if (!targetPackage.empty() && IsPackageInstalled(targetPackage))
        {
            // Set only in this branch, so the chooser below gets a share without a target package.
            share.TargetPackage = targetPackage;
            Sheet().ShareFile(share);
            resultNote = "Opened " + targetPackage + " (caption copied)";
            return true;
        }
        share.ChooserTitle = Text::OrIfEmpty(chooserTitle, DefaultImageChooserTitle);
        Sheet().ShareFile(share);
        // Written after ShareFile returns, so a throw leaves the note to the catch below.
        resultNote = targetPackage.empty() ? "Opened Android Share Sheet (caption copied)"
                                           : "App not installed — opened Android Share Sheet (caption copied)";
        return true;
    }
    catch (const std::exception& error)
    {
        Log::Warning("[NativeShare] ShareImage failed: {}", error.what());
        resultNote = std::string("Share failed: ") + error.what();
        return false;
    }
}
} // namespace ZuviQuest::Device
