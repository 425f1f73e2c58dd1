/*
 * Checks the bag and the pet collection against the sandbox server, above all when answers are
 * late, lost, malformed or doubtful. Each test starts signed in as a guest with an empty request
 * log. Await starts a routine on PetManager and runs the app until it delivers a value. Feeding
 * ties both managers together: it needs a refreshed pet and bag, uses up one kibble, and remembers
 * its idempotency key until the server gives a definite answer.
 */
#include "Engine/Storage/Preferences.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Core/InventoryManager.h"
#include "Scripts/Core/PetManager.h"
#include "Scripts/Network/ApiClient.h"
#include "Tests/Support/App/Journey.h"

namespace Testing
{
namespace
{
constexpr auto Cat = "pet-cat";
constexpr auto FeedPath = "/me/pets/{id}/feed";
// Serves as the expected text and, in the table of replies, as the mark of those that must leave
// the feeding pending.
constexpr auto Unconfirmed = "Result not confirmed. Retry to check the same feeding";
constexpr auto Refused = "Refresh your pet and bag before feeding";

class BagAndPets : public Journey
{
protected:
    void SetUp() override
    {
        Launch();
        AppManager::Instance()->PerformGuestLogin();
        RunFor(1);
        // Drops the requests of the sign-in, so the tests count just their own.
        Server().ForgetRequests();
    }

    static InventoryManager& Bag() { return *InventoryManager::Instance(); }
    static PetManager& Pets() { return *PetManager::Instance(); }
    static int Kibble() { return Bag().Quantity(InventoryManager::PetKibbleCode); }

    template <class T>
    T Await(Routine<T> routine)
    {
        // Shared with the callback, which may still fire after a wait that ran out. In that case
        // value() below throws, as nothing has arrived.
        const auto result = std::make_shared<std::optional<T>>();
        Pets().Start(std::move(routine), [result](T value) { *result = std::move(value); });
        EXPECT_TRUE(RunUntil([&] { return result->has_value(); }));
        return result->value();
    }

    std::string Feed() { return Await(Pets().FeedPet(Cat)).Message; }
    // Needs at least one recorded feeding, since back() on an empty list is undefined.
    std::string LastFeedKey() { return Server().Requests("POST", FeedPath).back().Header("Idempotency-Key"); }

    // Text that cannot be parsed is served as null. The three steps give the refresh time to send,
    // receive and apply the reply.
    void ReadBagAs(const std::string& reply)
    {
        Server().Answer("GET", "/items", Json::ParseOrNull(reply));
        Bag().Start(Bag().Refresh());
        Step(3);
    }
};
} // namespace

TEST_F(BagAndPets, RefreshesOfTheBagShareOneRequest)
{
    EXPECT_EQ(Kibble(), 5);
    int finished = 0;
    Bag().Start(Bag().Refresh(), [&] { ++finished; });
    Bag().Start(Bag().Refresh(), [&] { ++finished; });
    // While a refresh is under way the quantity reads 0, though the rows are still listed. Nothing
    // can be spent on an unconfirmed count.
    EXPECT_EQ(Kibble(), 0);
    EXPECT_EQ(Bag().Items().at(0).IconCode, "PET");
    Step(3);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(Kibble(), 5);

    EXPECT_TRUE(Await(ApiClient::Instance()->EnsureFreshAccessTokenAsync()));
    Step(3);
    // Two refreshes and the token check together cause one read of the bag.
    EXPECT_EQ(Server().Requests("GET", "/items").size(), 1);
}

TEST_F(BagAndPets, OneDoubtfulRowRejectsTheWholeBag)
{
    // A valid first row left open, so each case can append one bad row: null, a repeated code, or
    // a missing quantity, name or code. Even the valid row must then disappear.
    const std::string start =
        R"({"success":true,"items":[{"code":"A","name":"a","category":"Consumable","quantity":2})";
    for (const char* row : {"null", R"({"code":"A","name":"b","quantity":1})", R"({"code":"B","name":"b"})",
                            R"({"code":"B","quantity":1})", R"({"name":"b","quantity":1})"})
    {
        ReadBagAs(start + "," + row + "]}");
        EXPECT_TRUE(!Bag().IsVerified() && Bag().Items().empty()) << row;
    }
    // Success without a list of items is not taken for an empty bag.
    ReadBagAs(R"({"success":true})");
    EXPECT_EQ(Bag().LastError(), "Bag unavailable. Refresh to verify your items");
    ReadBagAs(start + "]}");
    // The category "Consumable" from the reply ends up as Collectible.
    EXPECT_EQ(Bag().Items().at(0).Type, ItemType::Collectible);
    EXPECT_EQ(Bag().LastError(), "");
}

TEST_F(BagAndPets, SigningOutDropsLateAnswersAndLeavesThePreviewPet)
{
    // Holds the bag's answer until the session is gone, so that it arrives for an account that is
    // no longer signed in.
    Server().Hold("GET", "/items");
    Bag().Start(Bag().Refresh());
    std::string equip;
    Pets().Start(Pets().EquipPet(Cat), [&](const PetResult& result) { equip = result.Message; });
    ApiClient::Instance()->ClearSession();
    Step(2);
    Server().Release();
    Step(3);
    // The equip routine notices the change and reports it; the bag drops its late answer without
    // an error.
    EXPECT_EQ(equip, "Session changed. Refresh your collection");
    EXPECT_TRUE(Bag().Items().empty() && Bag().LastError().empty() && Pets().Pets().empty());

    // Signed out, a refresh succeeds with a preview pet that can be looked at but not equipped.
    EXPECT_TRUE(Await(Pets().Refresh()));
    EXPECT_EQ(Pets().Pets().at(0).Name, "Miko, City Cat");
    EXPECT_EQ(Await(Pets().EquipPet("preview-city-cat")).Message, "Companion is unavailable");
}

TEST_F(BagAndPets, ACollectionIsTakenWholeOrNotAtAll)
{
    // Also checks on each call that Refresh returns true exactly when pets are listed.
    const auto read = [&](Sandbox::Response reply) {
        Server().Answer("GET", "/me/pets", std::move(reply));
        EXPECT_EQ(Await(Pets().Refresh()), !Pets().Pets().empty());
        return Pets().LastError();
    };
    // The null row and the row without an id are skipped, which leaves one pet. Its rarity is read
    // regardless of capitals.
    Server().Answer("GET", "/me/pets", Json::ParseOrNull(R"({"data":[null,{"name":"x"},
        {"id":"a","rarity":"EPIC","hungerPercent":150,"isEquipped":true,"isBound":true}]})"));
    ASSERT_TRUE(Await(Pets().Refresh()));
    ASSERT_EQ(Pets().Pets().size(), 1);
    EXPECT_EQ(Pets().ActivePet()->Rarity, PetRarity::Epic);
    EXPECT_EQ(Pets().ActivePet()->StatusLabel(), "ACTIVE / BOUND IN GAME");
    // The pet is listed and active, yet feeding it is refused.
    EXPECT_EQ(Await(Pets().FeedPet("a")).Message, Refused);

