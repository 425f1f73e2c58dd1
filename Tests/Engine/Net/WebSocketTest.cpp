/*
 * Opens web sockets to the sandbox server and checks their states, their message queues and their
 * error texts. What arrives or changes shows after the world steps, so the tests act, step and
 * then read the socket's state and messages.
 */
#include "Engine/Net/WebSocket.h"

#include "Engine/Core/Text.h"
#include "Tests/Support/SandboxTest.h"

namespace Testing
{
namespace
{
using Status = WebSocket::Status;

class WebSocketTest : public SandboxTest
{
protected:
    std::string Address() { return "ws://" + Server().Host() + "/ws?token=secret"; }
};

TEST_F(WebSocketTest, PassesWholeMessagesUntilThePeerCloses)
{
    WebSocket socket(Address());
    EXPECT_FALSE(socket.Send("too early"));
    Step();
    ASSERT_EQ(socket.State(), Status::Open);
    EXPECT_TRUE(socket.Receive()->starts_with("0{"));

    const std::string big = Text::Repeat("é☃", 100'000);
    socket.Send(big);
    socket.Send("2");
    Step();
    EXPECT_TRUE(Server().SocketPackets() == (std::vector<std::string>{big, "2"}));

    Server().PushPacket(big);
    Server().CloseSockets(4001);
    Step();
    EXPECT_EQ(socket.State(), Status::Closed);
    // Receive still hands out what came before the close, oldest first, and gives nullopt once the
    // queue is empty.
    EXPECT_EQ(socket.Receive(), "3");
    EXPECT_TRUE(socket.Receive() == big);
    EXPECT_EQ(socket.Receive(), std::nullopt);
}

TEST_F(WebSocketTest, SendsWhatIsQueuedBeforeItCloses)
{
    {
        WebSocket socket(Address());
        Step();
        // The socket is destroyed right after this, before any step; the message must still go out
        // ahead of the close.
        socket.Send("bye");
    }
    Step();
    EXPECT_THAT(Server().SocketPackets(), testing::ElementsAre("bye"));
    EXPECT_TRUE(Server().SocketUsers().empty());
}

TEST_F(WebSocketTest, ACutConnectionIsAFailure)
{
    WebSocket socket(Address());
    Step();
    Server().CutSockets();
    Step();
    EXPECT_EQ(socket.State(), Status::Failed);
    EXPECT_TRUE(socket.HasOpened());
}

TEST_F(WebSocketTest, AFailedOpenIsReportedWithoutTheAddress)
{
    Server().Fail("GET", "/ws", 403, "FORBIDDEN");
    Server().Hold("GET", "/ws");
    const std::string notEncrypted = "wss://" + Server().Host() + "/ws";
    for (const std::string& address :
         std::vector<std::string>{Address(), Address(), notEncrypted, "ws://127.0.0.1:1/?secret", "http://secret/", ""})
    {
        const WebSocket socket(address);
        // Two steps of 20 seconds leave time for an open that the server holds to be given up;
        // HeldCount confirms below that none is left waiting.
        Step(2, 20);
        EXPECT_EQ(socket.State(), Status::Failed) << address;
        EXPECT_FALSE(socket.HasOpened());
        EXPECT_THAT(socket.Error(), testing::Not(testing::HasSubstr("secret")));
    }
    EXPECT_EQ(Server().HeldCount(), 0);
}
} // namespace
} // namespace Testing
