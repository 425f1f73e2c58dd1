/*
 * Drives MobileCameraService frame by frame against a desktop camera whose permission the test
 * controls, and checks the statuses, ready events, preview and photos that come out. The fixture
 * installs AskingCamera before it first bootstraps the service, then records the service's state
 * events in States, so a test can compare the whole history and not just the last value.
 * Permission requests wait in Answers until Grant calls them, which lets a test act while a start
 * is still pending. The CameraFrames tests at the end need no world, since they call static
 * functions for turning frames and naming photos.
 */
#include "Engine/Ui/Ui.h"
#include "Platform/Desktop/DesktopCamera.h"
#include "Scripts/Device/MobileCameraService.h"
#include "Tests/Support/WorldTest.h"

#include <filesystem>

namespace Testing
{
using namespace ZuviQuest;

namespace
{
/// The desktop's camera, whose permission answer the test gives by hand.
class AskingCamera final : public Platform::Camera
{
public:
    Platform::DesktopCamera Films;
    bool Granted = false;
    // Granted callbacks not yet called. The size is the number of requests that reached the
    // platform since the last Grant.
    std::vector<std::function<void()>> Answers;

    std::vector<Platform::CameraDevice> Devices() override { return Films.Devices(); }
    bool HasPermission() const override { return Granted; }
    // The refusal callback is dropped, so a test that never calls Grant sees a denial only through
    // the service's own waiting.
    void RequestPermission(std::function<void()> granted, std::function<void()>) override
    {
        Answers.push_back(std::move(granted));
    }
    std::unique_ptr<Platform::CameraFeed> Open(const Platform::CameraDevice& device, int w, int h, int fps) override
    {
        return Films.Open(device, w, h, fps);
    }
    void Grant()
    {
        // Set before the callbacks run, so one that checks HasPermission already sees the new
        // answer.
        Granted = true;
        // The list is emptied before the first call. A callback that asks again then adds to the
        // fresh list instead of growing the one being walked.
        for (auto& answer : std::exchange(Answers, {}))
            answer();
    }
};

class CameraService : public WorldTest
{
protected:
    CameraService()
    {
        // Members are initialised before this body runs, so the service is bootstrapped with
        // AskingCamera already in place.
        Service().OnCameraStateChanged.Subscribe(this, [this](bool ready) { States.push_back(ready); });
    }

