#pragma once

#include "Scripts/Game.h"

#include <optional>

namespace Engine
{
class Button;
class UiImage;
class UiLabel;
class UiRect;
} // namespace Engine

namespace ZuviQuest::Core
{
struct OtaManifest
{
    std::string Version;
    int VersionCode = 0; ///< 0 or less is none given.
    bool Mandatory = false;
    bool AutoDownload = false;
    std::string ApkUrl; ///< Empty offers nothing.
    std::string Sha256;
    std::string ReleaseNotes;

    void Fields(auto& field)
    {
        field("version", Version)("versionCode", VersionCode)("mandatory", Mandatory)("autoDownload", AutoDownload);
        field("apkUrl", ApkUrl)("sha256", Sha256)("releaseNotes", ReleaseNotes);
    }
};

/// Keeps the installed package current without a store: reads a manifest, offers the update in a dialog of its own,
/// downloads it, and hands it to the device's installer only when its digest matches.
class PibboOtaUpdater final : public Singleton<PibboOtaUpdater>
{
public:
    static constexpr auto PrefTermsAcceptedKey = "pibbogo.ota.terms_accepted_v1";

    static void Bootstrap() { Ensure(); }
    static std::string GetCachedApkPath();

    /// The update offered last.
    const std::optional<OtaManifest>& AvailableUpdate() const { return _availableUpdate; }
    /// Checks on the player's request and toasts the outcome. Does nothing during a download or an install.
    void CheckManually();
    /// By version code where both sides have one; otherwise any other version name counts as newer.
    bool IsNewerVersion(const OtaManifest& manifest) const;

private:
    void OnAwake() override;
    void OnStart() override;
    void OnFocus(bool focused) override;

    Routine<> CheckForUpdateRoutine(bool userInitiated);
    void Offer(const OtaManifest& manifest, bool userInitiated);

    void StartDownloadFlow(const OtaManifest& manifest);
    Routine<> DownloadAndInstallRoutine(OtaManifest manifest);
    Routine<bool> HasCachedPackage(OtaManifest manifest);
    Routine<bool> DownloadAndVerify(OtaManifest manifest);
    Routine<> RunNativeInstallRoutine(std::string apkPath);
    Routine<> FollowInstall();
    /// False once the installer has no more to say.
    bool ShowInstallState(const std::string& state);
    void CleanupCachedApk();
    void BeginRun();
    void EndRun(std::string_view updateButtonLabel);

    void ShowUpdateModal(const OtaManifest& manifest, bool termsAlreadyAccepted);
    void BuildProgress(Node& card);
    void BuildTermsCheckboxRow(Node& card);
    void ToggleTerms();
    void OnUpdateClicked(const OtaManifest& manifest);
    void OnLaterClicked();
    void SetProgress(float normalized);
    void SetStatus(std::string_view text);

    int _currentVersionCode = 99;
    std::optional<OtaManifest> _availableUpdate;
    bool _isDownloading = false; ///< Also while verifying and installing.
    bool _termsChecked = true;
    /// A verified package that waits for the permission to install.
    std::optional<std::string> _pendingInstallApkPath;
    RoutineHandle _run;

    Ref<Node> _modalRoot;
    Ref<UiLabel> _statusLabel;
    Ref<UiLabel> _termsCheckMark;
    Ref<UiImage> _termsCheckBoxBg;
    Ref<UiRect> _progressFill;
    Ref<Button> _updateButton;
};
} // namespace ZuviQuest::Core
