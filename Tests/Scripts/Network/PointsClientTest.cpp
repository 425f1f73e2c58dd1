/*
 * Checks, without a server, the paths the points client builds and how its data types read and
 * write JSON.
 */
#include "Scripts/Network/Points/ZuviPointsClient.h"

#include <gtest/gtest.h>

namespace Testing
{
using namespace Engine;
using namespace ZuviQuest::Network;

TEST(ZuviPointsClient, EscapesIdsAndClampsTheHistoryPage)
{
    EXPECT_EQ(ZuviPointsClient::PointPath("zp-1"), "/zuvipoints/zp-1");
    // Unescaped, this id could climb out of the path or start a query; escaped, it stays one
    // segment.
    EXPECT_EQ(ZuviPointsClient::PointPath("../me?x=1"), "/zuvipoints/..%2Fme%3Fx%3D1");
    // The limit is held between 1 and 100, and an empty cursor leaves its parameter out.
    EXPECT_EQ(ZuviPointsClient::HistoryPath("", 0), "/me/checkin-history?limit=1");
    EXPECT_EQ(ZuviPointsClient::HistoryPath("", 1000), "/me/checkin-history?limit=100");
    EXPECT_EQ(ZuviPointsClient::HistoryPath("a b&c", 20), "/me/checkin-history?limit=20&cursor=a%20b%26c");
}

TEST(ZuviPointsClient, TellsAMissingValueFromAnEmptyOne)
{
    const auto detail = FromJson<ZuviPointDetail>(R"({"id":"zp","verificationRequired":null})");
    ASSERT_TRUE(detail);
    // Null and a missing key both read as no value, while an explicit false is kept.
    EXPECT_FALSE(detail->VerificationRequired.has_value());
    EXPECT_FALSE(FromJson<ZuviPointDetail>(R"({"id":"zp"})")->VerificationRequired.has_value());
    EXPECT_EQ(FromJson<ZuviPointDetail>(R"({"verificationRequired":false})")->VerificationRequired, false);

    EXPECT_FALSE(FromJson<NearbyPOIsResponse>(R"({"nextCursor":null})")->Data.has_value());
    EXPECT_TRUE(FromJson<NearbyPOIsResponse>(R"({"data":[]})")->Data->empty());

    // Fields left unset are still written: null for the accuracy, the epoch for the time, and
    // empty texts.
    const CheckinRequest request{.Location = {.Lat = 1.5, .Lng = 104}, .Device = {.Platform = "editor"}};
    EXPECT_EQ(ToJson(request),
              R"({"location":{"lat":1.5,"lng":104.0,"accuracyM":null},"capturedAt":"1970-01-01T00:00:00Z",)"
              R"("device":{"platform":"editor","osVersion":"","appVersion":"","model":""}})");
}
} // namespace Testing
