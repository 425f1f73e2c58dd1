/*
 * Sends HTTP requests to the sandbox server and checks what comes back, both through a component's
 * routine and through a transfer handle. The fixture sets up an echo route and a route that serves
 * a million bytes; Exchange sends a request, steps the world and returns the answer that the
 * routine's callback stored. Answers are collected as the world steps, so the tests hold or drop
 * them on the server and step to the moment they want to look at.
 */
#include "Engine/Net/Http.h"

#include "Engine/Storage/Files.h"
#include "Engine/Storage/Folders.h"
#include "Tests/Support/SandboxTest.h"

namespace Testing
{
namespace
{
using Sandbox::Request;
using Sandbox::Response;

class Caller : public Component
{
public:
    Routine<HttpResponse> Fetch(HttpRequest request)
    {
        // The flag lives in the coroutine's frame, so it is lowered when the answer is returned
        // and also when the routine is stopped halfway, since destroying the frame runs its
        // destructor.
        const ScopedFlag busy(IsBusy);
        co_return co_await Http::Send(std::move(request));
    }

    bool IsBusy = false;
};

class HttpTest : public SandboxTest
{
protected:
    HttpTest()
    {
        Server().Web("*", "/echo/*",
                     [](const Request& request) { return Response::Bytes("text/x-echo", request.RawBody); });
        Server().Web("GET", "/big", [this](const Request&) { return Response::Bytes("image/png", Big); });
    }

    RoutineHandle Send(HttpRequest request)
    {
        // A bare path means the sandbox server; full addresses, and the empty one, go out as
        // written, which the failure cases need.
        if (request.Url.starts_with('/'))
            request.Url = Server().Address(request.Url);
        return Client->Start(Client->Fetch(request), [this](HttpResponse response) { Answers.push_back(response); });
    }

    HttpResponse Exchange(HttpRequest request)
    {
        // Old answers go first, so that at(0) is the answer to this request; at throws if the step
        // brought none.
        Answers.clear();
        Send(std::move(request));
        Step();
        return Answers.at(0);
    }

