#pragma once

#include "Engine/Net/Http.h"
#include "Engine/Net/NetActivity.h"

#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace Engine
{
/// One request on its way, shared by the main thread and the network thread.
struct HttpJob
{
    /// These two never change.
    HttpRequest Request;
    NetActivity::Id Activity = 0;

    /// Guards all that follows, and the calls to the request's sink.
    std::mutex Mutex;
    bool IsAborted = false;
    std::ofstream File;
    std::uint64_t BytesReceived = 0;
    /// 0 when no length was announced.
    std::uint64_t BytesAnnounced = 0;
    std::optional<HttpResponse> Result;
    /// Why the server's certificate was refused; empty unless it was.
    std::string RefusedCertificate;
};

/// The thread that performs a world's HTTP transfers, all at once. Game code uses Http.h.
class HttpThread
{
public:
    /// `activity` must outlive this object.
    explicit HttpThread(NetActivity& activity);
    /// Drops whatever is unfinished.
    ~HttpThread();

    /// Performs `job` until it has a result.
    void Add(std::shared_ptr<HttpJob> job);
    /// Closes the connection of a job that was marked as aborted.
    void Drop(HttpJob& job);

private:
    class Transfer;

    void Run();
    bool TakeOrders();
    void CollectFinished();

    NetActivity& _activity;
    void* _multi;

    std::mutex _mutex;
    std::vector<std::shared_ptr<HttpJob>> _added;
    std::vector<NetActivity::Id> _dropped;
    bool _isStopping = false;

    /// The network thread's own.
    std::map<NetActivity::Id, std::unique_ptr<Transfer>> _transfers;
    std::thread _thread;
};
} // namespace Engine
