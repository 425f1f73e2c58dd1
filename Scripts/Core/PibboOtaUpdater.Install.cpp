/*
 * Downloads the package, compares its SHA-256 with the manifest and passes it to the Android
 * installer. DownloadAndInstallRoutine first tries the cached file, then a fresh download, and
 * goes on to RunNativeInstallRoutine only when one of them matched the digest. If the installer
 * lacks permission, the path is parked in _pendingInstallApkPath and OnFocus resumes the install
 * when the player comes back. Otherwise FollowInstall polls the installer's state and turns it
 * into status texts. Cached file and pending path belong together, so CleanupCachedApk drops both.
 */
#include "Scripts/Core/PibboOtaUpdater.h"
#include "Engine/Core/Crypto.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Text.h"
#include "Engine/Net/Http.h"
#include "Engine/Scene/Jobs.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/Folders.h"
#include "Platform/Installer.h"
#include "Scripts/Core/PibboLocale.h"

#include <fstream>

namespace ZuviQuest::Core
{
namespace
{
constexpr float DownloadTimeoutSeconds = 240;
constexpr float InstallPatienceSeconds = 45;
constexpr float InstallPollSeconds = 0.2f;
constexpr double BytesPerMegabyte = 1 << 20;
constexpr std::size_t DigestChunkBytes = 1 << 16;

/// Empty when the file cannot be read to its end.
std::string ComputeSha256(const std::string& filePath)
{
    std::ifstream file(filePath, std::ios::binary);
    std::string chunk(DigestChunkBytes, '\0');
    Sha256Stream digest;
    // The last read usually comes up short and fails, yet gcount still tells how many bytes
    // arrived. A file of 100,000 bytes gives 65,536 and then 34,464; without the second condition
    // that tail would be left out of the digest.
    while (file.read(chunk.data(), std::ssize(chunk)) || file.gcount() > 0)
        digest.Add({chunk.data(), std::size_t(file.gcount())});
    // A file that can't be opened doesn't reach its end either, so it also gives the empty text.
    return file.eof() && !file.bad() ? digest.Hex() : "";
}

// An unreadable file gives an empty digest and doesn't match, nor does an empty expected digest: a
// manifest without one gets no install. Letter case and surrounding spaces in the manifest's
// digest don't matter.
Routine<bool> PackageMatches(std::string sha256)
{
    const std::string digest = co_await RunJob(std::bind(ComputeSha256, PibboOtaUpdater::GetCachedApkPath()));
    co_return !digest.empty() && Text::EqualsIgnoreCase(digest, Text::Trim(sha256));
}

// Failures of every kind come back as text with the prefix "ERROR:", be it an exception or an
// empty answer, so the caller has one test to make.
std::string StartNativeAndroidInstall(const std::string& apkPath)
{
    try
    {
        return Text::OrIfEmpty(Service<Platform::Installer>().StartInstall(apkPath), "ERROR:NULL");
    }
    catch (const std::exception& error)
    {
        Log::Error("[PibboOtaUpdater] Native PackageInstaller exception: {}", error.what());
        return std::string("ERROR:") + error.what();
    }
}

std::string GetNativeInstallState()
{
    try
    {
        return Service<Platform::Installer>().GetState();
    }
    catch (const std::exception&)
    {
        // ShowInstallState has no text for "IDLE" and keeps polling on it, so one failed query
        // doesn't end the watch.
        return "IDLE";
    }
}

bool CanNativeInstallPackages()
{
    try
    {
        return Service<Platform::Installer>().CanInstallPackages();
    }
    catch (const std::exception&)
    {
        // A failed query counts as no permission; OnFocus then leaves the pending path in place
        // for the next focus.
        return false;
    }
}
} // namespace

std::string PibboOtaUpdater::GetCachedApkPath()
{
    return Folders::Data("pibbogo_ota_update.apk");
}

void PibboOtaUpdater::OnFocus(bool focused)
{
    // The path is taken out as the install starts, so a further focus event can't start it twice.
    // If the player returns without granting the permission, the path stays and the next focus
    // tries again.
    if (focused && _pendingInstallApkPath && !_isDownloading && Files::Exists(*_pendingInstallApkPath) &&
        CanNativeInstallPackages())
        _run = Start(RunNativeInstallRoutine(*std::exchange(_pendingInstallApkPath, std::nullopt)));
}

void PibboOtaUpdater::StartDownloadFlow(const OtaManifest& manifest)
{
    if (!_isDownloading)
        _run = Start(DownloadAndInstallRoutine(manifest));
}

Routine<> PibboOtaUpdater::DownloadAndInstallRoutine(OtaManifest manifest)
{
    BeginRun();
    // The cached file is tried first and a match saves the whole download. RunNativeInstallRoutine
    // ends the run itself, so EndRun is called here only when no verified package was obtained.
    if (co_await HasCachedPackage(manifest) || co_await DownloadAndVerify(manifest))
        co_await RunNativeInstallRoutine(GetCachedApkPath());
    else
        EndRun(T("RETRY DOWNLOAD", "COBA UNDUH LAGI"));
}

Routine<bool> PibboOtaUpdater::HasCachedPackage(OtaManifest manifest)
{
    if (manifest.Sha256.empty() || !Files::Exists(GetCachedApkPath()))
        co_return false;
    SetStatus(T("Checking cached update file...", "Memeriksa file update yang sudah tersimpan..."));
    co_return co_await PackageMatches(manifest.Sha256);
}

Routine<bool> PibboOtaUpdater::DownloadAndVerify(OtaManifest manifest)
{
    // The old file has to go before the transfer writes to the same path, and a pending install of
    // it must not start meanwhile.
    CleanupCachedApk();
    HttpTransfer transfer(
        {.Url = manifest.ApkUrl, .TimeoutSeconds = DownloadTimeoutSeconds, .DownloadPath = GetCachedApkPath()});
    while (!transfer.IsDone())
    {
        const float progress = Clamp01(transfer.Progress());
        SetProgress(progress);
        // Progress of 0.42 shows as 42%, and 13,107,200 bytes divided by 1,048,576 show as 12.5
        // MB.
        SetStatus(Format(
            T("Downloading PibboGo v{0}... {1}% ({2:F1} MB)", "Mengunduh PibboGo v{0}... {1}% ({2:F1} MB)"),
            manifest.Version, RoundToInt64(progress * 100), double(transfer.BytesReceived()) / BytesPerMegabyte));
        co_await NextFrame();
    }
    if (const HttpResponse& response = transfer.Response(); !response.IsSuccess())
    {
        SetStatus(T("Download failed: " + response.Error + ". Tap button to retry.",
                    "Unduhan gagal: " + response.Error + ". Ketuk tombol untuk coba lagi."));
        co_return false;
    }

    SetProgress(1);
    SetStatus(T("Verifying APK security (SHA-256)...", "Memverifikasi keamanan APK (SHA-256)..."));
    if (co_await PackageMatches(manifest.Sha256))
        co_return true;
    // A package that failed the comparison is not left on disk, so the next attempt downloads
    // afresh.
    CleanupCachedApk();
    SetStatus(T("Security check failed (hash mismatch). Please try again.",
                "Verifikasi keamanan gagal (hash tidak cocok). Silakan coba lagi."));
    co_return false;
}

Routine<> PibboOtaUpdater::RunNativeInstallRoutine(std::string apkPath)
{
    // OnFocus starts this routine directly, without DownloadAndInstallRoutine, so the run has to
    // be marked here too. Doing it twice changes nothing.
    BeginRun();
    SetProgress(1);
    SetStatus(T("Preparing Android installer...", "Menyiapkan installer Android..."));
    co_await NextFrame();

    // Cleared before the installer is asked and set again only on "NEED_PERMISSION", so a path
    // held here means that an install is waiting.
    _pendingInstallApkPath.reset();
    const std::string answer = StartNativeAndroidInstall(apkPath);
    if (answer.starts_with("ERROR:"))
    {
        SetStatus(T("Android installer failed (" + answer + "). Tap to retry.",
                    "Installer Android gagal (" + answer + "). Ketuk coba lagi."));
        // The package stays in the cache, so the retry finds it through HasCachedPackage and needs
        // no new download while the digest still matches.
        co_return EndRun(T("RETRY INSTALL", "COBA PASANG LAGI"));
    }

    if (answer == "NEED_PERMISSION")
    {
        _pendingInstallApkPath = apkPath;
        SetStatus(T("Enable 'Install unknown apps' then press Back — installs immediately!",
                    "Aktifkan izin 'Instal aplikasi tak dikenal' lalu tekan Kembali — langsung pasang!"));
    }
    else
        co_await FollowInstall();
    EndRun(T("INSTALL NOW", "PASANG SEKARANG"));
}

Routine<> PibboOtaUpdater::FollowInstall()
{
    const float started = Time::Real();
    // Ends at a final state or once 45 seconds of real time have passed. In the second case the
    // last status text stays on screen and the caller releases the button.
    while (Time::Real() - started < InstallPatienceSeconds && ShowInstallState(GetNativeInstallState()))
        co_await RealSeconds(InstallPollSeconds);
}

bool PibboOtaUpdater::ShowInstallState(const std::string& state)
{
    const bool hasFailed = state.starts_with("ERROR:");
    if (state == "PREPARING")
        SetStatus(T("Installing PibboGo package...", "Memasang paket PibboGo..."));
    else if (state == "COMMITTED")
        SetStatus(T("Completing automatic install...", "Menyelesaikan pemasangan otomatis..."));
    else if (state == "PENDING_USER")
        SetStatus(T("Tap 'Update' — PibboGo will reopen automatically!",
                    "Ketuk 'Update' — PibboGo akan buka ulang otomatis!"));
    else if (state == "SUCCESS")
        SetStatus(T("Update succeeded! Reopening PibboGo...", "Update sukses! Membuka ulang PibboGo..."));
    else if (hasFailed)
        SetStatus(T("Install failed (" + state + "). Tap to retry.",
                    "Gagal memasang (" + state + "). Ketuk untuk coba lagi."));
    // "PENDING_USER" ends the watch because the next step is the player's. "PREPARING",
    // "COMMITTED" and states not listed above, such as "IDLE", keep it going.
    return !hasFailed && state != "PENDING_USER" && state != "SUCCESS";
}

void PibboOtaUpdater::CleanupCachedApk()
{
    // Whatever comes to lie at that path next has not been verified.
    _pendingInstallApkPath.reset();
    Files::Delete(GetCachedApkPath());
}
} // namespace ZuviQuest::Core
