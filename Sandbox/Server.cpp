/*
 * Sets the server up, drives it, and gives services their time, ids, chance, timers and lasting
 * state. The constructor loads the state file before it installs the services, because `State`
 * reads saved values when a type is first asked for. `Run` then repeats three steps: wait for the
 * network, serve the clients, fire the due timers, one of which saves the state. Ids and random
 * draws rest on saved counters, so they carry on after a restart.
 */
#include "Sandbox/Server.h"

#include "Engine/Core/Crypto.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Storage/Files.h"

namespace Sandbox
{
// Services.def is included twice: here each entry declares an install function, and in the
// constructor it calls that function, in the order of the list.
#define SERVICE(name) void Install##name(Server& server);
#include "Sandbox/Services.def"
#undef SERVICE

namespace
{
constexpr double TickSeconds = 0.1;
constexpr double SaveSeconds = 1;

struct Counters
{
    std::map<std::string, std::int64_t> LastIds;
    std::uint64_t Draws = 0;
    JSON_FIELDS(LastIds, Draws)
};

RandomSource NextDraw(Server& server)
{
    // The count seeds one source, whose bits seed the source returned. The result depends on the
    // count alone, so saving `Draws` is enough to continue the sequence.
    return RandomSource(RandomSource(++server.State<Counters>().Draws).Bits());
}
} // namespace

Server::Server(Options options) : _options(std::move(options)), _listener(_options.Port, *this)
{
    if (!_options.Clock)
        _options.Clock = std::make_shared<SystemClock>();
    LoadState();
#define SERVICE(name) Install##name(*this);
#include "Sandbox/Services.def"
#undef SERVICE
}

Server::~Server() = default;

std::string Server::Host() const
{
    return fmt::format("127.0.0.1:{}", Port());
}

std::string Server::Address(std::string_view path) const
{
    return fmt::format("http://{}{}", Host(), path);
}

User& Server::AddUser(std::string displayName)
{
    const std::string id = NewUuid();
    return Users().Users[id] = {.Id = id, .DisplayName = std::move(displayName), .CreatedAt = Now()};
}

// An empty or unknown `id` leads to a new user and is overwritten, so the caller should keep it in
// saved state. For a user that exists, `displayName` is ignored.
User& Server::ScriptedUser(std::string& id, std::string displayName)
{
    if (User* user = Users().Find(id))
        return *user;
    User& user = AddUser(std::move(displayName));
    id = user.Id;
    return user;
}

DateTime Server::Now() const
{
    return _options.Clock->Utc();
}

DateTime Server::LocalNow() const
{
    return Now().AddSeconds(double(_options.Clock->LocalOffset().count()));
}

std::string Server::NewId(std::string_view prefix)
{
    return fmt::format("{}-{}", prefix, ++State<Counters>().LastIds[std::string(prefix)]);
}

std::string Server::NewUuid()
{
    RandomSource draw = NextDraw(*this);
    const std::uint64_t high = draw.Bits();
    const std::uint64_t low = draw.Bits();
    // The fixed 4 and 8 are the version and variant digits. A `high` of 0x0123456789ABCDEF begins
    // the text with "01234567-89ab-4def".
    return fmt::format("{:08x}-{:04x}-4{:03x}-8{:03x}-{:012x}", high >> 32, high >> 16 & 0xFFFF, high & 0xFFF,
                       low >> 52, low & 0xFFFF'FFFF'FFFF);
}

int Server::RandomInt(int min, int end)
{
    return NextDraw(*this).Int(min, end);
}

void Server::After(double seconds, std::function<void()> action)
{
    _timers.emplace(_options.Clock->Monotonic() + seconds, std::move(action));
}

void Server::Every(double seconds, std::function<void()> action)
{
    // Set again before the action runs, so an action that throws does not end the series. The next
    // time counts from now, not from the missed one. `seconds` must be above zero, or `Tick` could
    // find the timer due without end on a clock that stands still.
    After(seconds, [this, seconds, action = std::move(action)] {
        Every(seconds, action);
        action();
    });
}

void Server::Tick()
{
    const double now = _options.Clock->Monotonic();
    // The timer leaves the map before it runs, so its action is free to add others.
    while (!_timers.empty() && _timers.begin()->first <= now)
        Contained("A timer of the sandbox", _timers.extract(_timers.begin()).mapped());
}

void Server::Run(const std::function<bool()>& shouldStop)
{
    Every(SaveSeconds, [this] { SaveState(); });
    while (!shouldStop())
    {
        _listener.Wait(TickSeconds);
        // Copied because serving may change `_clients`.
        std::vector<Peer> peers;
        for (const auto& [peer, client] : _clients)
            peers.push_back(peer);
        for (const Peer peer : peers)
            Serve(peer);
        Tick();
        // Only tests read these.
        _record.clear();
        _socketPackets.clear();
    }
    SaveState();
}

void Server::AddState(std::type_index type, StateSlot slot)
{
    // The name is the key in the state file, where two types of one name would overwrite each
    // other.
    for (const auto& [otherType, other] : _states)
        if (other.Name == slot.Name)
            throw std::logic_error("Two states of the sandbox are named " + slot.Name);
    _states.emplace(type, std::move(slot));
}

void Server::LoadState()
{
    const auto text = _options.StateFile.empty() ? std::nullopt : Files::Read(_options.StateFile);
    if (!text)
        return;
    _saved = Json::ParseOrNull(*text);
    // Moved away so that the next save does not overwrite the only copy.
    if (!_saved.IsObject() && Files::Move(_options.StateFile, _options.StateFile + ".unreadable"))
        Log::Warning("[Sandbox] {} is unreadable and was set aside.", _options.StateFile);
}

void Server::SaveState()
{
    if (_options.StateFile.empty())
        return;
    // Starts from what was loaded, so entries whose state has not been asked for in this run are
    // kept.
    Json current = _saved;
    for (const auto& [type, slot] : _states)
        if (slot.Write)
            current.Set(slot.Name, slot.Write());
    if (current == _saved)
        return;
    // `_saved` advances only after a successful write. A failed one still differs at the next save
    // and is tried again.
    if (Files::Write(_options.StateFile, current.DumpIndented(), Files::Access::OwnerOnly))
        _saved = std::move(current);
    else
        Log::Warning("[Sandbox] Cannot write {}.", _options.StateFile);
}
} // namespace Sandbox
