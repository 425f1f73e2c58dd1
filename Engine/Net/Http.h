#pragma once

#include "Engine/Scene/Routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine
{

/// Header names and values, in the order in which they travel.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// Takes a response body piece by piece, in place of `HttpResponse::Body`.
///
/// Both calls come from the network thread, so that a refusal stops the download at once. A sink therefore touches
/// nothing but its own fields, and its owner reads them only when the transfer is done.
class HttpSink
{
public:
    virtual ~HttpSink() = default;

    /// The length that the response announces, if it does, before any data.
    virtual void ReceiveContentLengthHeader(std::uint64_t /*bytes*/) {}

    /// The next piece of the body, of at most 32,768 bytes. False refuses it, which fails the transfer.
    virtual bool ReceiveData(std::string_view chunk) = 0;
};

struct HttpRequest
{
    std::string Method = "GET";
    /// http or https; any other scheme fails, also as the target of a redirect.
    std::string Url{};
    HttpHeaders Headers{};
    /// Sent as it is. No "Content-Type" is added.
    std::string Body{};
    /// For the whole exchange, in the world's real seconds; 0 waits for ever.
    float TimeoutSeconds = 0;
    /// Credentials never follow a redirect to another origin.
    bool FollowRedirects = true;
    /// When set, the body is written to this file, which is replaced. A failure leaves what had been written.
    std::string DownloadPath{};
    /// When set, the body goes here.
    std::shared_ptr<HttpSink> Sink{};
};

enum class HttpOutcome
{
    /// A whole answer with a status in 200..299.
    Success,
    /// No whole answer: a bad address, no connection, a time-out, an abort or a connection lost on the way.
    ConnectionError,
    /// A whole answer with any other status. Its headers and body are there.
    StatusError,
    /// The sink refused the body, or the file could not be written.
    DataError,
};

struct HttpResponse
{
    HttpOutcome Outcome = HttpOutcome::ConnectionError;
    /// 0 unless a whole answer came.
    int Status = 0;
    HttpHeaders Headers;
    std::string Body;
    /// What went wrong, fit to show ("Request timeout", "HTTP 503"); empty on success. It never holds the address.
    std::string Error;

    bool IsSuccess() const { return Outcome == HttpOutcome::Success; }

    /// The first header of that name, whatever its case; empty when there is none.
    std::string Header(std::string_view name) const;
};

struct HttpExchange;

/// A request under way, for callers that show progress or abort by hand. Destroying the handle aborts it.
///
/// What it reports changes only between frames (or through `Abort`).
class HttpTransfer
{
public:
    /// Sends the request at once.
    explicit HttpTransfer(HttpRequest request);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    bool IsDone() const;
    std::uint64_t BytesReceived() const;
    /// 0 to 1. It stays 0 until the end when the response announces no length.
    float Progress() const;

    /// The answer, once done. The caller may move it away.
    HttpResponse& Response();

    /// Ends an unfinished transfer with the error "Request aborted". Its file is closed, and its sink has had its last
    /// call, when this returns.
    void Abort();

private:
    std::shared_ptr<HttpExchange> _exchange;
};

namespace Http
{

/// Sends the request and waits for its answer without blocking a frame. Stopping the routine aborts the transfer.
/// Answers that arrive between the same two frames are delivered together.
///
///     const auto response = co_await Http::Send({.Url = url, .TimeoutSeconds = 12});
Routine<HttpResponse> Send(HttpRequest request);

/// Starts loading the HTTP library on a thread of its own, so that the first transfer or address read finds it
/// loaded. A program calls it early, where it has other work to do meanwhile.
void Preload();

} // namespace Http
} // namespace Engine
