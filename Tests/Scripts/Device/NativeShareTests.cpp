/*
 * Shares real files through NativeShare and checks the note it writes, the clipboard and what the
 * desktop share sheet received. The fixture swaps in a list of installed packages and a sheet that
 * keeps a history, so a test decides which apps exist and then reads back the file and target of
 * each share. A last fixture leaves the sheet out to cover platforms that have none.
 */
#include "Engine/Input/Input.h"
#include "Engine/Render/Bitmap.h"
#include "Engine/Storage/Folders.h"
#include "Platform/Desktop/DesktopApps.h"
#include "Platform/Desktop/DesktopShareSheet.h"
#include "Scripts/Device/NativeShare.h"
#include "Tests/Support/WorldTest.h"

#include <filesystem>
#include <fstream>

namespace Testing
{
using namespace ZuviQuest;
namespace fs = std::filesystem;

namespace
{
class ShareBridge : public WorldTest
{
protected:
    std::string WriteJpeg(const fs::path& folder, const std::string& name)
    {
        fs::create_directories(folder);
        const fs::path file = folder / name;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anyone reads the path.
        std::ofstream(file, std::ios::binary) << Bitmap(4, 4, Color32(200, 40, 40)).EncodeJpeg();
        return file.string();
    }

    Platform::DesktopApps& Apps = Provide<Platform::InstalledApps, Platform::DesktopApps>();
    Platform::DesktopShareSheet& Sheet = Provide<Platform::ShareSheet, Platform::DesktopShareSheet>();
};
} // namespace

TEST_F(ShareBridge, StagesTheSnapshotAndNamesTheOutcome)
{
    // The space and the é matter: the name must survive the copy to the cache and be escaped in
    // the content address.
    const std::string photo = WriteJpeg(fs::path(Folders::Data()) / "Photos", "Kota Batam é.jpg");
    std::string note;
    ASSERT_TRUE(NativeShare::ShareImage(photo, "Look!", "", "", note));
    EXPECT_EQ(note, "Opened Android Share Sheet (caption copied)");
    const fs::path staged = fs::path(NativeShare::GetShareCacheDirectory()) / "Kota Batam é.jpg";
    EXPECT_TRUE(fs::is_regular_file(staged));
    ASSERT_EQ(Sheet.History.size(), 1u);
    // The sheet is given the staged copy, not the photo's original path.
    EXPECT_EQ(Sheet.History[0].File, staged.string());
    // Escaping works on UTF-8 bytes, so é becomes the two escapes %C3%A9 and the space becomes
    // %20.
    EXPECT_EQ(NativeShare::ContentUriFor("Kota Batam é.jpg"),
              "content://com.zuviquest.app.pibboshare/Kota%20Batam%20%C3%A9.jpg");

    Apps.Packages = {NativeShare::PkgTelegramWeb};
    // The source is now the staged file itself, so staging has to cope with a file that already
    // lies in the cache. The requested build is not installed, and the share falls back to the
    // general sheet and still succeeds.
    ASSERT_TRUE(NativeShare::ShareImage(staged.string(), "", NativeShare::PkgTelegram, "", note));
    EXPECT_EQ(note, "App not installed — opened Android Share Sheet (caption copied)");
    EXPECT_EQ(NativeShare::ResolveInstalledTelegramPackage(), NativeShare::PkgTelegramWeb);
    // With the installed build named exactly, the share goes straight to that package.
    ASSERT_TRUE(NativeShare::ShareImage(staged.string(), "", NativeShare::PkgTelegramWeb, "", note));
    EXPECT_EQ(note, "Opened org.telegram.messenger.web (caption copied)");
    EXPECT_EQ(Sheet.History.back().TargetPackage, NativeShare::PkgTelegramWeb);
}

TEST_F(ShareBridge, CopiesTheCaptionEvenWithoutASnapshot)
{
    // Starts with old text to show that a failed share overwrites the note too.
    std::string note = "stale";
    EXPECT_FALSE(NativeShare::ShareImage(Folders::Data("missing.jpg"), "Caption first", "", "", note));
    EXPECT_EQ(note, "Snapshot file missing");
    // The caption reaches the clipboard although the share fails, so copying cannot depend on
    // finding the file.
    EXPECT_EQ(Input::Get().Clipboard(), "Caption first");
    EXPECT_TRUE(Sheet.History.empty());
}

TEST_F(ShareBridge, ProbesTakeTheFirstInstalledBuild)
{
    EXPECT_EQ(NativeShare::ResolveInstalledTikTokPackage(), std::nullopt);
    // The Asian build is listed first, yet the global one is returned: the probe's own order of
    // preference decides, not the order of installation. The Facebook probe goes on to the Lite
    // build because the list has no other.
    Apps.Packages = {NativeShare::PkgTikTokAsia, NativeShare::PkgTikTokGlobal, NativeShare::PkgFacebookLite};
    EXPECT_EQ(NativeShare::ResolveInstalledTikTokPackage(), NativeShare::PkgTikTokGlobal);
    EXPECT_EQ(NativeShare::ResolveInstalledFacebookPackage(), NativeShare::PkgFacebookLite);
    EXPECT_FALSE(NativeShare::IsPackageInstalled(""));
}

// Provides no share sheet, unlike ShareBridge.
class ShareBridgeOffDevice : public WorldTest
{};

TEST_F(ShareBridgeOffDevice, FallsBackWithoutASheet)
{
    EXPECT_THAT(NativeShare::GetShareCacheDirectory(), testing::EndsWith("PibboSnaps"));
    // The folder exists as soon as its path has been asked for, so callers can write to it without
    // creating it.
    EXPECT_TRUE(fs::is_directory(NativeShare::GetShareCacheDirectory()));
    // A missing sheet is reported by the return value, not by an exception.
    EXPECT_FALSE(NativeShare::Share("hello", "subject", "title"));
}
} // namespace Testing
