/*
 * Performs HTTP transfers on one network thread with libcurl's multi interface. `Add` and `Drop`
 * only queue orders under `_mutex` and wake that thread, whose loop takes the orders, lets libcurl
 * work, hands out results and sleeps until something happens. A `Transfer` owns the libcurl handle
 * of one job, receives its callbacks and writes what it learns into the `HttpJob` under that job's
 * own mutex.
 */
#include "Engine/Net/HttpThread.h"

#include "Engine/Core/Curl.h"

#include <array>

namespace Engine
{
namespace
{
constexpr int IdleWaitMillis = 60'000;
constexpr long MaxRedirects = 10;
constexpr const char* Schemes = "http,https";

CURLM* NewMulti()
{
    return Curl().MultiInit();
}

bool IsLoopback(std::string_view url)
{
    return url.starts_with("http://127.0.0.1:") || url.starts_with("http://localhost:");
}

NetActivity::Id IdOf(CURL* easy)
{
    char* job = nullptr;
    Curl().EasyGetinfo(easy, CURLINFO_PRIVATE, &job);
    return reinterpret_cast<HttpJob*>(job)->Activity;
}
} // namespace

/// One job inside libcurl.
class HttpThread::Transfer
{
public:
    // The callbacks get `this`, so a transfer must stay at one address. The handle joins `_multi`
    // last, when all its options are set.
    Transfer(std::shared_ptr<HttpJob> job, CURLM* multi, NetActivity& activity)
        : _job(std::move(job)), _multi(multi), _activity(activity)
    {
        SetTarget();
        SetHeaders();
        SetMethodAndBody();
        Set(CURLOPT_PRIVATE, _job.get());
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_ACCEPT_ENCODING, "");
        Set(CURLOPT_PREREQFUNCTION, &OnConnected);
        Set(CURLOPT_PREREQDATA, this);
        Set(CURLOPT_WRITEFUNCTION, &OnData);
        Set(CURLOPT_WRITEDATA, this);
        Set(CURLOPT_ERRORBUFFER, _errorDetail.data());
        Curl().MultiAddHandle(_multi, _easy);
    }

    ~Transfer()
    {
        // The handle must leave `_multi` before its cleanup, and the header list must outlive the
        // handle that points to it. The activity ends last, when a finished job already has its
        // result.
        Curl().MultiRemoveHandle(_multi, _easy);
        Curl().EasyCleanup(_easy);
        Curl().SlistFreeAll(_headers);
        _activity.End(_job->Activity);
    }

    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    void Finish(CURLcode code)
    {
        const std::lock_guard lock(_job->Mutex);
        // Closing flushes the last buffered bytes, so a write error may show only now. `fail` is
        // tested before `_wasRefused`, because a failed write sets that as well.
        if (_job->File.is_open())
            _job->File.close();
        if (_job->File.fail())
            _job->Result = {.Outcome = HttpOutcome::DataError, .Error = "Cannot write the file"};
        else if (_wasRefused)
            _job->Result = {.Outcome = HttpOutcome::DataError, .Error = "Response refused"};
        else if (code != CURLE_OK)
            _job->Result = {.Error = Curl().EasyStrerror(code)};
        else
            _job->Result = WholeAnswer();
        if (code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_PINNEDPUBKEYNOTMATCH)
            // The detail names the cause ("self-signed certificate", "certificate has expired").
            _job->RefusedCertificate = _errorDetail[0] != 0 ? _errorDetail.data() : Curl().EasyStrerror(code);
    }

private:
    // `curl_easy_setopt` is variadic, so the value must already have the type that the option
    // expects, such as `long` for a switch.
    template <class Value>
    void Set(CURLoption option, Value value)
    {
        Curl().EasySetopt(_easy, option, value);
    }

    void SetTarget()
    {
        const HttpRequest& request = _job->Request;
        Set(CURLOPT_URL, request.Url.c_str());
        Set(CURLOPT_PROTOCOLS_STR, Schemes);
        Set(CURLOPT_REDIR_PROTOCOLS_STR, Schemes);
        Set(CURLOPT_FOLLOWLOCATION, long(request.FollowRedirects));
        Set(CURLOPT_MAXREDIRS, MaxRedirects);
        if (IsLoopback(request.Url))
            Set(CURLOPT_PROXY, "");
    }

    // libcurl takes "X-Flag:" as an order to leave that header out, so an empty value is passed as
    // "X-Flag;", which sends it empty.
    void SetHeaders()
    {
        // A name with no value switches off the header that libcurl would add, unless the request names it too.
        for (const auto& [name, value] : _job->Request.Headers)
            _headers = Curl().SlistAppend(_headers, (value.empty() ? name + ";" : name + ": " + value).c_str());
        _headers = Curl().SlistAppend(_headers, "Content-Type:");
        _headers = Curl().SlistAppend(_headers, "Expect:");
        Set(CURLOPT_HTTPHEADER, _headers);
    }

