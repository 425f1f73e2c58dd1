// Plays the real app at random, headless, against the sandbox, under the sanitizers of the build. It prefers the
// controls that a press would reach, so that it gets deep, and between them walks, follows links, pauses, jumps in time
// and restarts. A seed replays exactly.
//
// It ends non-zero on an escaped exception (1), a state from which the map cannot be reached again (2) or a hang (3);
// the sanitizers end it themselves.

#include "Engine/Core/Text.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Screen.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/UI/Toolkit/PibboModalCoordinator.h"
#include "Tests/Support/App/AppHarness.h"
#include "Tests/Support/App/SignIn.h"
#include "Tests/Support/App/Walking.h"
#include "Tests/Support/ScreenReader.h"

#include <CLI/CLI.hpp>

#include <atomic>
#include <mutex>
#include <random>
#include <set>
#include <thread>

namespace Testing
{
namespace
{
constexpr double HangSeconds = 120;
constexpr int EventsPerCheck = 2000;
constexpr int BackPressesToMap = 12;
constexpr double WalkRadiusMeters = 400;
constexpr double LongestWalkMeters = 60;
constexpr double LongestHoldSeconds = 3.5;
/// A control that covers this much of the screen is a backdrop, which is tapped only one time in so many.
constexpr float BackdropShare = 0.6f;
constexpr int BackdropOdds = 6;
constexpr double LongestPauseSeconds = 2 * 3600;
constexpr double LongestJumpSeconds = 3 * 24 * 3600;

enum ExitCode
{
    Clean = 0,
    EscapedException = 1,
    MapLost = 2,
    Hang = 3
};

/// Texts that a player or a peer might send: plain, empty, long, markup, other scripts, and a cut character.
const std::vector<std::string> Texts = {
    "Pibbo",
    "",
    "0",
    "-1",
    "99999999999999999999",
    "<b>bold</b>{{x}}",
    "Jl. Sudirman No. 1",
    "🐱🐶",
    "日本語",
    "a\nb",
    "%s%n",
    "\xE2\x82",
    "' OR 1=1 --",
    std::string(600, 'w'),
    "1.5e308",
    "  ",
};

const std::vector<std::string> Links = {
    "pibbogo://wallet/callback?status=success",
    "pibbogo://wallet/callback?status=cancel&state=x",
    "pibbogo://tx-result?status=success&txHash=0xabc",
    "pibbogo://wallet-return",
    "pibbogo://music/play?trackId=1",
    "pibbogo://music",
    "pibbogo://social-callback?code=abc&state=x",
    "pibbogo://ride/pickup?order=ORD-1&pin=1234",
    "pibbogo://jastip/handover?order=ORD-1",
    "pibbogo://friend?id=user-1",
    "pibbogo://",
    "pibbogo://%ZZ?=&&==",
    "https://example.invalid/x",
};

const std::vector<int> FailingStatuses = {400, 401, 403, 404, 409, 422, 429, 500, 502, 503};

std::atomic<double> lastProgress{0};
std::atomic<bool> isFinished{false};

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

class Monkey
{
public:
    Monkey(std::uint64_t seed, bool badNetwork) : _chance(seed), _badNetwork(badNetwork)
    {
        _app.Options.World.seed = seed;
        _app.Logged.ExpectsExceptions = true;
    }

    int Play(int events)
    {
        _app.Launch();
        if (!ReachMap())
            return Report(MapLost, "the map was never reached");
        for (_event = 1; _event <= events; ++_event)
        {
            lastProgress = Now();
            if (_badNetwork)
                Disturb();
            Act();
            Note();
            if (!_app.Logged.Escaped.empty())
                return Report(EscapedException, _app.Logged.Escaped.front());
            if ((_event % EventsPerCheck == 0 || _event == events) && !ReachMap())
                return Report(MapLost, "the map could not be reached again");
            if (_event % EventsPerCheck == 0)
                NoteProgress(events);
        }
        return Report(Clean, "");
    }

    /// What it was doing, for a hang.
    std::string Doing() const
    {
        const std::scoped_lock lock(_doingLock);
        return fmt::format("event {}: {}", _event.load(), _doing);
    }

private:
    int Pick(int end) { return std::uniform_int_distribution<int>(0, end - 1)(_chance); }
    double Between(double low, double high) { return std::uniform_real_distribution<double>(low, high)(_chance); }
    bool OneIn(int n) { return Pick(n) == 0; }
    template <class T>
    const T& AnyOf(const std::vector<T>& items)
    {
        return items[std::size_t(Pick(int(items.size())))];
    }

    Vec2 AnyPoint() { return {float(Between(0, Screen::Size().x)), float(Between(0, Screen::Size().y))}; }