    const std::string Big = std::string(1'000'000, 'x');
    Ref<Caller> Client = Node::Create("Caller").Add<Caller>();
    std::vector<HttpResponse> Answers;
};

TEST_F(HttpTest, CarriesMethodHeadersAndBytesBothWays)
{
    const std::string bytes = std::string("a\0b", 3) + Big;
    // X-B is sent before X-A, against the alphabet, so a sorted header list would fail the order
    // check below.
    const auto response = Exchange({"PUT", "/echo/1?q=a%20b", {{"X-B", "2"}, {"X-A", "1"}}, bytes});
    EXPECT_TRUE(response.IsSuccess());
    EXPECT_TRUE(response.Body == bytes);
    EXPECT_EQ(response.Header("content-TYPE"), "text/x-echo");

    const Request seen = Server().Requests("PUT", "/echo/1").at(0);
    EXPECT_EQ(seen.Query("q"), "a b");
    EXPECT_EQ(seen.Header("Content-Type"), "");
    const auto place = [&](auto name) {
        return std::ranges::find(seen.Headers, name, &HttpHeaders::value_type::first);
    };
    EXPECT_LT(place("X-B"), place("X-A"));
}

TEST_F(HttpTest, AnErrorStatusKeepsItsBody)
{
    Server().Answer("GET", "/big", Response::Bytes("text/html", "<p>down</p>", 503));
    const auto response = Exchange({.Url = "/big"});
    EXPECT_EQ(response.Outcome, HttpOutcome::StatusError);
    EXPECT_EQ(response.Status, 503);
    EXPECT_EQ(response.Body, "<p>down</p>");
    EXPECT_EQ(response.Error, "HTTP 503");
}

TEST_F(HttpTest, WithoutAWholeAnswerThereIsNoStatus)
{
    Server().Drop("GET", "/echo/dropped");
    Server().Inject("GET", "/big", {.LoseAnswer = true, .BytesFirst = 10});
    Server().Answer("GET", "/echo/redirected", Response::Redirect("file:///etc/passwd"));
    for (const HttpRequest& request : std::vector<HttpRequest>{
             {.Url = "/echo/dropped"},
             {.Url = "/big"},
             {.Url = "/echo/redirected"},
             {.Url = "http://127.0.0.1:1/?token=secret"},
             {.Url = "file:///etc/passwd"},
             {.Url = ""},
             {.Url = "/echo/split", .Headers = {{"Authorization", "x\r\nX-Evil: 1"}}},
             {.Url = "/echo/file", .DownloadPath = "/no/such/folder/file"},
         })
    {
        const auto response = Exchange(request);
        EXPECT_FALSE(response.IsSuccess()) << request.Url;
        EXPECT_EQ(response.Status, 0) << request.Url;
        EXPECT_THAT(response.Error, testing::AllOf(testing::Ne(""), testing::Not(testing::HasSubstr("secret"))));
    }
    EXPECT_TRUE(Server().Requests("GET", "/echo/split").empty());
}

TEST_F(HttpTest, RedirectsAreOptionalAndLeaveCredentialsBehind)
{
    const auto elsewhere = fmt::format("http://localhost:{}/echo/there", Server().Port());
    // Two redirects are queued, one for each exchange below: the first stops at the 302, the
    // second follows it.
    Server().Answer("GET", "/echo/here", Response::Redirect(elsewhere), 2);
    EXPECT_EQ(Exchange({.Url = "/echo/here", .FollowRedirects = false}).Status, 302);
    EXPECT_EQ(Exchange({.Url = "/echo/here", .Headers = {{"Authorization", "Bearer x"}}}).Status, 200);
    EXPECT_EQ(Server().Requests("GET", "/echo/there").at(0).Header("Authorization"), "");
}

TEST_F(HttpTest, TimesOutOnTheWorldsClock)
{
    Server().Hold("GET", "/big");
    Send({.Url = "/big", .TimeoutSeconds = 30});
    // One step of 29 seconds stays under the limit of 30; two more of one second bring the clock
    // to 30 and then 31.
    Step(1, 29);
    EXPECT_TRUE(Answers.empty());
    Step(2, 1);
    EXPECT_EQ(Answers.at(0).Error, "Request timeout");
    EXPECT_EQ(Server().HeldCount(), 0);
}

TEST_F(HttpTest, StoppingTheRoutineAbortsTheTransferAndRunsOnlyGuards)
{
    Server().Hold("GET", "/big");
    const RoutineHandle routine = Send({.Url = "/big"});
    Step();
    // Without a request held on the server and a raised flag, the checks after the stop would pass
    // for nothing.
    ASSERT_EQ(Server().HeldCount(), 1);
    ASSERT_TRUE(Client->IsBusy);

    routine.Stop();
    Step();
    EXPECT_FALSE(Client->IsBusy);
    EXPECT_EQ(Server().HeldCount(), 0);
    Server().Release();
    Step();
    EXPECT_TRUE(Answers.empty());
}

TEST_F(HttpTest, AnAnswerThatArrivesAfterItsOwnerHasGoneReachesNobody)
{
    Send({.Url = "/big"});
    WaitForWork();
    Client->GetNode().Destroy();
    Step(2);
    EXPECT_EQ(Server().Requests().size(), 1u);
    EXPECT_TRUE(Answers.empty());
}

TEST_F(HttpTest, AHandleMayOutliveItsWorld)
{
    Server().Hold("GET", "/big");
    const HttpTransfer transfer({.Url = Server().Address("/big")});
    Step();
    // The world goes first here, while the transfer still stands; its destructor runs at the end
    // of the test with no world left.
    TestWorld.reset();
    EXPECT_EQ(Server().HeldCount(), 0);
}

TEST_F(HttpTest, ABurstIsServedAndDeliveredInRequestOrder)
{
    std::vector<std::size_t> sizes;
    // Largest first, so small late requests could overtake if the order weren't kept. 800,000 is a
    // multiple of 20,000, so the unsigned size lands on exactly 0 after 40 requests instead of
    // wrapping round.
    for (std::size_t size = 800'000; size > 0; size -= 20'000)
        Send({"POST", "/echo/burst", {}, Big.substr(0, sizes.emplace_back(size))});
    Step();
    const auto served = Server().Requests();
    for (std::size_t i = 0; i < sizes.size(); ++i)
    {
        EXPECT_EQ(served.at(i).RawBody.size(), sizes[i]);
        EXPECT_EQ(Answers.at(i).Body.size(), sizes[i]);
    }
}

TEST_F(HttpTest, DownloadsToAFileWithProgress)
{
    const std::string path = Folders::Data("download.bin");
    // Both downloads stop after 250,000 of 1,000,000 bytes, a progress of 0.25, until they are
    // aborted or released.
    Server().Inject("GET", "/big", {.Hold = true, .BytesFirst = 250'000, .Times = 2});
    HttpTransfer aborted({.Url = Server().Address("/big"), .DownloadPath = path});
    Step();
    EXPECT_FLOAT_EQ(aborted.Progress(), 0.25f);
    EXPECT_EQ(aborted.BytesReceived(), 250'000u);
    aborted.Abort();
    EXPECT_EQ(aborted.Response().Error, "Request aborted");
    EXPECT_EQ(Files::Size(path), 250'000);

    // The same path is used again: the result must equal the whole body, with nothing left of the
    // 250,000 bytes already there.
    HttpTransfer whole({.Url = Server().Address("/big"), .DownloadPath = path});
    Step();
    EXPECT_FALSE(whole.IsDone());
    Server().Release();
    Step();
    EXPECT_TRUE(whole.IsDone() && whole.Response().IsSuccess());
    EXPECT_TRUE(Files::Read(path) == Big);
}

TEST_F(HttpTest, ASinkHearsTheLengthFirstAndCanRefuse)
{
    struct Refuser : HttpSink
    {
        std::vector<std::string> Calls;
        void ReceiveContentLengthHeader(std::uint64_t bytes) override { Calls.push_back(std::to_string(bytes)); }
        // Refusing the first piece ends the transfer, so "data" is recorded once although the body
        // is a million bytes long.
        bool ReceiveData(std::string_view) override
        {
            Calls.emplace_back("data");
            return false;
        }
    };
    const auto sink = std::make_shared<Refuser>();
    EXPECT_EQ(Exchange({.Url = "/big", .Sink = sink}).Outcome, HttpOutcome::DataError);
    EXPECT_THAT(sink->Calls, testing::ElementsAre("1000000", "data"));
}
} // namespace
} // namespace Testing
