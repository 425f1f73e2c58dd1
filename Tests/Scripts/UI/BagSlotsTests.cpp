/*
 * Checks the live inventory request and the two kinds of bag slot against the sandbox server. Each
 * test builds its slot from plain widgets on its own canvas, without opening the bag. The wardrobe
 * tests fetch real items first, bind one to a slot and then follow the equip request through the
 * button's label, its tappable state and the log. The guest id kept by SetUp ties these together,
 * since it is sent with both the fetch and the equip.
 */
#include "Engine/Ui/RawImage.h"
#include "Scripts/Network/LiveInventoryClient.h"
#include "Scripts/UI/Bag/InventorySlotUI.h"
#include "Scripts/UI/Bag/WardrobeSlotUI.h"
#include "Scripts/UI/Toolkit/Toolkit.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/SignIn.h"

namespace Testing
{
namespace
{
using Items = std::optional<std::vector<LiveInventoryItemDto>>;

// Launches the app and signs in as a guest, because the inventory and equip requests carry the
// player's id and a bearer token.
class BagSlots : public Journey
{
protected:
    void SetUp() override
    {
        Launch();
        UserId = SignInAsGuest().Id;
    }

    /// A slot as a list would make it from its template.
    WardrobeSlotUI& MakeWardrobeSlot(std::string name)
    {
        // The canvas takes the caller's name, so two slots can live in one test. Their inner nodes
        // share names such as "Thumb", which is why tests look them up through the slot's own
        // node.
        Node& row = Ui::Column(Ui::RootCanvas(name, 5), "Row", {.spacing = 12}, Ui::Centered({600, 600}));
        WardrobeSlotUI::Widgets widgets;
        widgets.TitleText = Ui::Label(row, "Title", {}, HeadingStyle(40), {.height = 60});
        widgets.StatusBadgeText = Ui::Label(row, "Badge", {}, HeadingStyle(36), {.height = 60});
        widgets.ThumbnailRawImage = Ui::Picture(row, "Thumb", nullptr, {.height = 200});
        Button& equip = PlushButton(row, "EquipBtn", "Equip", MintAccent);
        widgets.EquipButton = equip;
        widgets.EquipButtonText = LabelOf(equip);
        return row.Add<WardrobeSlotUI>(widgets);
    }

    Items Fetch(Component& owner)
    {
        // The result is shared with the callback because the request runs on the owner and may
        // finish after this function has given up waiting. A captured local would then be gone.
        const auto result = std::make_shared<std::optional<std::pair<bool, Items>>>();
        owner.Start(LiveInventoryClient::FetchInventory(
            UserId, [result](bool ok, Items items) { *result = {ok, std::move(items)}; }));
        EXPECT_TRUE(RunUntil([&] { return result->has_value(); }));
        // The success flag and the presence of a list must agree; an empty list still counts as
        // success.
        EXPECT_EQ((*result)->first, (*result)->second.has_value());
        return (*result)->second;
    }

    void EquipAnswer(Sandbox::Response answer) { Server().Answer("POST", "/user/equip", std::move(answer)); }

    std::string UserId;
};

TEST_F(BagSlots, TheLiveInventoryIsReadAsTheSignedInPlayer)
{
    // The slot has no widgets here and serves merely as a component on which the request can run.
    Component& owner = Ui::RootCanvas("Owner").Add<InventorySlotUI>();
    const Items items = Fetch(owner);
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 2);
    EXPECT_EQ(items->at(0).AssetId, "asset-jacket");
    EXPECT_THAT(items->at(0).ThumbnailUrl, testing::EndsWith("/avatars/thumbs/asset-jacket.png"));
    const auto request = Server().Requests("GET", "/user/inventory").back();
    EXPECT_EQ(request.Query("userId"), UserId);
    EXPECT_THAT(request.Header("Authorization"), testing::StartsWith("Bearer "));