    void Act()
    {
        const int roll = Pick(100);
        if (roll < 45)
            TapControl();
        else if (roll < 52)
            Doing("tap anywhere"), TapAt(AnyPoint());
        else if (roll < 60)
            Doing("drag"), DragBetween(AnyPoint(), AnyPoint());
        else if (roll < 63)
            Hold();
        else if (roll < 66)
            Doing("wheel"), TurnWheel(AnyPoint(), float(Between(-6, 6)));
        else if (roll < 72)
            Doing("back"), _app.PressBack();
        else if (roll < 78)
            Walk();
        else if (roll < 81)
            Doing("link"), _app.DeliverLink(AnyOf(Links));
        else if (roll < 83)
            Doing("pause"), _app.Minimise(Between(1, LongestPauseSeconds));
        else if (roll < 85)
            Doing("time jump"), _app.Skip(Between(1, OneIn(4) ? LongestJumpSeconds : 600));
        else if (roll < 86)
            Restart();
        else
            Doing("wait"), _app.RunFor(Between(0.1, 4));
    }

    void TapControl()
    {
        const std::vector<Target> controls = PreferredControls();
        if (controls.empty())
            return Doing("wait for a control"), _app.Step();
        const Target& control = AnyOf(controls);
        Doing(fmt::format("tap control at {:.0f},{:.0f}", control.Point.x, control.Point.y));
        TapAt(control.Point);
        if (Input::Get().IsTyping && !OneIn(5))
        {
            PressWithControl(Key::A);
            Type(AnyOf(Texts));
            if (OneIn(2))
                PressKey(Key::Enter);
        }
    }

    /// Walks a few steps frame by frame, or arrives anywhere near the start. A long way on foot would cost thousands
    /// of frames and find nothing that the short one does not.
    /// Holds anywhere, or on a control, long enough at times for what asks to be held down.
    void Hold()
    {
        const std::vector<Target> controls = LiveControls();
        const Vec2 point = controls.empty() || OneIn(2) ? AnyPoint() : AnyOf(controls).Point;
        Doing(fmt::format("hold at {:.0f},{:.0f}", point.x, point.y));
        HoldAt(point, Between(0.3, LongestHoldSeconds));
    }

    /// The live controls, but mostly without the backdrops: a tap on one closes its screen, and screens with few
    /// buttons would hardly ever be played past their first step.
    std::vector<Target> PreferredControls()
    {
        std::vector<Target> controls = LiveControls();
        if (OneIn(BackdropOdds))
            return controls;
        const float screenArea = Screen::Size().x * Screen::Size().y;
        std::vector<Target> buttons;
        std::ranges::copy_if(controls, std::back_inserter(buttons), [&](const Target& control) {
            return control.Box.Size().x * control.Box.Size().y < BackdropShare * screenArea;
        });
        return buttons.empty() ? controls : buttons;
    }

    void Walk()
    {
        Doing("walk");
        if (OneIn(3))
            return WalkTo(Travel(Walker().Position, Between(0, 360), Between(1, LongestWalkMeters)));
        StandAt(FromStart(Between(-WalkRadiusMeters, WalkRadiusMeters), Between(-WalkRadiusMeters, WalkRadiusMeters)));
    }

    void Restart()
    {
        Doing("restart");
        _app.Restart();
        ReachMap();
    }

    /// Strikes the next request with something a bad network or a careless server does.
    void Disturb()
    {
        if (!OneIn(4))
            return;
        Sandbox::Server& server = _app.Server();
        switch (Pick(10))
        {
        case 0: server.Inject("*", "/*", {.Drop = true}); break;
        case 1: server.Inject("*", "/*", {.LoseAnswer = true}); break;
        case 2: server.Inject("*", "/*", {.Garble = true}); break;
        case 3: server.Inject("*", "/*", {.DelaySeconds = Between(0.5, 40)}); break;
        case 4: server.Inject("*", "/*", {.Answer = Sandbox::Problem(AnyOf(FailingStatuses), "MONKEY")}); break;
        case 5: server.CutSockets(); break;
        case 6: server.PushPacket(Mangled(R"(42["event",{"id":1}])")); break;
        default:
            server.Inject("*", "/*", {.Rewrite = [seed = _chance()](Sandbox::Response& answer) {
                              std::mt19937_64 chance(seed);
                              answer.Body = Mangled(answer.Body, chance);
                          }});
        }
    }

    std::string Mangled(std::string body) { return Mangled(std::move(body), _chance); }

    /// The body with one value made null, of the wrong type, huge, or cut in the middle of a character.
    static std::string Mangled(std::string body, std::mt19937_64& chance)
    {
        Json document = Json::ParseOrNull(body);
        std::vector<Json*> leaves;
        Collect(document, leaves);
        if (leaves.empty())
            return body.substr(0, body.size() / 2);
        Json& leaf = *leaves[chance() % leaves.size()];
        switch (chance() % 6)
        {
        case 0: leaf = nullptr; break;
        case 1: leaf = leaf.IsText() ? Json(12345) : Json("twelve"); break;
        case 2: leaf = 1e300; break;
        case 3: leaf = std::numeric_limits<std::int64_t>::max(); break;
        case 4: leaf = Json::Array({leaf}); break;
        default: leaf = "\xF0\x9F\x90"; break;
        }
        return document.Dump();
    }

