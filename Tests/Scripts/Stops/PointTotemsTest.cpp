/*
 * Drives a launched app against the sandbox server to check how a list of points becomes tappable
 * totems and map pins. The fixture enters the map and waits for the first totems, so its tests
 * begin with the sandbox list already spawned. A test then swaps the server's answer, or hands a
 * list straight to the pin renderer, steps some frames and reads the resulting nodes. Taps are
 * aimed at screen positions, so an open bag or card can get in their way as it would for a player.
 * The last test needs no app and calls the parsing helpers directly.
 */
#include "Engine/Physics/Collider.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/Primitives.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Map/MapPinTarget.h"
#include "Scripts/Map/WorldPOIPin.h"
#include "Scripts/Network/Dtos/ZuviPointDtos.h"
#include "Scripts/Network/Points/LiveZuviPointInfo.h"
#include "Scripts/Network/Points/LiveZuviPointSpawner.h"
#include "Scripts/Network/Points/ZuviPointPinRenderer.h"
#include "Scripts/Network/Points/ZuviPointVisualController.h"
#include "Scripts/UI/Stops/PibboLocationDetailModal.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/SignIn.h"
#include "Tests/Support/App/Walking.h"
#include "Tests/Support/UiDriver.h"

namespace Testing
{
namespace
{
using Network::LiveZuviPointInfo;
using Network::LiveZuviPointSpawner;
using Network::ZuviPointPinRenderer;

class PointTotems : public Journey
{
protected:
    void SetUp() override
    {
        Launch();
        EnterMap();
        ASSERT_TRUE(RunUntil([] { return !FindAll<LiveZuviPointInfo>().empty(); }));
    }

    static LiveZuviPointSpawner& Spawner() { return *FindFirst<LiveZuviPointSpawner>(); }

    // Throws instead of asserting, because a fatal gtest assertion can only be used in a function
    // returning void and this one must return a reference.
    static LiveZuviPointInfo& Info(const std::string& id)
    {
        for (const Ref<Node>& totem : Spawner().Spawned())
            if (auto* info = totem->Get<LiveZuviPointInfo>(); info->Id == id)
                return *info;
        throw std::runtime_error("No totem for " + id);
    }

    void Reload(const std::string& list)
    {
        // The answer has to be in place before Refresh asks for the list; the three steps
        // afterwards give the reply time to arrive and the totems time to change.
        Server().Answer("GET", "/zuvistops", Sandbox::Response::Bytes("application/json", list));
        Spawner().Refresh();
        Step(3);
    }

    static void TapOn(const Node& node, float height)
    {
        // The height lifts the aim above the node's origin in world units before projecting, so
        // one totem can be hit at different parts. The half second lets a card open before the
        // caller looks for it.
        TapAt(Vec2(Camera::Main()->WorldToScreenPoint(node.Position() + Vec3(0, height, 0))));
        AppHarness::Current().RunFor(0.5);
    }
};
} // namespace

TEST_F(PointTotems, StandForTheActivePointsOfTheList)
{
    // The list holds four points and one of them is not active, hence three totems and "3/4" in
    // the log.
    EXPECT_EQ(Spawner().Spawned().size(), 3u);
    EXPECT_EQ(Logged.Count("Spawned 3/4 ZuviPoint totems from"), 1);
    EXPECT_EQ(Info("zp-canal-park").RadiusMeters, 40);
    EXPECT_EQ(Info("zp-harbour-cafe").ImageUrl, "media/points/harbour.png");

    Node& totem = Info("zp-square-fountain").GetNode();
    const auto* pin = totem.Get<MapPinTarget>();
    EXPECT_EQ(pin->PinId, "zp_zp-square-fountain");
    EXPECT_EQ(pin->Kind, MapPinKind::ZuviPoint);
    const auto* box = totem.Get<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Size, LiveZuviPointSpawner::TapBoxSize);
    EXPECT_EQ(totem.Name(), "ZuviPoint_zp-square-fountain");
}

