/*
 * Decides whether an update is on offer. OnStart, if the settings allow it, and CheckManually both
 * run CheckForUpdateRoutine, which fetches the manifest, compares it with the version read in
 * OnAwake and either calls Offer or clears the cached package. Offer opens the dialog and may
 * start the download without a click. The userInitiated flag runs through the whole path: it
 * shortens the delay, turns on the notices and rules out the automatic start.
 */
#include "Scripts/Core/PibboOtaUpdater.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/JsonRecord.h"
#include "Engine/Core/Settings.h"
#include "Engine/Core/Text.h"
#include "Engine/Net/Http.h"
#include "Engine/Storage/Preferences.h"
#include "Platform/Host.h"
#include "Platform/Installer.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/UI/Hud/MapHudPanels.h"

namespace ZuviQuest::Core
{
namespace
{
constexpr float StartupCheckDelaySeconds = 2;
constexpr float ManualCheckDelaySeconds = 0.1f;
constexpr float ManifestTimeoutSeconds = 8;

int ReadInstalledVersionCode(int fallback)
{
    try
    {
        return Service<Platform::Installer>().VersionCode();
    }
    catch (const std::exception&)
    {
        return fallback;
    }
}

std::string ManifestUrl()
{
    // A slash at the end of the host setting is trimmed, so the path doesn't begin with two.
    return Text::OrIfEmpty(Settings::Text("ota.manifestUrl"),
                           Text::TrimEnd(Settings::Text("web.gameHost"), "/") + "/ota/latest.json");
}
} // namespace

void PibboOtaUpdater::CheckManually()
{
    if (!_isDownloading)
        Start(CheckForUpdateRoutine(true));
}

bool PibboOtaUpdater::IsNewerVersion(const OtaManifest& manifest) const
{
    // With code 120 installed, 121 is newer and 120 is not, even if the names differ. Names decide
    // only when a code is missing, and an empty name then offers nothing.
    if (manifest.VersionCode > 0 && _currentVersionCode > 0)
        return manifest.VersionCode > _currentVersionCode;
    return !manifest.Version.empty() &&
           !Text::EqualsIgnoreCase(Text::Trim(manifest.Version), Text::Trim(Service<Platform::Host>().AppVersion()));
}

void PibboOtaUpdater::OnAwake()
{
    _currentVersionCode = ReadInstalledVersionCode(_currentVersionCode);
}

void PibboOtaUpdater::OnStart()
{
    if (Settings::Bool("ota.checkOnStartup"))
        Start(CheckForUpdateRoutine(false));
}

Routine<> PibboOtaUpdater::CheckForUpdateRoutine(bool userInitiated)
{
    co_await RealSeconds(userInitiated ? ManualCheckDelaySeconds : StartupCheckDelaySeconds);
    // The time in the query changes the address from one second to the next, so a cache on the way
    // doesn't answer with an old manifest.
    const HttpResponse response = co_await Http::Send(
        {.Url = Format("{0}?t={1}", ManifestUrl(), Time::UnixSeconds()), .TimeoutSeconds = ManifestTimeoutSeconds});
    if (!response.IsSuccess())
    {
        if (userInitiated)
            MapHudPanels::Notify(T("Update check failed", "Gagal cek pembaruan"));
        co_return;
    }

    const auto manifest = FromJson<OtaManifest>(response.Body);
    if (!manifest)
        Log::Warning("[PibboOtaUpdater] Invalid OTA manifest JSON: {}", manifest.Error);
    if (!manifest || manifest->ApkUrl.empty())
        co_return;
    if (IsNewerVersion(*manifest))
        co_return Offer(*manifest, userInitiated);

    // Nothing newer is on offer, so a package left from an earlier update has no more use.
    CleanupCachedApk();
    if (userInitiated)
        MapHudPanels::Notify(T("You're on the latest version", "Sudah versi terbaru"));
}

void PibboOtaUpdater::Offer(const OtaManifest& manifest, bool userInitiated)
{
    _availableUpdate = manifest;
    const bool termsAccepted = Prefs::GetInt(PrefTermsAcceptedKey) == 1;
    ShowUpdateModal(manifest, termsAccepted);
    const bool startsByItself =
        Settings::Bool("ota.autoDownloadOnStartup") || manifest.AutoDownload || manifest.Mandatory;
    // The dialog must be open by now, because the flow writes to its labels and locks its button.
    // After a manual check the player starts the download with that button.
    if (termsAccepted && !userInitiated && startsByItself)
        StartDownloadFlow(manifest);
}
} // namespace ZuviQuest::Core