    void SetMethodAndBody()
    {
        const HttpRequest& request = _job->Request;
        if (!request.Body.empty() || request.Method == "POST" || request.Method == "PUT" || request.Method == "PATCH")
        {
            // libcurl keeps only the pointer, so the body must stay unchanged in the job. The
            // explicit size lets it contain zero bytes.
            Set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.Body.size()));
            Set(CURLOPT_POSTFIELDS, request.Body.data());
        }
        // Comes after the body, which turns the request into a POST: a DELETE with a body gets its
        // name back here. A custom name also persists across redirects, so POST does without one
        // and can become a GET after a 303.
        if (request.Method == "HEAD")
            Set(CURLOPT_NOBODY, 1L);
        else if (request.Method != "POST")
            Set(CURLOPT_CUSTOMREQUEST, request.Method.c_str());
    }

    HttpResponse WholeAnswer()
    {
        long status = 0;
        Curl().EasyGetinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
        HttpResponse response{.Outcome = HttpOutcome::Success, .Status = int(status), .Body = std::move(_body)};
        // The -1 selects the last request, so headers of redirects on the way are left out.
        for (curl_header* header = nullptr; (header = Curl().EasyNextheader(_easy, CURLH_HEADER, -1, header));)
            response.Headers.emplace_back(header->name, header->value);
        if (status < 200 || status > 299)
        {
            response.Outcome = HttpOutcome::StatusError;
            response.Error = "HTTP " + std::to_string(status);
        }
        return response;
    }

    void ReadAnnouncedLength()
    {
        curl_off_t length = -1;
        Curl().EasyGetinfo(_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (length < 0)
            return;
        _job->BytesAnnounced = std::uint64_t(length);
        if (_job->Request.Sink)
            _job->Request.Sink->ReceiveContentLengthHeader(_job->BytesAnnounced);
    }

    // Runs under the job's mutex, so once `IsAborted` is set under it, no further chunk reaches
    // the sink or the file. The announced length is read with the first chunk; an answer without a
    // body does not report it.
    bool Store(std::string_view chunk)
    {
        const std::lock_guard lock(_job->Mutex);
        if (_job->IsAborted)
            return false;
        if (_job->BytesReceived == 0)
            ReadAnnouncedLength();
        _job->BytesReceived += chunk.size();
        if (_job->Request.Sink)
            return _job->Request.Sink->ReceiveData(chunk);
        if (_job->File.is_open())
            return bool(_job->File.write(chunk.data(), std::streamsize(chunk.size())));
        _body += chunk;
        return true;
    }

    static std::size_t OnData(char* data, std::size_t, std::size_t size, void* transfer)
    {
        Transfer& self = *static_cast<Transfer*>(transfer);
        self._wasRefused = !self.Store({data, size});
        if (self._wasRefused)
            return CURL_WRITEFUNC_ERROR;
        self._activity.Change(self._job->Activity, [&](auto& connection) { connection.Received += size; });
        return size;
    }

    // libcurl calls this before each request, so after a redirect the ports are those of the
    // latest connection.
    static int OnConnected(void* transfer, char*, char*, int remotePort, int localPort)
    {
        Transfer& self = *static_cast<Transfer*>(transfer);
        self._activity.Change(self._job->Activity, [&](auto& connection) {
            connection.LocalPort = std::uint16_t(localPort);
            connection.RemotePort = std::uint16_t(remotePort);
        });
        return CURL_PREREQFUNC_OK;
    }

    std::shared_ptr<HttpJob> _job;
    CURLM* _multi;
    NetActivity& _activity;
    CURL* _easy = Curl().EasyInit();
    curl_slist* _headers = nullptr;
    std::string _body;
    bool _wasRefused = false;
    /// libcurl's own words on a failure, which say more than its code.
    std::array<char, CURL_ERROR_SIZE> _errorDetail{};
};

// `_thread` is the last member, so `Run` starts when all that it uses exists.
HttpThread::HttpThread(NetActivity& activity) : _activity(activity), _multi(NewMulti()), _thread([this] { Run(); }) {}

HttpThread::~HttpThread()
{
    {
        const std::lock_guard lock(_mutex);
        _isStopping = true;
    }
    Curl().MultiWakeup(_multi);
    _thread.join();
    // Only after the join may this thread touch the map. The transfers go before `_multi`, which
    // their destructors still use; unfinished jobs get no result.
    _transfers.clear();
    Curl().MultiCleanup(_multi);
}

void HttpThread::Add(std::shared_ptr<HttpJob> job)
{
    job->Activity = _activity.Begin();
    const std::lock_guard lock(_mutex);
    _added.push_back(std::move(job));
    Curl().MultiWakeup(_multi);
}

void HttpThread::Drop(HttpJob& job)
{
    _activity.Change(job.Activity, [](auto& connection) { connection.IsEnding = true; });
    const std::lock_guard lock(_mutex);
    _dropped.push_back(job.Activity);
    Curl().MultiWakeup(_multi);
}

void HttpThread::Run()
{
    while (TakeOrders())
    {
        int running = 0;
        Curl().MultiPerform(_multi, &running);
        CollectFinished();
        Curl().MultiPoll(_multi, nullptr, 0, IdleWaitMillis, nullptr);
    }
}

bool HttpThread::TakeOrders()
{
    std::unique_lock lock(_mutex);
    const auto added = std::exchange(_added, {});
    const auto dropped = std::exchange(_dropped, {});
    const bool isStopping = _isStopping;
    lock.unlock();

    // Additions come first, so that a job added and dropped between two passes is made and then
    // erased. The other way round, the drop would find nothing and the transfer would run on. The
    // lock is released by now, so callers don't wait for libcurl.
    for (const auto& job : added)
        _transfers[job->Activity] = std::make_unique<Transfer>(job, _multi, _activity);
    for (const NetActivity::Id id : dropped)
        _transfers.erase(id);
    return !isStopping;
}

void HttpThread::CollectFinished()
{
    int left = 0;
    while (const CURLMsg* message = Curl().MultiInfoRead(_multi, &left))
    {
        // Extracting keeps the transfer alive until the end of this pass, so `Finish` can still
        // query its handle before the destructor frees it.
        const auto finished = _transfers.extract(IdOf(message->easy_handle));
        finished.mapped()->Finish(message->data.result);
    }
}
} // namespace Engine