TEST_F(PointTotems, ReadDoubtfulEntriesSafely)
{
    // A child of the spawner that no list entry produced. Reloading clears it along with the old
    // totems, so nothing placed under the spawner by hand survives a refresh.
    const Ref<Node> stranger = &Spawner().GetNode().AddChild("Stranger");
    Reload(R"({"data":[null,
        {"id":"a","name":"","description":"","category":"","latitude":1.1261,"longitude":104.0463,
         "radius_meters":-3,"image_url":" ","photo_url":"","banner_url":"b.png","is_active":true},
        {"name":"No id","is_active":true},
        {"id":"off","is_active":false}]})");
    EXPECT_FALSE(stranger.IsAlive());
    // Of the four entries only "a" and the one without an id are marked active; the null entry and
    // "off" must not add a totem or stop the rest from being read.
    ASSERT_EQ(Spawner().Spawned().size(), 2u);
    const LiveZuviPointInfo& entry = Info("a");
    // A radius of -3 falls back to 40. The image is the first address that is not blank: " " and
    // "" are passed over and "b.png" is taken.
    EXPECT_EQ(entry.RadiusMeters, 40);
    EXPECT_EQ(entry.ImageUrl, "b.png");
    const auto* pin = entry.GetNode().Get<MapPinTarget>();
    EXPECT_EQ(pin->Title, "PibboTower");
    EXPECT_EQ(pin->Detail, "Tap for details & Check-In");
    EXPECT_EQ(pin->CategoryLabel, "Tower");

    // None of these bodies holds a usable list, so the two totems from the last good answer must
    // stay. The four failures divide evenly between the two log messages counted below.
    for (const char* broken : {"not json", "null", R"({"success":true})", R"({"data":{"id":"x"}})"})
    {
        Reload(broken);
        EXPECT_EQ(Spawner().Spawned().size(), 2u) << broken;
    }
    EXPECT_EQ(Logged.Count("[LiveZuviPointSpawner] Empty response body."), 2);
    EXPECT_EQ(Logged.Count("[LiveZuviPointSpawner] Parse failed: "), 2);
}

TEST_F(PointTotems, KeepATemplatesOwnColliderAndColourByCategory)
{
    // Builds a totem whose collider sits on a child node. The spawner has to notice it there and
    // leave out its own BoxCollider, which would otherwise change the area that answers a tap.
    const auto withCollider = [](Node& parent) -> Node& {
        Node& totem = parent.AddChild("Tall");
        Node& glow = AddPrimitive(totem, "Beacon_Ground_Glow", Primitive::Cylinder, Material::Unlit());
        totem.AddChild("Hit").Add<SphereCollider>(2.0f);
        totem.Add<Network::ZuviPointVisualController>();
        glow.SetLocalPosition({0, 0.2f, 0});
        return totem;
    };
    auto& spawner =
        Node::Create("OtherSpawner").Add<LiveZuviPointSpawner>(Settings::Text("points.listUrl"), withCollider);
    Step(3);
    ASSERT_EQ(spawner.Spawned().size(), 3u);
    for (const Ref<Node>& totem : spawner.Spawned())
        EXPECT_EQ(totem->Get<BoxCollider>(), nullptr);

    // The lambda returns the overrides by value, so each call is a fresh reading and a later
    // recolouring shows only when it is called again.
    const auto glowOf = [&](int index) {
        return spawner.Spawned()[std::size_t(index)]->FindChild("Beacon_Ground_Glow")->Get<MeshRenderer>()->Overrides;
    };
    // The fountain is a landmark, the cafe a commercial sponsor and the park neither.
    EXPECT_EQ(glowOf(0).GetColor("_Color"), (Color{0.65f, 0.20f, 1.00f, 1}));
    // Emission is the same colour at one and a half times the strength: red 0.65 becomes 0.975 and
    // blue 1.00 becomes 1.5.
    EXPECT_EQ(glowOf(0).GetColor("_EmissionColor"), (Color{0.65f, 0.20f, 1.00f, 1} * 1.5f));
    EXPECT_EQ(glowOf(1).GetColor("_Color"), (Color{1.00f, 0.65f, 0.10f, 1}));
    EXPECT_EQ(glowOf(2).GetColor("_Color"), (Color{0.10f, 0.70f, 1.00f, 1}));

    auto& visuals = *spawner.Spawned()[2]->Get<Network::ZuviPointVisualController>();
    // The text names both a landmark and a sponsor, and the landmark colour must win.
    visuals.ApplyCategory("Landmark Sponsor");
    EXPECT_EQ(glowOf(2).GetColor("_Color"), (Color{0.65f, 0.20f, 1.00f, 1}));
}