    static MobileCameraService& Service() { return MobileCameraService::Bootstrap(); }
    AskingCamera& Camera = Provide<Platform::Camera, AskingCamera>();
    std::vector<bool> States;
};
} // namespace

TEST_F(CameraService, SecondStartSupersedesTheFirstAndAsksOnce)
{
    Service().StartCamera();
    Step(3);
    // The second start arrives while the first still waits for permission. It must take over
    // without sending another request.
    Service().StartCamera();
    Step(3);
    EXPECT_EQ(Camera.Answers.size(), 1u) << "one request reaches the platform";
    EXPECT_EQ(Service().Status(), "Waiting for camera permission");

    Camera.Grant();
    Step(4);
    EXPECT_TRUE(Service().IsReady());
    EXPECT_TRUE(Service().IsCameraActive());
    EXPECT_EQ(Service().Status(), "Camera ready");
    // One false for each of the two starts, then a single true: had both starts survived the
    // grant, a second true would follow.
    EXPECT_EQ(States, (std::vector<bool>{false, false, true})) << "the superseded start stays silent";
    EXPECT_EQ(Service().ActiveTexture()->Width(), Camera.Films.Picture().Width());

    Service().StopCamera();
    // Stopping a stopped camera is allowed and still raises its event, so the two calls add two
    // more false entries.
    Service().StopCamera();
    EXPECT_EQ(States, (std::vector<bool>{false, false, true, false, false}));
    EXPECT_EQ(Service().Status(), "Camera closed");
    EXPECT_EQ(Service().ActiveTexture(), nullptr);
}

TEST_F(CameraService, EndsOnTheReasonItFailed)
{
    Camera.Granted = false;
    Service().StartCamera();
    // Three long steps of 31 seconds with no answer let the wait for permission run out.
    Step(3, 31);
    EXPECT_EQ(Service().Status(), "Camera permission denied. Allow Camera in app settings to retry.");
    EXPECT_EQ(States, (std::vector<bool>{false, false}));

    Camera.Granted = true;
    // Permission is now given, so this start gets past the first failure and ends on the missing
    // device instead.
    Camera.Films.CameraCount = 0;
    Service().StartCamera();
    Step(2);
    EXPECT_EQ(Service().Status(), "Camera unavailable");
    EXPECT_FALSE(Service().IsCameraActive());

    Camera.Films.CameraCount = 2;
    Service().StartCamera();
    Step(3);
    ASSERT_TRUE(Service().IsReady());
    // A pause closes the camera, and resuming does not reopen it: the status asks the player to
    // retry.
    TestWorld->SetPaused(true);
    Step();
    TestWorld->SetPaused(false);
    Step();
    EXPECT_EQ(Service().Status(), "Camera paused. Tap Retry camera to resume.");
    EXPECT_FALSE(Service().IsCameraActive());
}

TEST_F(CameraService, FitsThePreviewUprightInItsParent)
{
    Camera.Granted = true;
    // The width is the tighter limit: 1920 by 1080 scaled to 1000 wide gives 1080 * 1000 / 1920 =
    // 562.5 high, well inside the 2000 available.
    Camera.Films.SetPicture(Bitmap(1920, 1080));
    Node& canvas = Ui::RootCanvas("Canvas");
    Node& holder = Ui::Box(canvas, "Holder", Ui::Centered({1000, 2000}));
    RawImage& preview = Ui::Picture(holder, "Preview", nullptr);
    Service().StartCamera(&preview);
    Step(3);
    ASSERT_TRUE(Service().IsReady());
    EXPECT_NE(preview.Texture(), nullptr);
    EXPECT_NEAR(UiRect::Of(preview.GetNode()).Width(), 1000, 0.5f);
    EXPECT_NEAR(UiRect::Of(preview.GetNode()).Height(), 562.5f, 0.5f);

    Service().StopCamera();
    // Stopping also takes the texture off the preview that was handed to StartCamera.
    EXPECT_EQ(preview.Texture(), nullptr);
}

TEST_F(CameraService, CapturesTheFrameAsAPngOnlyWhileReady)
{
    Camera.Granted = true;
    std::vector<std::string> paths;
    const auto capture = [&] {
        // A null picture is recorded as "none", so each call leaves an entry whether or not a
        // photo was taken.
        Service().Start(Service().CaptureGeotaggedPhotoRoutine(
            [&](TexturePtr picture, const std::string& path) { paths.push_back(picture ? path : "none"); }));
        Step();
    };
    // Without a running camera the callback still comes, once and with a null picture, so a caller
    // is not left waiting.
    capture();
    EXPECT_EQ(paths, std::vector<std::string>{"none"});

    Service().StartCamera();
    Step(3);
    capture();
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_TRUE(std::filesystem::is_regular_file(paths[1]));
    EXPECT_THAT(paths[1], testing::MatchesRegex(".*/Captures/ZuviQuest_Camera_[0-9_]+_[0-9a-f]{32}\\.png"));
}

TEST(CameraFrames, TurnByRightAnglesOnly)
{
    // A 2 by 3 frame whose pixel (x, y) has red x and green y.
    std::vector<Color32> frame;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            frame.emplace_back(x, y, 0);
    struct Case
    {
        int Rotation;
        bool Mirrored;
        int Width, Height, OriginX, OriginY; ///< Where source pixel (0, 0) lands.
    };
    // At 90 degrees the 2 by 3 frame becomes 3 by 2 and its origin lands at (0, 1). Mirroring then
    // flips the turned picture across its width, moving that corner to (2, 1). Angles wrap, so 450
    // gives the same result as 90, and negative ones turn the other way.
    const Case cases[] = {{0, false, 2, 3, 0, 0},   {90, false, 3, 2, 0, 1},  {90, true, 3, 2, 2, 1},
                          {-90, false, 3, 2, 2, 0}, {450, false, 3, 2, 0, 1}, {180, false, 2, 3, 1, 2}};
    for (const Case& c : cases)
    {
        const Bitmap turned = MobileCameraService::OrientFrame(frame, 2, 3, c.Rotation, c.Mirrored);
        // The sizes are asserted first because At below reads a position that exists only in a
        // picture of the expected shape.
        ASSERT_EQ(turned.Width(), c.Width) << c.Rotation;
        ASSERT_EQ(turned.Height(), c.Height) << c.Rotation;
        // Only source pixel (0, 0) has both red and green at zero, so this colour identifies it.
        EXPECT_EQ(turned.At(c.OriginX, c.OriginY), Color32(0, 0, 0)) << c.Rotation << " " << c.Mirrored;
    }
    EXPECT_THROW(MobileCameraService::OrientFrame(frame, 2, 3, 45, false), std::invalid_argument);
    // The frame holds 6 pixels, but 3 by 3 needs 9. The size is checked against the data even when
    // no turn is asked for.
    EXPECT_THROW(MobileCameraService::OrientFrame(frame, 3, 3, 0, false), std::invalid_argument);
    EXPECT_THROW(MobileCameraService::OrientFrame({}, 0, 0, 0, false), std::invalid_argument);
}

TEST(CameraFrames, PhotoNamesCarryTheUtcTimeToTheMillisecond)
{
    // 1735722303042 ms is 32,703.042 seconds after midnight UTC on 1 January 2025: 9 hours, 5
    // minutes, 3 seconds and 42 milliseconds, the last padded to 042.
    EXPECT_EQ(MobileCameraService::CaptureFileName(1735722303042, "0123456789abcdef0123456789abcdef"),
              "ZuviQuest_Camera_20250101_090503_042_0123456789abcdef0123456789abcdef.png");
}
} // namespace Testing
