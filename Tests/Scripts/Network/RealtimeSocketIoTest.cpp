// The realtime client against a real Socket.IO server, run by Node beside the test.

#include "Scripts/Network/RealtimeClient.h"

#include "Engine/Core/Text.h"
#include "Tests/Support/App/Journey.h"

#include <csignal>
#include <filesystem>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Testing
{
namespace
{
using testing::Contains;
using ZuviQuest::Network::RealtimeClient;

constexpr std::string_view Token = "token with spaces & é";
constexpr int StartWaitMilliseconds = 20'000;
constexpr std::chrono::milliseconds FramePause(10);

bool HasNode()
{
    return std::system("node --version >/dev/null 2>&1") == 0;
}

/// The Node script beside this file, found from the test program in build/<preset>.
std::string ServerScript()
{
    const auto program = std::filesystem::read_symlink("/proc/self/exe");
    return program.parent_path().parent_path().parent_path() / "Tests/Scripts/Network/SocketIoServer.js";
}

/// The Node process, its output line by line. It ends when its input closes, so it cannot outlive the test.
class NodeServer
{
public:
    explicit NodeServer(const std::string& token)
    {
        int input[2];
        int output[2];
        if (pipe(input) != 0 || pipe(output) != 0)
            return;
        _pid = fork();
        if (_pid == 0)
        {
            dup2(input[0], STDIN_FILENO);
            dup2(output[1], STDOUT_FILENO);
            dup2(output[1], STDERR_FILENO);
            execlp("node", "node", ServerScript().c_str(), token.c_str(), nullptr);
            _exit(127);
        }
        close(input[0]);
        close(output[1]);
        _input = input[1];
        _output = output[0];
    }

    ~NodeServer()
    {
        close(_input);
        close(_output);
        if (_pid <= 0)
            return;
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
    }

    /// Reads what has been printed, waiting at most `milliseconds` for more.
    void Read(int milliseconds = 0)
    {
        pollfd ready{.fd = _output, .events = POLLIN};
        char buffer[4096];
        while (poll(&ready, 1, milliseconds) > 0)
        {
            const ssize_t count = read(_output, buffer, sizeof buffer);
            if (count <= 0)
                return;
            _text.append(buffer, std::size_t(count));
            milliseconds = 0;
        }
    }

    std::vector<std::string> Lines()
    {
        Read();
        return Text::Split(Text::TrimEnd(_text), "\n");
    }

    /// The port it listens on, once it says so; 0 when it never does.
    int Port()
    {
        for (int waited = 0; waited < StartWaitMilliseconds && !Text::Contains(_text, "\n"); waited += 100)
            Read(100);
        return _text.starts_with("port ") ? std::atoi(_text.c_str() + 5) : 0;
    }

    std::string Output() const { return _text; }

private:
    pid_t _pid = -1;
    int _input = -1;
    int _output = -1;
    std::string _text;
};

class RealtimeSocketIo : public Journey
{
protected:
    void SetUp() override
    {
        // ./dev installs Node.js wherever npm is missing, so its absence is a broken set-up.
        ASSERT_TRUE(HasNode()) << "Node.js is not installed, so there is no Socket.IO server to talk to";
        Journey::SetUp();
        Realtime().OnDomainEvent.Subscribe(this, [this](auto name, auto payload) { Heard.push_back(name + payload); });
        Realtime().OnDisconnected.Subscribe(this, [this](auto reason) { Reasons.push_back(reason); });
    }

    static RealtimeClient& Realtime() { return *RealtimeClient::Instance(); }

    /// Steps frames in real time, so that the server's own timers run.
    void StepFor(std::chrono::milliseconds time)
    {
        for (auto end = std::chrono::steady_clock::now() + time; std::chrono::steady_clock::now() < end;)
        {
            Step();
            std::this_thread::sleep_for(FramePause);
        }
    }

    void ConnectTo(NodeServer& server, std::string token)
    {
        const int port = server.Port();
        ASSERT_GT(port, 0) << server.Output();
        Realtime().Disconnect("test");
        Reasons.clear();
        Realtime().Configure("ws://127.0.0.1:" + std::to_string(port) + "/ws?EIO=4&transport=websocket");
        Realtime().Connect(std::move(token));
    }

    std::vector<std::string> Heard;
    std::vector<std::string> Reasons;
};

TEST_F(RealtimeSocketIo, PresentsItsTokenHearsEventsAndKeepsTheConnectionAlive)
{
    NodeServer server{std::string(Token)};
    ConnectTo(server, std::string(Token));
    // The server pings every 200 ms and gives up after a second without an answer.
    StepFor(std::chrono::milliseconds(2500));
    server.Read();
    EXPECT_TRUE(Realtime().IsConnected()) << server.Output();
    EXPECT_THAT(Heard, testing::ElementsAre(R"(ride:coin{"coins":3,"note":"é☃"})"));
    EXPECT_TRUE(Reasons.empty()) << Reasons.at(0);
    EXPECT_THAT(server.Lines(), Contains("connected"));
    EXPECT_EQ(Logged.Count(Token), 0);
}

TEST_F(RealtimeSocketIo, AWrongTokenEndsInAConnectError)
{
    NodeServer server{std::string(Token)};
    ConnectTo(server, "stolen");
    StepFor(std::chrono::milliseconds(500));
    EXPECT_FALSE(Realtime().IsConnected());
    EXPECT_THAT(Reasons, testing::ElementsAre("connect_error"));
    EXPECT_TRUE(Heard.empty());
    EXPECT_THAT(server.Lines(), Contains("refused"));
}
} // namespace
} // namespace Testing
