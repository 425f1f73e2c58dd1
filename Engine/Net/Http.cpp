/*
 * Runs HTTP transfers on a network thread and shows their progress and results to the main thread
 * between frames. A transfer and the world's client share an HttpExchange, which the main thread
 * reads without locking; the exchange and the network thread share an HttpJob, whose mutex guards
 * what both touch. Each frame the client copies the news from job to exchange. Letting go of the
 * job is what marks a transfer as done, whether it finished, timed out or was aborted.
 */
#include "Engine/Net/Http.h"

#include "Engine/Core/Curl.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Url.h"
#include "Engine/Net/HttpThread.h"
#include "Engine/Net/RefusedCertificates.h"
#include "Engine/Scene/World.h"

#include <thread>

namespace Engine
{
class HttpClient;

/// The main thread's side of a transfer.
struct HttpExchange
{
    Ref<HttpClient> Client;
    /// Null once the transfer is done.
    std::shared_ptr<HttpJob> Job;
    // On the clock of Time::RealPrecise; infinity means no timeout.
    double Deadline = std::numeric_limits<double>::infinity();
    std::uint64_t BytesReceived = 0;
    float Progress = 0;
    HttpResponse Response;

    void Deliver();
    void Abort(std::string error);
};

/// A world's transfers: hands them to the network thread, and brings their news back between frames.
class HttpClient : public Object
{
public:
    HttpClient()
    {
        World::Current().OnDeliver.Subscribe(this, &HttpClient::Deliver);
        World::Current().CountPendingWork(this, [this] { return CountUnfinished(); });
    }

    // Reads Result without the lock, as the network thread does not know the job yet.
    void Begin(const std::shared_ptr<HttpExchange>& exchange)
    {
        exchange->Client = this;
        _exchanges.push_back(exchange);
        // One that failed at once is still delivered with the next frame, like any other.
        if (!exchange->Job->Result)
            Thread.Add(exchange->Job);
    }

    HttpThread Thread{Static<NetActivity>()};

private:
    void Deliver()
    {
        for (const auto& exchange : _exchanges)
            if (exchange->Job)
                exchange->Deliver();
        // Drops finished and aborted exchanges alike. Their transfers hold them too, so the
        // response stays readable.
        std::erase_if(_exchanges, [](const auto& exchange) { return !exchange->Job; });
    }

    int CountUnfinished() const
    {
        return int(std::ranges::count_if(_exchanges, [](const auto& exchange) {
            if (!exchange->Job)
                return false;
            // The network thread may be storing the result at this moment. A job with a result no
            // longer counts, even before it is delivered.
            const std::lock_guard lock(exchange->Job->Mutex);
            return !exchange->Job->Result;
        }));
    }

