/*
 * Checks when a profile fetched from the server may overwrite the local player. Refresh captures
 * the current account key and player and records whether the profile was applied. Tests hold back
 * or replace the answer to GET /me, so that they can overlap refreshes, spoil the profile or
 * change the session in mid-request.
 */
#include "Scripts/Network/ServerProfileSync.h"

#include "Scripts/Core/AppManager.h"
#include "Scripts/Network/ApiClient.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/SignIn.h"

namespace Testing
{
namespace
{
using testing::ElementsAre;

class ProfileSyncTest : public Journey
{
protected:
    static AppManager& Session() { return *AppManager::Instance(); }

    void Refresh()
    {
        Session().Start(ServerProfileSync::Refresh(Session().AccountKey, Session().Player),
                        [this](bool applied) { Outcomes.push_back(applied); });
    }

    std::vector<bool> Outcomes;
};

TEST_F(ProfileSyncTest, AppliesTheServersProgressOneRequestAtATime)
{
    Sandbox::User& user = SignInAsGuest();
    Server().ForgetRequests();
    // Holding the answer keeps the first refresh in flight while the second starts. The second
    // must wait its turn, so one request is seen.
    Server().Hold("GET", "/me");
    Refresh();
    Refresh();
    Step(3);
    EXPECT_EQ(Server().Requests("GET", "/me").size(), 1u);

    user.Level = 4;
    // Five billion does not fit the local 32-bit counter, so it is clamped to 2,147,483,647 and
    // does not wrap.
    user.Xp = 5'000'000'000;
    user.Balance = Decimal::FromUnits(1250, 2);
    Server().Release();
    Step(4);
    EXPECT_THAT(Outcomes, ElementsAre(true, true));
    EXPECT_EQ(Session().Player->Level, 4);
    EXPECT_EQ(Session().Player->CurrentXP, 2'147'483'647);
    EXPECT_EQ(Session().Player->ZuviTokenBalance.ToString(), "12.50");
}

TEST_F(ProfileSyncTest, RefusesProfilesThatItCannotTrust)
{
    Sandbox::User& user = SignInAsGuest();
    user.Balance = 9;
    // Each entry spoils one member of a valid profile. The balance has to be a plain decimal text:
    // grouping, a sign, a blank, an exponent and null are all refused.
    const std::vector<JsonMember> flaws = {
        {"id", "someone-else"}, {"level", 0},          {"exp_points", -1},     {"zuviBalance", "1,000"},
        {"zuviBalance", "-5"},  {"zuviBalance", " 5"}, {"zuviBalance", "1e3"}, {"zuviBalance", nullptr}};
    for (const auto& [name, value] : flaws)
    {
        Server().Answer("GET", "/me", Json{{"success", true}, {"user", user.Profile().Set(name, value)}});
        Refresh();
        Step(3);
    }
    EXPECT_EQ(Outcomes, std::vector(flaws.size(), false));
    // The refused profiles offered a balance of 9 wherever that was not the spoiled member.
    EXPECT_EQ(Session().Player->ZuviTokenBalance, 0);
}

TEST_F(ProfileSyncTest, GivesUpAtOnceWhenItsPlayerOrSessionOrQueueIsGone)
{
    for (const auto& interrupt : std::vector<std::function<void()>>{
             [] { Session().Player = std::make_shared<PlayerData>(); },
             [] { ApiClient::Instance()->ClearSession(); },
             [] { ServerProfileSync::Instance()->GetNode().Destroy(); },
         })
    {
        SignInAsGuest().Balance += 9;
        // Keeps the player the refreshes began with, since the first interruption puts another in
        // the session.
        const auto player = Session().Player;
        const Decimal before = player->ZuviTokenBalance;
        Outcomes.clear();
        Server().Hold("GET", "/me");
        Refresh();
        Refresh();
        Step();
        interrupt();
        Step(2);
        // Both refreshes, the running and the waiting one, end while the answer is still held.
        EXPECT_THAT(Outcomes, ElementsAre(false, false));
        Server().Release();
        Step(2);
        // The answer released late must not reach the old player either.
        EXPECT_EQ(player->ZuviTokenBalance, before);
    }
}
} // namespace
} // namespace Testing
