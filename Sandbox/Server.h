#pragma once

#include "Engine/Core/Services.h"
#include "Engine/Core/Time.h"
#include "Sandbox/Accounts.h"
#include "Sandbox/Message.h"

#include <deque>
#include <functional>
#include <typeindex>

namespace Sandbox
{
class Server;

/// One route of a service.
struct Route
{
    using Handler = std::function<Response(const Request&)>;
    using Function = std::function<Response(Server&, const Request&)>;

    Pattern Where;
    Handler Answer;
    bool NeedsToken = false;
    bool NeedsKey = false;

    /// Answers without a bearer token too.
    Route& Public() { return NeedsToken = false, *this; }
    /// Demands an "Idempotency-Key", and repeats a successful answer for the same user, path and key.
    Route& Idempotent() { return NeedsKey = true, *this; }
};

/// What goes wrong with a request. The parts combine: `{.Answer = Problem(500, "X"), .Hold = true}`.
struct Fault
{
    /// Sent without asking the service.
    std::optional<Response> Answer{};
    /// The connection is cut before the service hears of the request.
    bool Drop = false;
    /// The service acts, and then the connection is cut.
    bool LoseAnswer = false;
    /// The service acts, and only the first half of its body is sent, as if that were all.
    bool Garble = false;
    /// The service acts, and then this changes its answer.
    std::function<void(Response&)> Rewrite{};
    /// The service acts at once, but the answer waits for `Release`, or for so many seconds of the server's clock.
    bool Hold = false;
    double DelaySeconds = 0;
    /// With `Hold` or a delay: the headers and this much of the body go out first.
    std::size_t BytesFirst = 0;
    /// How many requests it strikes.
    int Times = 1;
};

inline constexpr int Always = std::numeric_limits<int>::max();

/// The stand-in for every outside service, on one loopback port. It has no thread: the program calls `Run`, and a test
/// calls `Settle`, so that handlers run on the test's own thread and its state can be read and changed freely.
///
/// A service is one file in Services/ and one line in Services.def:
///
///     void InstallPets(Server& server)
///     {
///         auto& pets = server.State<PetState>();
///         server.Api("POST", "/me/pets/{id}/feed", [&](const Request& request) {
///             if (!pets.Feed(request.Caller().Id, request.Segment("id")))
///                 throw Problem(409, "PET_ALREADY_FULL");
///             return Json{{"fed", true}};
///         }).Idempotent();
///     }
///
/// Services take time, ids and chance from the server, never from the engine's current world.
class Server final : Listener::Delegate
{
public:
    static constexpr std::string_view ApiRoot = "/api/v1";

    struct Options
    {
        /// 0 takes a free one.
        std::uint16_t Port = 0;
        /// Null is the system's.
        std::shared_ptr<const Engine::Clock> Clock{};
        /// Where the state is kept between runs; empty keeps none.
        std::string StateFile{};
        /// Real map tiles to serve in place of the generated town.
        std::string TilesFolder{};
    };

    /// Listens, with every service installed. Throws when the port is taken.
    explicit Server(Options options);
    ~Server() override;

    const Options& Setup() const { return _options; }
    std::uint16_t Port() const { return _listener.Port(); }
    /// "127.0.0.1:port", which is what the setting "sandbox.host" takes.
    std::string Host() const;
    /// "http://127.0.0.1:port" and then `path`.
    std::string Address(std::string_view path = {}) const;

    // For services. Of several routes that match the closest answers, and of equals the one added last.

    /// A route of the game server: under `ApiRoot`, and for signed-in users only.
    Route& Api(std::string method, std::string_view path, Route::Handler handler);
    /// A route of any other host: at `path` itself, and open to all unless the handler asks for the `Caller`.
    Route& Web(std::string method, std::string path, Route::Handler handler);
    /// The same for a plain function, which is handed this server too.
    Route& Api(std::string method, std::string_view path, Route::Function function);
    Route& Web(std::string method, std::string path, Route::Function function);

    /// The one T, made on first use. If it is a JSON record it is kept in the state file, under its type's name.
    template <class T>
    T& State();

    Accounts& Users() { return State<Accounts>(); }
    User& AddUser(std::string displayName);
    /// The user whose id `id` keeps, for a party that the sandbox plays; made anew, and `id` set, when there is none.
    User& ScriptedUser(std::string& id, std::string displayName);
    DateTime Now() const;
    /// `Now` in the clock's own zone, for the times that a service shows as text.
    DateTime LocalNow() const;
    /// "prefix-1", "prefix-2", ...
    std::string NewId(std::string_view prefix);
    std::string NewUuid();
    /// In [min, end).
    int RandomInt(int min, int end);

    /// Timers do not outlive the process, so a scripted counterpart looks at the state with `Every`. When the clock
    /// jumps, that fires once.
    void After(double seconds, std::function<void()> action);
    void Every(double seconds, std::function<void()> action);