    // Pairs each answer with the expected number of items, where nullopt means the fetch failed. A
    // success without "data" is an empty inventory, while "success": false fails even though it
    // carries an array.
    const std::pair<Sandbox::Response, std::optional<std::size_t>> answers[] = {
        {Json{{"success", true}, {"count", 0}}, 0},
        {Json{{"success", false}, {"data", Json::Array()}}, std::nullopt},
        {Sandbox::Response::Bytes("application/json", "null"), std::nullopt},
        {Sandbox::Response::Bytes("text/html", "<html>"), std::nullopt},
        {Sandbox::Problem(403, "FORBIDDEN"), std::nullopt}};
    for (const auto& [answer, count] : answers)
    {
        Server().Answer("GET", "/user/inventory", answer);
        const Items read = Fetch(owner);
        EXPECT_EQ(read ? std::optional(read->size()) : std::nullopt, count) << answer.Body;
    }
    // The HTML page is the one body that is not JSON, and the 403 is the one answer with an error
    // status.
    EXPECT_EQ(Logged.Count("[LiveInventoryClient] JSON Parse error"), 1);
    EXPECT_EQ(Logged.Count("[LiveInventoryClient] FetchInventory failed"), 1);
}

TEST_F(BagSlots, AWardrobeSlotWearsItsAssetOnceTheServerAgrees)
{
    WardrobeSlotUI& slot = MakeWardrobeSlot("Slot");
    const Items items = Fetch(slot);
    ASSERT_TRUE(items);
    slot.Bind(items->at(1), UserId);
    ExpectText("Custom Avatar");
    ExpectText("OWNED");

    // Status 200 is not enough: the body says the equip was refused, so the slot logs a failure
    // and gives its button back for another try.
    EquipAnswer({200, Json{{"success", false}}});
    Tap("Equip");
    RunFor(0.2);
    ExpectText("Equip");
    EXPECT_EQ(Logged.Count("[WardrobeSlotUI] Failed to equip avatar: OK"), 1);
    EXPECT_TRUE(CanTap("Equip"));

    // Holding the reply keeps the request in flight, which makes the state in between visible. The
    // button must not accept a second press until Release lets the answer through.
    Server().Hold("POST", "/user/equip");
    Tap("Equip");
    ExpectText("Equipping...");
    EXPECT_FALSE(CanTap("Equipping..."));
    Server().Release();
    ExpectText("EQUIPPED");
    ExpectText("In Use");
    EXPECT_FALSE(CanTap("In Use"));
    const auto request = Server().Requests("POST", "/user/equip").back();
    EXPECT_EQ(request.Body, (Json{{"userId", UserId}, {"assetId", "asset-upload"}}));
    EXPECT_THAT(request.Header("Authorization"), testing::StartsWith("Bearer "));
}

TEST_F(BagSlots, AnEquipAnsweredWithoutJsonCountsAsDoneAndThumbnailsLoadOnce)
{
    WardrobeSlotUI& first = MakeWardrobeSlot("First");
    const Items items = Fetch(first);
    ASSERT_TRUE(items);
    // Works on a copy because the fetched items are const, and marks it as worn so that Bind
    // alone, with no request, shows the equipped state.
    LiveInventoryItemDto worn = items->at(0);
    worn.IsEquipped = true;
    first.Bind(worn, UserId);
    ExpectText("EQUIPPED");
    EXPECT_FALSE(CanTap("In Use"));
    ASSERT_TRUE(RunUntil([&] { return first.GetNode().FindChild("Thumb")->Get<RawImage>()->Texture() != nullptr; }));

    WardrobeSlotUI& second = MakeWardrobeSlot("Second");
    second.Bind(items->at(0), UserId);
    // No frame runs between Bind and this check, so the texture can only be there if it was
    // already loaded for the first slot.
    EXPECT_NE(second.GetNode().FindChild("Thumb")->Get<RawImage>()->Texture(), nullptr) << "from the shared cache";
    EXPECT_EQ(Server().Requests("GET", "/avatars/thumbs/*").size(), 1);
    EXPECT_EQ(Server().Requests("GET", "/avatars/thumbs/*").back().Header("Authorization"), "")
        << "a picture address may lead anywhere, so it never carries the token";

    // A successful reply that is not JSON is accepted as done. The first slot already reads "In
    // Use", so the button named "Equip" belongs to the second, and the log line is what proves
    // that this press went through.
    EquipAnswer(Sandbox::Response::Bytes("text/plain", "done"));
    Tap("Equip");
    ExpectText("In Use");
    EXPECT_EQ(Logged.Count("[WardrobeSlotUI] Successfully equipped: Neon Scout Jacket"), 1);
}

TEST_F(BagSlots, AnInventorySlotShowsItsRowAndTellsWhatWasChosen)
{
    Node& row = Ui::Row(Ui::RootCanvas("Slot", 5), "Row", {.spacing = 12}, Ui::Centered({900, 160}));
    InventorySlotUI::Widgets widgets;
    widgets.IconText = Ui::Label(row, "Icon", {}, HeadingStyle(40), {.width = 120});
    widgets.NameText = Ui::Label(row, "Name", {}, HeadingStyle(40), {.width = 360});
    widgets.QuantityText = Ui::Label(row, "Quantity", {}, HeadingStyle(40), {.width = 120});
    widgets.ValueTagText = Ui::Label(row, "Value", {}, HeadingStyle(40), {.width = 160});
    widgets.SlotButton = PlushButton(row, "Pick", "Pick", SkyPrimary).button;
    auto& slot = row.Add<InventorySlotUI>(widgets);
    slot.Bind({.Id = "PET_KIBBLE_BASIC",
               .Name = "Basic Kibble",
               .Description = "Crunchy",
               .Quantity = 5,
               .IconCode = "PET",
               .ValueLabel = "Food"});
    for (const char* text : {"PET", "Basic Kibble", "x5", "Food"})
        ExpectText(text);
    // Hands the slot its own current item again. Binding must replace the click listener instead
    // of adding another, or one tap would log the choice twice.
    slot.Bind(*slot.CurrentItem());
    Tap("Pick");
    EXPECT_EQ(Logged.Count("[InventorySlotUI] Item dipilih: Basic Kibble - Crunchy"), 1)
        << "one listener after rebinding";
}
} // namespace
} // namespace Testing
