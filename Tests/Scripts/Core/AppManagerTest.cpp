/*
 * Runs the sign-in life cycle of AppManager against a sandbox server: guest, plain login, wallet
 * login, resuming, character saving and logout. Each test calls AppManager directly, lets time run
 * with Step or RunFor so that held or queued requests can finish, and then compares the state, the
 * account key and the player with what the server recorded. Restart separates what is stored from
 * what merely lives in memory. AuthCalls empties the request log as it reads it, so the order of
 * the checks matters. Callback results arrive through Record in Outcome.
 */
#include "Scripts/Core/AppManager.h"

#include "Engine/Core/Crypto.h"
#include "Engine/Storage/Preferences.h"
#include "Platform/Host.h"
#include "Platform/KeyStore.h"
#include "Scripts/Data/CharacterCreationData.h"
#include "Scripts/Network/ApiClient.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/SignIn.h"

namespace Testing
{
namespace
{
using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;

// Kept in lower case without blanks, because the save key is expected in just this form even when
// SignInWithWallet passes the address in capitals with blanks around it.
constexpr auto Wallet = "kv1qqqqqqqqqqqqqqqqqqqqabcd";

class SessionTest : public Journey
{
protected:
    static AppManager& Session() { return *AppManager::Instance(); }
    static bool HasTokens() { return ApiClient::Instance()->IsAuthenticated(); }

    static void CreateCharacter(std::string nickname)
    {
        Session().CompleteCharacterCreation(
            std::make_shared<CharacterCreationData>(CharacterCreationData{.Nickname = nickname}));
    }

    // Clears the previous result first, so an old answer cannot satisfy the next check. The
    // callback captures the fixture and must not run after it is gone.
    AppManager::Completion Record()
    {
        Outcome.reset();
        return [this](bool ok) { Outcome = ok; };
    }

    /// The account endpoints called since the last look.
    std::vector<std::string> AuthCalls()
    {
        std::vector<std::string> names;
        // Keeps what follows the last slash: "/auth/register" becomes "register".
        for (const auto& request : Server().Requests("POST", "/auth/*"))
            names.push_back(request.Path.substr(request.Path.rfind('/') + 1));
        // Without this the next call would report the same requests again.
        Server().ForgetRequests();
        return names;
    }

    void SignInWithWallet()
    {
        Sandbox::User& user = Server().AddUser("");
        user.Wallet = Wallet;
        const auto session = FromDocument<AuthSession>(Server().Users().OpenSession(user, Server().Now()));
        Session().PerformKorvaneWalletLogin(*session, " KV1QQQQQQQQQQQQQQQQQQQQABCD ", 0);
    }