    // The event socket, at "/ws".

    /// To the sockets that are signed in as that user, or as anyone.
    void Push(const std::string& userId, std::string_view event, const Json& payload);
    void PushToAll(std::string_view event, const Json& payload);
    /// To every socket, as it stands.
    void PushPacket(const std::string& packet);
    void CloseSockets(int code = 1000);
    /// Without a close message.
    void CutSockets();
    /// For each open socket its user's id, which is empty until it has signed in.
    std::vector<std::string> SocketUsers();
    /// Every packet that clients have sent.
    const std::vector<std::string>& SocketPackets() const { return _socketPackets; }

    // For tests. Methods and paths are those of a `Pattern`, and may leave `ApiRoot` out.

    /// The requests served so far, oldest first.
    std::vector<Request> Requests(std::string method = "*", std::string path = "/*") const;
    void ForgetRequests() { _record.clear(); }

    /// Of several faults that match a request, the oldest strikes.
    void Inject(std::string method, std::string path, Fault fault);
    void Answer(std::string method, std::string path, Response answer, int times = 1);
    void Fail(std::string method, std::string path, int status, std::string_view code, int times = 1);
    void Hold(std::string method, std::string path, int times = 1);
    void Drop(std::string method, std::string path, int times = 1);
    /// Sends the held and delayed answers that match.
    void Release(std::string method = "*", std::string path = "/*");
    /// How many answers are held for clients that still wait.
    int HeldCount();
    void ClearFaults() { _faults.clear(); }

    /// Acts as another client would, with no network, fault or record. `target` may have a query.
    Response Call(const User* user, std::string method, std::string target, const Json& body = {});

    // For whoever drives the server.

    /// Serves requests as they come, and keeps the state file current, until `shouldStop`.
    void Run(const std::function<bool()>& shouldStop);

    struct PeerStatus
    {
        enum
        {
            /// Its request has not arrived yet, or its connection is ending.
            Moving,
            /// Its request waits for `Serve`.
            Arrived,
            Held,
            OpenSocket
        } Stage = Moving;
        /// Messages of a socket; `Sent` is also the body bytes that went ahead of a held answer.
        std::uint64_t Sent = 0;
        std::uint64_t Received = 0;
    };

    PeerStatus StatusOf(Peer peer) const;
    void Serve(Peer peer);
    /// Fires the timers that are due.
    void Tick();
    Listener& Wire() { return _listener; }

private:
    struct Client
    {
        PeerStatus Status;
        Request Asked;
        /// Tells it from a later client at the same port.
        std::uint64_t Serial = 0;
        /// Of a held answer: what is still to do.
        std::function<void()> Rest;
        std::string SocketUser;
    };

    struct StateSlot
    {
        std::string Name;
        std::shared_ptr<void> Object;
        /// Empty when it is not kept.
        std::function<Json()> Write;
    };

    void OnRequest(Peer peer, std::string method, std::string target, HeaderList headers, std::string body) override;
    void OnSocketMessage(Peer peer, std::string text) override;
    void OnGone(Peer peer) override;

    static bool Matches(const Pattern& pattern, const Request& request);
    const Route* FindRoute(Request& request) const;
    Response Handle(Request& request);
    Response Dispatch(Request& request);
    Response AnswerOnce(const Route& route, const Request& request);
    Fault TakeFault(const Request& request);
    std::function<void()> BeginAnswer(Peer peer, const Fault& fault);
    void ReleasePeer(Peer peer, std::uint64_t serial);

    void OpenSocket(Peer peer);
    void SendPacket(Peer peer, std::string packet);
    std::vector<Peer> OpenSockets() const;

    void AddState(std::type_index type, StateSlot slot);
    void LoadState();
    void SaveState();

    Options _options;
    Json _saved;
    std::map<std::type_index, StateSlot> _states;
    std::deque<Route> _routes;
    std::multimap<double, std::function<void()>> _timers;
    std::vector<std::pair<Pattern, Fault>> _faults;
    std::vector<Request> _record;
    std::vector<std::string> _socketPackets;
    std::map<Peer, Client> _clients;
    std::uint64_t _clientsSeen = 0;
    Listener _listener;
};

template <class T>
T& Server::State()
{
    if (const auto found = _states.find(typeid(T)); found != _states.end())
        return *static_cast<T*>(found->second.Object.get());
    const auto state = std::make_shared<T>();
    StateSlot slot{TypeName(typeid(T)), state};
    if constexpr (JsonRecord<T>)
    {
        if (auto saved = FromDocument<T>(_saved[slot.Name]))
            *state = std::move(*saved);
        slot.Write = [state] { return ToDocument(*state); };
    }
    AddState(typeid(T), std::move(slot));
    return *state;
}

} // namespace Sandbox