    // Two equipped pets contradict each other, so the whole list is rejected instead of one being
    // picked.
    EXPECT_EQ(read(Json::ParseOrNull(R"({"data":[{"id":"a","isEquipped":true},{"id":"b","isEquipped":true}]})")),
              "Companion data needs repair");
    EXPECT_EQ(read(Sandbox::Problem(404, "NOT_FOUND")), "Pet service is not available yet");
    EXPECT_EQ(read(Json::Object()), "Could not load companions");
}

TEST_F(BagAndPets, ALostFeedingIsRepeatedAfterARestartAndUsesOneKibble)
{
    // Refused at first, since the collection has not been loaded and no pet is equipped yet.
    EXPECT_EQ(Feed(), Refused);
    EXPECT_EQ(Await(Pets().EquipPet(Cat)).Message, "Companion equipped");
    // The server carries out the feeding but its reply is lost, so the client cannot know the
    // result.
    Server().Inject("POST", FeedPath, {.LoseAnswer = true});
    EXPECT_EQ(Feed(), Unconfirmed);
    const std::string key = LastFeedKey();
    const std::string account = AppManager::Instance()->AccountKey;

    // Throws away preferences that were not saved explicitly. The pending feeding has to be on
    // disk by now to survive.
    Prefs::Current().DiscardUnsaved();
    Restart();
    RunFor(1);
    // Without an account key the pending feeding is not found, because it belongs to the account.
    EXPECT_EQ(Feed(), Refused);
    AppManager::Instance()->AccountKey = account; // As a resumed sign-in does, storing no session.
    EXPECT_TRUE(Pets().HasPendingFeed(Cat));
    EXPECT_EQ(Feed(), "Companion fed");
    // The same key lets the server recognise the repeat. Two requests went out, but the kibble
    // falls from 5 to 4 just once.
    EXPECT_EQ(LastFeedKey(), key);
    EXPECT_EQ(Kibble(), 4);
    EXPECT_FALSE(Pets().HasPendingFeed(Cat));
}

TEST_F(BagAndPets, OnlyADefiniteAnswerEndsAFeeding)
{
    Await(Pets().EquipPet(Cat));
    // A timeout, a rate limit, a server error and an empty success leave the result open. The 500
    // carries the code PET_ALREADY_FULL, yet stays open: the status decides before the code. The
    // 409 and 403 replies are final.
    const std::pair<Sandbox::Response, const char*> cases[] = {
        {Sandbox::Problem(408, "SLOW"), Unconfirmed},
        {Sandbox::Problem(429, "BUSY"), Unconfirmed},
        {Sandbox::Problem(500, "PET_ALREADY_FULL"), Unconfirmed},
        {Json::Object(), Unconfirmed},
        {Sandbox::Problem(409, "PET_ALREADY_FULL"), "Companion is already full"},
        {Sandbox::Problem(409, "INSUFFICIENT_ITEM"), "Not enough pet food"},
        {Sandbox::Problem(403, "NO"), "Feeding rejected. Refresh your collection"}};
    for (const auto& [reply, message] : cases)
    {
        Server().Answer("POST", FeedPath, reply);
        EXPECT_EQ(Feed(), message);
        // The string_view makes this compare the characters, not the pointers.
        EXPECT_EQ(Pets().HasPendingFeed(Cat), std::string_view(message) == Unconfirmed) << message;
    }
    // The feeding itself succeeds here. As the bag cannot be read afterwards, the message asks for
    // a refresh rather than showing old numbers.
    Server().Fail("GET", "/items", 500, "DOWN");
    EXPECT_EQ(Feed(), "Feeding confirmed. Refresh pet and bag to verify their current state");
}
} // namespace Testing
