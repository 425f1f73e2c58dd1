#include "Engine/Render/Camera.h"
#include "Sandbox/Services/Points.h"
#include "Scripts/Network/Points/LiveZuviPointInfo.h"
#include "Scripts/Network/Points/LiveZuviPointSpawner.h"
#include "Scripts/UI/Stops/PibboLocationDetailModal.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/SignIn.h"
#include "Tests/Support/App/Walking.h"
#include "Tests/Support/UiDriver.h"

namespace Testing
{
namespace
{
constexpr auto Fountain = "zp-square-fountain";

class LocationCard : public Journey
{
protected:
    void SetUp() override
    {
        Launch();
        EnterMap();
        ASSERT_TRUE(RunUntil([] { return !FindAll<Network::LiveZuviPointInfo>().empty(); }));
    }

    static Node& Totem(const std::string& id)
    {
        for (auto* point : FindAll<Network::LiveZuviPointInfo>())
            if (point->Id == id)
                return point->GetNode();
        throw std::runtime_error("No totem for " + id);
    }

    void TapTotem(const std::string& id)
    {
        const Vec3 onScreen = Camera::Main()->WorldToScreenPoint(Totem(id).Position() + Vec3(0, 2, 0));
        TapAt(Vec2(onScreen));
        RunFor(0.5);
    }
};
} // namespace

TEST_F(LocationCard, OpensFromATotem)
{
    StandAt(FromStart(0, -8));
    TakePicture("points-map");
    for (auto* point : FindAll<Network::LiveZuviPointInfo>())
    {
        const Vec3 p = point->GetNode().Position();
        const Vec3 s = Camera::Main()->WorldToScreenPoint(p + Vec3(0, 2, 0));
        std::printf("%s at %f %f %f active %d screen %f %f %f\n", point->Id.c_str(), p.x, p.y, p.z,
                    point->GetNode().IsActive(), s.x, s.y, s.z);
    }
    const Vec3 c = Camera::Main()->GetNode().Position(), f = Camera::Main()->GetNode().Forward();
    std::printf("camera %f %f %f forward %f %f %f\n", c.x, c.y, c.z, f.x, f.y, f.z);
    TapTotem(Fountain);
    EXPECT_TRUE(PibboLocationDetailModal::IsOpen());
    RunFor(1);
    TakePicture("points-card");
}
} // namespace Testing
