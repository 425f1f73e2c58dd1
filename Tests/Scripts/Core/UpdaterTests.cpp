#include "Engine/Core/Crypto.h"
#include "Engine/Storage/Files.h"
#include "Platform/Installer.h"
#include "Scripts/Core/PibboOtaUpdater.h"
#include "Tests/Support/App/Journey.h"

namespace Testing
{
namespace
{
constexpr auto PackagePath = "/ota/pibbogo.apk";

struct ScriptedInstaller final : Platform::Installer
{
    int VersionCode() const override { return 99; }
    bool CanInstallPackages() const override { return IsAllowed; }
    std::string StartInstall(const std::string&) override { return ++Starts, Answer; }
    std::string GetState() const override { return State; }

    bool IsAllowed = false;
    std::string Answer = "NEED_PERMISSION";
    std::string State = "IDLE";
    int Starts = 0;
};

/// The app is one version behind the sandbox's package.
class UpdaterTest : public Journey
{
protected:
    UpdaterTest() { Options.Settings.Set("app.versionCode", 99); }

    /// Changes a field of the next manifest.
    void Offer(const char* field, Json value)
    {
        Json manifest = Server().Call(nullptr, "GET", "/ota/latest.json").Document();
        manifest.Set(field, std::move(value));
        Server().Answer("GET", "/ota/latest.json", manifest);
    }
    static ScriptedInstaller& ScriptInstaller() { return Provide<Platform::Installer, ScriptedInstaller>(); }
    static bool HasPackage() { return Files::Exists(PibboOtaUpdater::GetCachedApkPath()); }
    std::size_t Downloads() { return Server().Requests("GET", PackagePath).size(); }
};

TEST_F(UpdaterTest, InstallsAVerifiedPackageOnceItIsAllowedWithoutASecondDownload)
{
    ExpectText("UPDATE PIBBOGO  •  v1.0.0", 2.2);
    Tap("Accept Terms");
    Tap("OK, AUTO-UPDATE NOW");
    ExpectText("Please accept the terms checkbox first.");
    Tap("Accept Terms");

    Server().Inject("GET", PackagePath, {.Garble = true});
    Tap("OK, AUTO-UPDATE NOW");
    ExpectText("Security check failed");
    EXPECT_FALSE(HasPackage());

    Tap("RETRY DOWNLOAD");
    Tap("Allow");
    ExpectText("The verified package is kept");
    Tap("Close");
    Tap("INSTALL NOW");
    ExpectText("The verified package is kept");
    EXPECT_EQ(Downloads(), 2);
}

TEST_F(UpdaterTest, AcceptedTermsStartTheDownloadAtStartUpButNotOnAManualCheck)
{
    Server().Inject("GET", PackagePath, {.Hold = true, .BytesFirst = 3500, .Times = 2});
    Tap("OK, AUTO-UPDATE NOW");
    ExpectText("Downloading PibboGo v1.0.0... 12% (0.0 MB)");
    Tap("Later");
    Step(2);
    EXPECT_EQ(Server().HeldCount(), 0) << "the transfer goes on";

    PibboOtaUpdater::Instance()->CheckManually();
    ExpectText("UPDATE NOW");
    EXPECT_EQ(Downloads(), 1);

    Restart();
    Offer("mandatory", true);
    ExpectText("Downloading PibboGo", 2.5);
    EXPECT_FALSE(Shows("Later"));
}

TEST_F(UpdaterTest, BytesOfALaterDownloadAreNeverInstalledOnRegainedFocus)
{
    ScriptedInstaller& installer = ScriptInstaller();
    Tap("OK, AUTO-UPDATE NOW");
    ExpectText("Enable 'Install unknown apps'");

    Offer("sha256", Sha256Hex("another package"));
    Server().Inject("GET", PackagePath, {.Hold = true, .BytesFirst = 100});
    PibboOtaUpdater::Instance()->CheckManually();
    Tap("UPDATE NOW");
    ExpectText("Downloading PibboGo");
    Tap("Later");
    ASSERT_TRUE(HasPackage());

    installer.IsAllowed = true;
    Minimise(1);
    Step(5);
    EXPECT_EQ(installer.Starts, 1);
}

TEST_F(UpdaterTest, ReportsWhatTheInstallerSays)
{
    ScriptedInstaller& installer = ScriptInstaller();
    installer.Answer = "";
    Tap("OK, AUTO-UPDATE NOW");
    ExpectText("Android installer failed (ERROR:NULL)");

    installer.Answer = "OK";
    installer.State = "PREPARING";
    Tap("RETRY INSTALL");
    ExpectText("Installing PibboGo package...");
    EXPECT_FALSE(CanTap(Named{"UpdateBtn"}));
    Skip(45);
    installer.State = "ERROR:FULL";
    Tap("INSTALL NOW");
    ExpectText("Install failed (ERROR:FULL)");
    EXPECT_EQ(Downloads(), 1);
}

TEST_F(UpdaterTest, BadManifestsInstallNothing)
{
    ScriptedInstaller& installer = ScriptInstaller();
    Server().Answer("GET", "/ota/latest.json", Sandbox::Response::Bytes("text/html", "<html>"));
    RunFor(2.3);
    EXPECT_EQ(Logged.Count("Invalid OTA manifest JSON"), 1);

    for (const auto& [field, value, status] :
         {std::tuple("apkUrl", "file:///etc/hostname", "Download failed"), {"sha256", "", "Security check failed"}})
    {
        Offer(field, value);
        PibboOtaUpdater::Instance()->CheckManually();
        RunFor(0.3);
        Tap(Named{"UpdateBtn"});
        ExpectText(status);
    }
    EXPECT_EQ(installer.Starts, 0);
}

TEST_F(UpdaterTest, ComparesCodesWhereBothExistAndOtherwiseNames)
{
    const std::tuple<const char*, int, bool> cases[] = {
        {"9.0", 99, false}, {"1.0.0", 100, true}, {" 1.0.0 ", 0, false}, {"0.9", 0, true}, {"", 0, false}};
    for (const auto& [version, code, isNewer] : cases)
        EXPECT_EQ(PibboOtaUpdater::Instance()->IsNewerVersion({version, code}), isNewer) << version;
}
} // namespace
} // namespace Testing
