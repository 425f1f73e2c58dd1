/*
 * Runs a tile map against a local server to check loading, moving, retries, cancelling and
 * caching. The fixture's map shows tiles around `Walker` and counts the finished ones. A test
 * places the walker and calls `Run`, which for each frame settles the world and server, advances
 * the shared clock and steps the world. Scripted replies are set before `Initialize`, so that they
 * are in place for the first request.
 */
#include "Engine/Tiles/TileMap.h"

#include "Engine/Render/MeshRenderer.h"
#include "Engine/Tiles/BuildingGroup.h"
#include "Engine/Tiles/MapTile.h"
#include "Sandbox/Server.h"
#include "Sandbox/Town/Town.h"
#include "Tests/Support/Settle.h"
#include "Tests/Support/WorldTest.h"

namespace Testing
{
namespace
{
constexpr GeoPoint Square{Sandbox::Town::Square.Latitude, Sandbox::Town::Square.Longitude};

/// One tile, served at the zoom at which it is shown, so that a test builds little.
class TileMapTest : public WorldTest
{
protected:
    TileMapTest()
    {
        Map.SetExtent({.around = Walker, .visibleBuffer = 0, .disposeBuffer = 1});
        Map.OnTileFinished.Subscribe(this, [this] { ++Finished; });
    }

    void Run(int frames = 8, double seconds = FrameSeconds)
    {
        for (int frame = 0; frame < frames; ++frame)
        {
            Settle(*TestWorld, Server);
            TestClock->Advance(seconds);
            TestWorld->Step();
        }
    }

    size_t BuildingIndices() const
    {
        size_t count = 0;
        for (const MeshRenderer* renderer : FindAll<MeshRenderer>())
            if (renderer->GetNode().Name().starts_with("Building"))
                count += renderer->Mesh()->Data().IndexCount();
        return count;
    }

    // Declared before `Map`, whose address template comes from it, and given the test's clock, so
    // that both sides agree on the time.
    Sandbox::Server Server{{.Clock = TestClock}};
    Node& Walker = Node::Create("Walker");
    TileMap& Map = Node::Create("Map").Add<TileMap>(
        TileMapOptions{.urlTemplate = Server.Address("/tiles/{z}/{x}/{y}"), .sourceZoom = 16});
    int Finished = 0;
};

TEST_F(TileMapTest, TilesFollowTheWalkerAndSurviveAMoveOfTheCentre)
{
    Map.Initialize(Square, 16);
    const Ref<Node> home = Map.GetNode().Child(0);
    Run();
    EXPECT_EQ(Finished, 1);
    EXPECT_TRUE(home->FindChild("Roads"));

    const Vec3 before = home->Position();
    const auto east = Sandbox::Town::FromSquare(612, 0);
    Map.MoveTo({east.Latitude, east.Longitude});
    Run();
    EXPECT_NEAR(home->Position().x, before.x - 612, 0.2f);
    EXPECT_EQ(Finished, 2);

    // The centre's move left the old tile one step away, within the dispose buffer; this takes it
    // a second step away, so it goes.
    Walker.SetPosition({612, 0, 0});
    Run();
    EXPECT_FALSE(home);
    EXPECT_EQ(Map.GetNode().ChildCount(), 2);
}

TEST_F(TileMapTest, OnlyBuildingsNearTheWalkerHaveTheirOwnNodes)
{
    Map.Initialize(Square, 16);
    Run();
    const size_t whole = BuildingIndices();
    const Vec3 middle = Map.GetNode().Child(0).Position();
    for (const Vec3& place : {middle, middle + Vec3(150, 0, -150)})
    {
        Walker.SetPosition(place);
        Run(1);
        int separate = 0;
        for (const MeshRenderer* renderer : FindAll<MeshRenderer>())
        {
            if (renderer->GetNode().Name() != "Building")
                continue;
            ++separate;
            // Measured from the nearest point of the bounds, so a long building counts as near
            // when just its edge is.
            EXPECT_LT(Distance(renderer->Bounds().ClosestPoint(place), place), 49);
        }
        EXPECT_GT(separate, 0);
        EXPECT_EQ(BuildingIndices(), whole) << "none is lost or drawn twice";
    }
}

TEST_F(TileMapTest, AFailingTileStaysBareIsLoggedOnceAndIsRetriedEverMoreRarely)
{
    // Three bad outcomes are lined up: an error status, a body that is no tile, and a request left
    // without an answer. The fourth request gets the tile, so `Finished` ends at 1.
    Server.Fail("GET", "/tiles/*", 503, "DOWN");
    Server.Answer("GET", "/tiles/*", Sandbox::Response::Bytes("text/html", "<html>"));
    Server.Hold("GET", "/tiles/*");
    Map.Initialize(Square, 16);
    Run(40, 0.25);
    EXPECT_EQ(Server.Requests().size(), 2u);
    EXPECT_TRUE(Map.GetNode().Child(0).Get<MeshRenderer>());
    EXPECT_EQ(Finished, 0);

    // Ten simulated seconds brought two requests; sixty more bring just two.
    Run(60, 1);
    EXPECT_EQ(Server.Requests().size(), 4u);
    EXPECT_EQ(Finished, 1);
    EXPECT_EQ(Logged.Count("[TileMap]"), 1);
}

TEST_F(TileMapTest, ATileThatIsNoLongerWantedIsCancelledAndAnInterruptedOneResumes)
{
    Server.Hold("GET", "/tiles/*", 2);
    Map.Initialize(Square, 16);
    Run();
    Walker.SetPosition({5000, 0, 0});
    Run();
    // Both requests were held; the one for the tile left behind is cancelled, which leaves one.
    EXPECT_EQ(Server.HeldCount(), 1);

    Map.GetNode().SetActive(false);
    Map.GetNode().SetActive(true);
    Run();
    EXPECT_EQ(Finished, 1);
}

TEST_F(TileMapTest, TheCacheSparesTheServiceAndOutlastsIt)
{
    const TileId id = Mercator::TileAt(Mercator::FromGeo(Square), 16);
    Server.Answer("GET", "/tiles/*", Sandbox::Response::Bytes("", Sandbox::Town::VectorTile(16, id.X, id.Y)));
    Server.Drop("GET", "/tiles/*", Sandbox::Always);
    // Requests are counted over the whole test. After one day the cached tile still serves; 30
    // days later the map asks again, that request is dropped, and the old copy is shown all the
    // same.
    for (const auto& [days, requests] : {std::pair(0, 1u), std::pair(1, 1u), std::pair(30, 2u)})
    {
        Run(1, days * 86400);
        Map.Initialize(Square, 16);
        Run();
        EXPECT_EQ(Server.Requests().size(), requests);
        EXPECT_GT(BuildingIndices(), 0u);
    }
}
} // namespace
} // namespace Testing