    static void Collect(Json& value, std::vector<Json*>& leaves)
    {
        if (value.IsArray())
        {
            for (Json& item : value.Items())
                Collect(item, leaves);
        }
        else if (value.IsObject())
        {
            for (const JsonMember& member : value.Members())
                Collect(value.At(member.Name), leaves);
        }
        else
            leaves.push_back(&value);
    }

    /// Backs out to the map, signing in again where the app went back to the login.
    bool ReachMap()
    {
        Doing("back to the map");
        _app.Server().ClearFaults();
        _app.Server().Release();
        for (int press = 0; press <= BackPressesToMap; ++press)
        {
            AppManager* manager = AppManager::Instance();
            if (manager && manager->CurrentState() == AppState::Login)
                SignInAgain();
            else if (manager && manager->CurrentState() == AppState::CharacterCreation)
                EnterMap();
            _app.RunFor(1);
            if (IsOnMap())
                return true;
            _app.PressBack();
        }
        return IsOnMap();
    }

    void SignInAgain()
    {
        try
        {
            EnterMap();
        }
        catch (const std::exception& failure)
        {
            fmt::print(stderr, "{}\n", failure.what());
        }
    }

    static bool IsOnMap()
    {
        const AppManager* manager = AppManager::Instance();
        return manager && manager->CurrentState() == AppState::MainMap && !UI::PibboModalCoordinator::IsAnyModalOpen();
    }

    void Note()
    {
        if (const std::string id = UI::PibboModalCoordinator::ActiveModalId(); !id.empty())
            _screens.insert(id);
        // The record of requests would grow without end.
        if (_event % EventsPerCheck == 0)
            NoteRequests();
    }

    /// The routes that answered with success, which tell how deep the flows went better than the screens do.
    void NoteRequests()
    {
        for (const Sandbox::Request& request : _app.Server().Requests())
            if (request.Status >= 200 && request.Status < 300)
                _routes.insert(request.Method + " " + RouteOf(request.Path));
        _app.Server().ForgetRequests();
    }

    /// The path with each segment that holds a digit, such as an id, as "{}".
    static std::string RouteOf(std::string_view path)
    {
        std::string route;
        for (const std::string& segment : Text::Split(path, '/'))
        {
            if (segment.empty())
                continue;
            const bool isId = std::ranges::any_of(segment, [](char c) { return c >= '0' && c <= '9'; });
            route += "/" + (isId ? std::string("{}") : segment);
        }
        return route;
    }

    /// A line on the error stream now and then, so that a long run shows how far and how fast it has gone.
    void NoteProgress(int events) const
    {
        const double seconds = Now() - _started;
        fmt::print(stderr, "{} of {} events, {:.0f} s, {:.1f} events/s, {} screens\n", _event.load(), events, seconds,
                   _event / seconds, _screens.size());
        std::fflush(stderr);
    }

    void Doing(std::string what)
    {
        const std::scoped_lock lock(_doingLock);
        _doing = std::move(what);
    }

    int Report(int code, std::string_view problem)
    {
        isFinished = true;
        NoteRequests();
        fmt::print("Screens reached ({}):\n", _screens.size());
        for (const std::string& screen : _screens)
            fmt::print("  {}\n", screen);
        fmt::print("Routes answered ({}):\n", _routes.size());
        for (const std::string& route : _routes)
            fmt::print("  {}\n", route);
        if (code != Clean)
            fmt::print(stderr, "Failed at {}: {}\n", Doing(), problem);
        else
            fmt::print("{} events, clean.\n", _event - 1);
        _app.Quit();
        return code;
    }

    AppHarness _app;
    std::mt19937_64 _chance;
    bool _badNetwork;
    std::atomic<int> _event = 0;
    mutable std::mutex _doingLock;
    std::string _doing;
    std::set<std::string> _screens;
    std::set<std::string> _routes;
    double _started = Now();
};

/// Ends the process when no event has begun for a long time.
void WatchForHangs(const Monkey& monkey)
{
    std::thread([&monkey] {
        while (!isFinished)
        {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            if (!isFinished && lastProgress > 0 && Now() - lastProgress > HangSeconds)
            {
                fmt::print(stderr, "Hung at {}\n", monkey.Doing());
                std::fflush(stderr);
                std::_Exit(Hang);
            }
        }
    }).detach();
}
} // namespace
} // namespace Testing

int main(int argc, char** argv)
{
    std::uint64_t seed = 1;
    int events = 1000;
    bool badNetwork = false;
    CLI::App parser("Plays PibboGo at random under the sanitizers.", "monkey");
    parser.add_option("--seed", seed, "Replays exactly for the same seed");
    parser.add_option("--events", events, "How many taps, drags, walks, links and such");
    parser.add_flag("--bad-network", badNetwork, "The sandbox delays, drops, fails and garbles answers");
    CLI11_PARSE(parser, argc, argv);

    testing::InitGoogleMock(&argc, argv);
    Testing::lastProgress = Testing::Now();
    Testing::Monkey monkey(seed, badNetwork);
    Testing::WatchForHangs(monkey);
    return monkey.Play(events);
}
