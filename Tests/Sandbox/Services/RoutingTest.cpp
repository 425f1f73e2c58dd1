/*
 * Asks the sandbox's routing endpoint for a drive without a user, and checks the shape of the
 * answer and the refusal of malformed requests.
 */
#include "Tests/Support/SandboxTest.h"

namespace Testing
{
namespace
{
using RoutingService = SandboxTest;

TEST_F(RoutingService, AnswersInTheRoutingFormatAndRefusesMalformedRequests)
{
    const auto route = [&](std::string_view coordinates, std::string_view query = "?geometries=polyline6") {
        return Server().Call(nullptr, "GET", "/osrm/route/v1/driving/" + std::string(coordinates) + std::string(query));
    };
    // Each pair is longitude, then latitude.
    const auto answer = route("104.046382,1.126184;104.0525,1.1335");
    ASSERT_EQ(answer.Status, 200);
    const Json document = answer.Document();
    EXPECT_EQ(document["code"].Text(), "Ok");
    const Json& first = document["routes"][0];
    // The points lie about 1060 m apart in a straight line, so 900 leaves some slack.
    EXPECT_GT(first["distance"].Double(), 900);
    // Two points make a single leg, which has to be as long as the whole route.
    EXPECT_EQ(first["legs"][0]["distance"].Double(), first["distance"].Double());
    EXPECT_GT(first["duration"].Double(), 0);
    EXPECT_FALSE(first["geometry"].Text().empty());
    // Searched as text by its readers, so it comes without blanks.
    EXPECT_EQ(answer.Body.find(": "), std::string::npos);

    // One point only, then text for a number, then a latitude beyond 90, then another geometry
    // format.
    EXPECT_EQ(route("104.04,1.12").Status, 400);
    EXPECT_EQ(route("104.04,1.12;abc,1").Status, 400);
    EXPECT_EQ(route("104.04,95;104.05,1.13").Status, 400);
    EXPECT_EQ(route("104.04,1.12;104.05,1.13", "?geometries=geojson").Status, 400);
}
} // namespace
} // namespace Testing