    // Empty until the callback runs. An empty optional equals neither true nor false, so a
    // callback that was not called fails both kinds of check.
    std::optional<bool> Outcome;
};

TEST_F(SessionTest, AFirstGuestRegistersAndAReturningOneOnlyRefreshes)
{
    // Collects three events in one string, which pins their order: tokens are in place before
    // login is announced, and the state changes last.
    std::string order;
    ApiClient::Instance()->OnAuthRefreshed.Subscribe(this, [&] { order += "tokens "; });
    Session().OnLoginSuccess.Subscribe(this, [&] { order += "login "; });
    Session().OnStateChanged.Subscribe(this, [&](AppState state) { order += std::to_string(int(state)); });
    const std::string id = SignInAsGuest().Id;
    EXPECT_EQ(order, "tokens login 1");
    EXPECT_EQ(Session().AccountKey, "user:" + id);

    // Must be read before AuthCalls below, which empties the log.
    const auto request = Server().Requests("POST", "/auth/register").at(0);
    EXPECT_TRUE(IsUuid(request.Header("Idempotency-Key")));
    // Matches the raw text rather than the parsed body, so the order of the fields and the
    // explicit null are checked too.
    EXPECT_THAT(request.RawBody,
                MatchesRegex(R"(\{"displayName":"Guest Explorer","email":"guest_[0-9a-f]{12}@[a-z.]+",)"
                             R"("username":"guest_[0-9a-f]{12}","password":".{24}","fullName":"Guest Explorer",)"
                             R"("deviceId":".+","platform":"ios","referralCode":null\})"));
    // Goes through the value of each stored preference, so the password may not turn up in plain
    // text under an unexpected key either.
    for (const std::string& key : Prefs::Current().Keys())
        EXPECT_THAT(Prefs::GetString(key), Not(HasSubstr(request.Body["password"].Text())));
    EXPECT_THAT(AuthCalls(), ElementsAre("register"));

    CreateCharacter("Red Fox");
    Restart();
    RunFor(1);
    // A cached session is noticed at start but does not sign in by itself; the app waits at Login
    // until the guest flow is called.
    EXPECT_EQ(Session().CurrentState(), AppState::Login);
    EXPECT_EQ(Logged.Count("Cached session detected"), 1);
    SignInAsGuest();
    EXPECT_THAT(AuthCalls(), ElementsAre("refresh"));
    // The saved character lets the returning guest skip character creation.
    EXPECT_EQ(Session().CurrentState(), AppState::MainMap);
    EXPECT_EQ(Session().Player->Username, "Red Fox");
}

TEST_F(SessionTest, TheGuestFlowFallsBackStepByStepAndKeepsItsPair)
{
    const std::string email = SignInAsGuest().Email;
    // Called just to empty the log of the first sign-in.
    AuthCalls();
    // Three refusals cover exactly one pass of refresh, login and register. The next sign-in then
    // meets the normal server again.
    Server().Answer("POST", "/auth/*", Json{{"success", false}}, 3);
    Session().PerformGuestLogin(Record());
    RunFor(1);
    EXPECT_EQ(Outcome, false);
    EXPECT_FALSE(HasTokens());
    EXPECT_THAT(AuthCalls(), ElementsAre("refresh", "login", "register"));

    // The same email shows that the failed registration did not replace the stored pair. With the
    // tokens gone there is nothing to refresh, so login is the first step.
    EXPECT_EQ(SignInAsGuest().Email, email);
    EXPECT_THAT(AuthCalls(), ElementsAre("login"));
}

// A pair stored in plain text is still used. Afterwards the preference no longer contains the
// password, while Credentials::Get returns it unchanged.
TEST_F(SessionTest, APlainGuestPairIsUsedAndProtected)
{
    Prefs::SetString("zq.guest.username", "guest_old");
    Prefs::SetString("zq.guest.password", "old-secret");
    EXPECT_TRUE(SignInAsGuest().Email.starts_with("guest_old@"));
    EXPECT_THAT(Prefs::GetString("zq.guest.password"), Not(HasSubstr("old-secret")));
    EXPECT_EQ(Platform::Credentials::Get("zq.guest.password"), "old-secret");
}

TEST_F(SessionTest, TheOfflineGuestSavesNothingAndALateAnswerStillSignsIn)
{
    // Keeps the registration unanswered while the player goes on offline under a key made from the
    // device id.
    Server().Hold("POST", "/auth/register");
    Session().PerformGuestLogin();
    Step();
    Session().PerformLogin("As Guest");
    EXPECT_EQ(Session().AccountKey, "guest:" + Service<Platform::Host>().DeviceId());
    CreateCharacter("Ghost");
    EXPECT_EQ(Session().CurrentState(), AppState::MainMap);
    // The offline character reaches the map but is not written under the guest key.
    EXPECT_FALSE(CharacterCreationData::HasWalletData(Session().AccountKey));

    Server().Release();
    Step();
    // The late answer replaces the offline guest, and as the new account has no character the
    // player is sent to create one.
    EXPECT_FALSE(Session().IsGuest);
    EXPECT_EQ(Session().CurrentState(), AppState::CharacterCreation);
}

TEST_F(SessionTest, AProfileFillsAFreshPlayerFromEitherSpelling)
{
    // Applies a profile and joins the results in one line: account key, name, level, experience,
    // balance and save key.
    const auto apply = [](const char* user) {
        Session().ApplyAuthSession({.User = FromJson<UserProfile>(user).Value});
        const PlayerData& player = *Session().Player;
        return fmt::format("{}|{}|{}|{}|{}|{}", Session().AccountKey, player.Username, player.Level, player.CurrentXP,
                           player.ZuviTokenBalance.ToString(), Session().CharacterSaveKey());
    };
    // full_name wins over username, and exp_points wins over xp even at 0. The balance keeps its
    // two decimals, and the wallet address becomes the save key with its capitals.
    EXPECT_EQ(apply(R"({"id":"7","full_name":"Ani","username":"a","xp":500,"exp_points":0,"zuviBalance":"",
                        "zuvi_balance":12.50,"wallet_address":"KV1Ab"})"),
              "user:7|Ani|1|0|12.50|KV1Ab");
    // A numeric id works like a text one. The experience of 9000000000 stops at 2147483647, "
    // 1,000 " is read as 1000, and without a wallet the account key is the save key.
    EXPECT_EQ(apply(R"({"id":8,"level":3,"xp":9000000000,"zuviBalance":" 1,000 ","createdAt":null})"),
              "user:8|Explorer|3|2147483647|1000|user:8");
    EXPECT_EQ(apply(R"({"username":"u","zuviBalance":"much"})"), "|u|1|0|0|");
    // A null profile changes nothing, so the values of the call before remain.
    EXPECT_EQ(apply("null"), "|u|1|0|0|");
}

TEST_F(SessionTest, TheBagOpensOnlyOverTheMap)
{
    std::vector<bool> toggles;
    Session().OnBagToggled.Subscribe(this, [&](bool open) { toggles.push_back(open); });
    // Away from the map both calls do nothing, not even raise the event: the list at the end holds
    // one opening and one closing, and the repeated OpenBag adds none.
    Session().OpenBag();
    Session().CloseBag();
    EXPECT_EQ(Session().CurrentState(), AppState::Login);
    EnterMap();
    Session().OpenBag();
    Session().OpenBag();
    EXPECT_EQ(Session().CurrentState(), AppState::BagModal);
    Session().CloseBag();
    EXPECT_THAT(toggles, ElementsAre(true, false));
}

TEST_F(SessionTest, AWalletLoginNeedsASessionAndNeverInheritsAnotherKey)
{
    Session().PerformKorvaneGuestLogin();
    // A session without a token and a blank address are both ignored, which leaves the guest from
    // the line above in place.
    Session().PerformKorvaneWalletLogin({}, Wallet, 0);
    Session().PerformKorvaneWalletLogin({.AccessToken = "t"}, " ", 0);
    EXPECT_TRUE(Session().IsGuest && !HasTokens());

    // With a token but no user the key is built from the wallet. The full sign-in that follows
    // must replace it with the user's key.
    Session().PerformKorvaneWalletLogin({.AccessToken = "t"}, Wallet, 0);
    EXPECT_EQ(Session().AccountKey, std::string("kvn:") + Wallet);
    SignInWithWallet();
    EXPECT_TRUE(Session().AccountKey.starts_with("user:"));
    EXPECT_EQ(Session().CharacterSaveKey(), Wallet);
}

TEST_F(SessionTest, AWalletSessionResumesOnlyForItsOwnWallet)
{
    SignInWithWallet();
    CreateCharacter("Red Fox");
    // The second pass makes one profile request fail with 500; resuming must still succeed from
    // what is stored.
    for (const int profileFailures : {0, 1})
    {
        Restart();
        Server().Fail("GET", "/me", 500, "BROKEN", profileFailures);
        Session().ResumeCachedWalletSession(Wallet, Record());
        RunFor(1);
        EXPECT_EQ(Outcome, true);
        EXPECT_EQ(Session().CurrentState(), AppState::MainMap);
    }

    Restart();
    Session().ResumeCachedWalletSession(" ", Record());
    // A blank address is refused at once, before any time runs, and leaves the tokens alone. A
    // different wallet, below, also costs the cached session.
    EXPECT_TRUE(Outcome == false && HasTokens());
    Session().ResumeCachedWalletSession("kv1someoneelse", Record());
    RunFor(1);
    EXPECT_TRUE(Outcome == false && !HasTokens());
    EXPECT_EQ(Session().CurrentState(), AppState::Login);
}

TEST_F(SessionTest, ACharacterFollowsItsAccountToAWalletButReplacesNone)
{
    SignInAsGuest();
    CreateCharacter("Red Fox");
    // No profile is given, so the character must come from the current guest, whose save is
    // carried over to the wallet.
    Session().ApplyBoundWalletProfile(std::nullopt, Wallet, 0);
    EXPECT_EQ(CharacterCreationData::LoadForWallet(Wallet)->Nickname, "Red Fox");

    CharacterCreationData{.Nickname = "Old Owl"}.SaveForWallet("kv1old");
    EXPECT_TRUE(Session().HasLegacyQuickWalletProgress(" KV1OLD "));
    // Refused because the wallet already holds Red Fox. Once that save is deleted the same call
    // succeeds and the player takes the migrated name.
    EXPECT_FALSE(Session().MigrateLegacyQuickWalletProgress("kv1old", Wallet));
    Prefs::DeleteKey(CharacterCreationData::GetWalletSaveKey(Wallet));
    EXPECT_TRUE(Session().MigrateLegacyQuickWalletProgress("kv1old", Wallet));
    EXPECT_EQ(Session().Player->Username, "Old Owl");
}

TEST_F(SessionTest, LogoutTellsTheServerWithTheTokenThatItDrops)
{
    const std::string id = SignInAsGuest().Id;
    Session().Logout();
    Step();
    // Status 204 means the server accepted the request, although the client has dropped its tokens
    // by now.
    EXPECT_EQ(Server().Requests("POST", "/auth/logout").at(0).Status, 204);
    EXPECT_EQ(Session().CurrentState(), AppState::Login);
    EXPECT_TRUE(Session().AccountKey.empty() && !HasTokens());
    // Logout keeps the guest pair, so the next guest sign-in returns to the same account.
    EXPECT_EQ(SignInAsGuest().Id, id);
}
} // namespace
} // namespace Testing
