#pragma once

#include "Scripts/Game.h"

#include <optional>
#include <string>

namespace ZuviQuest::Device
{
/// The system share sheet, and what other apps are installed. Every operation is synchronous, keeps no state and
/// never throws: a failure answers false (or none, or the fallback folder) with a warning tagged "[NativeShare]".
class NativeShare
{
public:
    static constexpr auto PkgInstagram = "com.instagram.android";
    static constexpr auto PkgFacebook = "com.facebook.katana";
    static constexpr auto PkgFacebookLite = "com.facebook.lite";
    static constexpr auto PkgTelegram = "org.telegram.messenger";
    static constexpr auto PkgTelegramWeb = "org.telegram.messenger.web";
    static constexpr auto PkgThreads = "com.instagram.barcelona";
    static constexpr auto PkgTikTokGlobal = "com.zhiliaoapp.musically";
    static constexpr auto PkgTikTokAsia = "com.ss.android.ugc.trill";
    /// The app's file provider, which serves the files of the share folder to other apps.
    static constexpr auto ProviderAuthority = "com.zuviquest.app.pibboshare";
    static constexpr auto ShareFolderName = "PibboSnaps";

    /// The folder "PibboSnaps" under the app's cache, created when missing; under the temporary folder when the
    /// cache cannot be read.
    static std::string GetShareCacheDirectory();

    static bool IsPackageInstalled(const std::string& packageName);
    /// The package id to target, or none when no build of the app is installed.
    static std::optional<std::string> ResolveInstalledInstagramPackage();
    static std::optional<std::string> ResolveInstalledFacebookPackage();
    static std::optional<std::string> ResolveInstalledTelegramPackage();
    static std::optional<std::string> ResolveInstalledTikTokPackage();
    static std::optional<std::string> ResolveInstalledThreadsPackage();
    /// Starts the app as its launcher would.
    static bool LaunchInstalledApp(const std::string& packageName);

    /// Opens the share sheet with a plain text.
    static bool Share(const std::string& text, const std::string& subject, const std::string& chooserTitle);
    /// Shares a JPEG through the file provider: into `targetPackage` when it is installed, else through the sheet.
    /// The caption goes on the clipboard first, since many apps drop the text of a shared image. `resultNote` says
    /// what happened, in English.
    static bool ShareImage(const std::string& sourceJpegPath, const std::string& caption,
                           const std::string& targetPackage, const std::string& chooserTitle, std::string& resultNote);

    /// "content://" + `ProviderAuthority` + "/" + the escaped file name.
    static std::string ContentUriFor(const std::string& fileName);
};
} // namespace ZuviQuest::Device