    std::vector<std::shared_ptr<HttpExchange>> _exchanges;
};

namespace
{
/// Text that would let a header or the method add lines of its own to the request.
bool BreaksLine(std::string_view text)
{
    // The length is given because the set contains a NUL, at which a plain literal would end.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool IsWellFormed(const HttpRequest& request)
{
    const auto isBroken = [](const auto& header) { return BreaksLine(header.first) || BreaksLine(header.second); };
    const bool hasScheme =
        Text::StartsWithIgnoreCase(request.Url, "http://") || Text::StartsWithIgnoreCase(request.Url, "https://");
    // Address and method are checked as one joined text, since a bad character in either shows up
    // in it.
    return hasScheme && !BreaksLine(request.Url + request.Method) && std::ranges::none_of(request.Headers, isBroken);
}
} // namespace

void HttpExchange::Deliver()
{
    // Keeps the job alive to the end of the function: clearing Job below could otherwise destroy
    // the mutex while the lock still holds it.
    const auto job = Job;
    std::unique_lock lock(job->Mutex);
    BytesReceived = job->BytesReceived;
    // Without an announced size the progress stays as it is. The cap holds it at 1 if more arrives
    // than was announced.
    if (job->BytesAnnounced > 0)
        Progress = std::min(1.0f, float(double(BytesReceived) / double(job->BytesAnnounced)));
    // Looked at before the deadline, so a result that is already there wins over a timeout.
    if (job->Result)
    {
        if (!job->RefusedCertificate.empty())
            if (const auto url = Url::Parse(job->Request.Url))
                LogRefusedCertificate(url->Host, job->RefusedCertificate);
        Response = std::move(*job->Result);
        // Status 0 means that no HTTP answer came; the progress then stays where the transfer
        // stopped.
        Progress = Response.Status != 0 ? 1 : Progress;
        Job = nullptr;
        return;
    }
    // Abort takes the same mutex, so it must be free by then.
    lock.unlock();
    if (Time::RealPrecise() >= Deadline)
        Abort("Request timeout");
}

void HttpExchange::Abort(std::string error)
{
    // Clearing Job first makes the transfer done at once, and turns a second Abort, or one after
    // the end, into a no-op that leaves the response alone.
    const auto job = std::exchange(Job, nullptr);
    if (!job)
        return;
    Response = {.Error = std::move(error)};
    {
        // The file is closed here, not when the last owner lets go of the job, so it is closed
        // when Abort returns. The block ends the lock before Drop is called.
        const std::lock_guard lock(job->Mutex);
        job->IsAborted = true;
        if (job->File.is_open())
            job->File.close();
    }
    if (Client)
        Client->Thread.Drop(*job);
}

std::string HttpResponse::Header(std::string_view name) const
{
    // The first match wins when a header is repeated. A missing header and an empty one look the
    // same.
    for (const auto& [key, value] : Headers)
        if (Text::EqualsIgnoreCase(key, name))
            return value;
    return {};
}

HttpTransfer::HttpTransfer(HttpRequest request) : _exchange(std::make_shared<HttpExchange>())
{
    // Counted from here, so time spent waiting for the network thread is included. Zero or less
    // sets no limit.
    if (request.TimeoutSeconds > 0)
        _exchange->Deadline = Time::RealPrecise() + request.TimeoutSeconds;
    HttpJob& job = *(_exchange->Job = std::make_shared<HttpJob>());
    job.Request = std::move(request);
    if (!IsWellFormed(job.Request))
        job.Result = {.Error = "Invalid request"};
    else if (!job.Request.DownloadPath.empty())
        job.File.open(job.Request.DownloadPath, std::ios::binary);
    // A stream that was never opened has not failed, so this catches just the failed opening of a
    // download file.
    if (job.File.fail())
        job.Result = {.Outcome = HttpOutcome::DataError, .Error = "Cannot write the file"};
    Static<HttpClient>().Begin(_exchange);
}

HttpTransfer::~HttpTransfer()
{
    // Destroying a transfer cancels it if it is still running.
    Abort();
}

bool HttpTransfer::IsDone() const
{
    return !_exchange->Job;
}

std::uint64_t HttpTransfer::BytesReceived() const
{
    return _exchange->BytesReceived;
}

float HttpTransfer::Progress() const
{
    return _exchange->Progress;
}

HttpResponse& HttpTransfer::Response()
{
    return _exchange->Response;
}

void HttpTransfer::Abort()
{
    _exchange->Abort("Request aborted");
}

void Http::Preload()
{
    // Detached, so that a program that ends at once need not wait for it.
    std::thread([] {
        // An exception that left the thread's function would end the program.
        try
        {
            Curl();
        }
        catch (const std::exception&)
        {
            // The first transfer tries again and reports it.
        }
    }).detach();
}

Routine<HttpResponse> Http::Send(HttpRequest request)
{
    // Lives in the coroutine's frame, so destroying the routine while it waits also aborts the
    // transfer. Failures, timeouts included, come back as a response with Error set.
    HttpTransfer transfer(std::move(request));
    co_await Until([&transfer] { return transfer.IsDone(); });
    co_return std::move(transfer.Response());
}
} // namespace Engine