TEST_F(PointTotems, OpenTheirCardOnlyWhenTheMapHasThePress)
{
    StandAt(FromStart(0, -8));
    Node& fountain = Info("zp-square-fountain").GetNode();
    // With the bag open the press belongs to the bag, so a tap on the fountain's screen position
    // must not open its card.
    AppManager::Instance()->OpenBag();
    Step(2);
    TapOn(fountain, 2);
    EXPECT_FALSE(PibboLocationDetailModal::IsOpen());
    AppManager::Instance()->CloseBag();
    // Gives the bag time to go away, so that the next tap reaches the map.
    RunFor(1);

    // A child part leads to the totem too.
    TapOn(fountain, 3.35f);
    ASSERT_TRUE(PibboLocationDetailModal::IsOpen());
    ExpectText("Town Square Fountain");
    // Puts a different card up and taps the fountain beneath it. If the totem took that press, its
    // own name would replace "Elsewhere".
    PibboLocationDetailModal::Show({.Name = "Elsewhere"});
    RunFor(0.5);
    TapOn(fountain, 2);
    ExpectText("Elsewhere");
}

TEST_F(PointTotems, NearbyPinsFollowTheSearchAndOpenTheirCard)
{
    auto& pins = Node::Create("NearbyPins").Add<ZuviPointPinRenderer>();
    Step(3);
    ASSERT_EQ(pins.Pins().size(), 3u);
    Node& cafe = *pins.Pins().at("zp-harbour-cafe");
    EXPECT_EQ(cafe.Name(), "POI_zp-harbour-cafe");
    const auto& poi = *cafe.Get<WorldPOIPin>();
    EXPECT_EQ(poi.Type, POIType::Discovery);
    EXPECT_FLOAT_EQ(poi.RewardZuvi, 2.5f);
    EXPECT_EQ(poi.RewardXP, 30);

    // Applies a list over the three existing pins. The cafe is known and keeps its node, "new"
    // gets one, the entry without an id is dropped, and the two pins missing from the list go
    // away, which leaves two. The reward of 5,000,000,000 does not fit an int and is held at the
    // largest int instead of wrapping.
    pins.ApplyPois({{.Id = "zp-harbour-cafe", .Category = "landmark"}, {.Id = "new", .XpReward = 5'000'000'000}, {}});
    EXPECT_EQ(&*pins.Pins().at("zp-harbour-cafe"), &cafe);
    EXPECT_EQ(pins.Pins().size(), 2u);
    EXPECT_EQ(pins.Pins().at("new")->Get<WorldPOIPin>()->RewardXP, std::numeric_limits<int>::max());

    // An answer without any list of points leaves the pins as they are, whereas the empty list
    // applied afterwards removes them all.
    Server().Answer("POST", "/map/nearby-pois", Json{{"nextCursor", nullptr}});
    Skip(31);
    Step(3);
    EXPECT_EQ(pins.Pins().size(), 2u);
    pins.ApplyPois({});
    EXPECT_TRUE(pins.Pins().empty());

    pins.ApplyPois({{.Id = "near", .Name = "Kite Hill", .Category = "community", .Location = Network::LatLng{}}});
    Node& kite = *pins.Pins().at("near");
    // Places the pin 12 units ahead of the camera and 2.4 below its line of sight. TapOn adds the
    // 2.4 back, so the tap lands on the middle of the screen wherever the camera looks.
    kite.SetPosition(Camera::Main()->GetNode().Position() + Camera::Main()->GetNode().Forward() * 12.0f -
                     Vec3(0, 2.4f, 0));
    RunFor(0.5);
    TapOn(kite, 2.4f);
    ASSERT_TRUE(PibboLocationDetailModal::IsOpen());
    // The category "community" maps to the airdrop type. No radius was given, so the 45m on the
    // next line is a default.
    ExpectText("AIRDROP");
    ExpectText("GPS: No GPS Fix  •  Radius 45m");
}

TEST(ZuviPointPinRenderer, ReadsRewardsAndCategories)
{
    // Surrounding spaces and thousands separators are ignored, exponents are read and a minus sign
    // is kept; text without a number gives 0. Spelling out the first std::pair lets the compiler
    // deduce the type of the whole list.
    for (const auto& [text, zuvi] :
         {std::pair{"12.5", 12.5f}, {" 1,250.5 ", 1250.5f}, {"1e2", 100.0f}, {"abc", 0.0f}, {"", 0.0f}, {"-3", -3.0f}})
        EXPECT_FLOAT_EQ(ZuviPointPinRenderer::ParseZuvi(text), zuvi) << text;
    // Upper and lower case are treated alike, and an empty category ends up as Discovery.
    for (const auto& [category, type] : {std::pair{"Landmark", POIType::Landmark},
                                         {"MONUMENT", POIType::Quest},
                                         {"community", POIType::Airdrop},
                                         {"Merchant", POIType::Discovery},
                                         {"", POIType::Discovery}})
        EXPECT_EQ(MapCategoryToPoiType(category), type) << category;
}
} // namespace Testing
