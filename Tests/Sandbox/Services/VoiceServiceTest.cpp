#include "Engine/Core/Time.h"
#include "Sandbox/Server.h"

#include <gtest/gtest.h>

namespace Testing
{
namespace
{
using Engine::Json;

// The program runs the sandbox on its own, with no world and so no frame time: chat must be stamped from the
// server's clock alone.
TEST(VoiceServiceAlone, StampsChatWithTheServersLocalTime)
{
    const auto clock = std::make_shared<Engine::ManualClock>();
    Sandbox::Server server({.Clock = clock});
    const Sandbox::User* user = &server.AddUser("Host");
    const Json host = {{"walletAddress", "kv1hostwallet000000000000000000"}, {"displayName", "Host"}};
    const auto seminar = server.Call(user, "POST", "/voice-api/seminar/create",
                                     Json(host).Set("title", "Night market").Set("topic", "Snacks"));
    ASSERT_EQ(seminar.Status, 200) << seminar.Body;
    const std::string roomId = seminar.Document()["roomId"].Text();

    const auto said = server.Call(
        nullptr, "POST", "/voice-api/seminar/chat",
        Json(host).Set("identity", "kv1hostwallet000000000000000000").Set("roomId", roomId).Set("text", "Welcome"));
    ASSERT_EQ(said.Status, 200) << said.Body;
    // The clock starts at 03:00 UTC in a zone seven hours ahead.
    EXPECT_EQ(said.Document()["message"]["ts"].Text(), "10:00");

    // The scripted listener asks its question a little later, from a timer.
    clock->Advance(6);
    server.Tick();
    const auto room = server.Call(nullptr, "GET", "/voice-api/room/" + roomId);
    ASSERT_EQ(room.Status, 200) << room.Body;
    const Json detail = room.Document();
    const Json& question = detail["room"]["chatMessages"][1];
    EXPECT_EQ(question["text"].Text(), "How do I earn PTS here?");
    EXPECT_EQ(question["ts"].Text(), "10:00");
}
} // namespace
} // namespace Testing
