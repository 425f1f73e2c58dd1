/*
 * Checks how PibboCommerceEngine keeps, announces and restores its active order, and how driver
 * offers, sign-in and ride presets affect it. PlaceParcel prices a job and locks it as the active
 * order, the starting point of many tests. Persistence is checked by reading the raw preference
 * through Stored and by restarting the app, which makes the engine load that text again. Count
 * turns an event into a running number, so tests can tell a silent change from an announced one.
 */
#include "Engine/Storage/Preferences.h"
#include "Platform/KeyStore.h"
#include "Scripts/Core/Commerce/PibboCommerceEngine.h"
#include "Scripts/Network/ApiClient.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/SignIn.h"

namespace Testing
{
namespace
{
using namespace ZuviQuest::Core;
using testing::ElementsAre;

class CommerceEngine : public Journey
{
protected:
    static PibboCommerceEngine& Engine() { return *PibboCommerceEngine::Instance(); }
    static std::string Stored() { return Prefs::GetString(PibboCommerceEngine::PrefActiveOrderKey); }

    // The quote comes first because LockEscrowOrder takes its amounts from it. The returned
    // pointer is the engine's own active order, so changes made through it reach the engine
    // directly.
    static PibboCommerceEngine::OrderPtr PlaceParcel()
    {
        const auto quote = PibboCommerceEngine::CalculateJastipQuote(
            nullptr, JastipStoreMode::PartnerPibboShop, 6'000'000, 10, JastipDimensionClass::Small_S,
            PibboVehicleType::Motor, JastipDeliveryWindow::ExpressNow, KorvaneSettlementToken::KUSD);
        return Engine().LockEscrowOrder(quote, "Harbour Bay", "Mega Mall", "Cake box", "", "", "Ring twice",
                                        JastipServiceKind::SendPackage, "Cake box", false);
    }

    /// Counts the raises of an event while the test runs.
    template <class... Args>
    int& Count(Event<Args...>& event)
    {
        // The callback and the fixture share the counter. The returned reference therefore stays
        // valid when the engine is destroyed by a restart, and when the vector grows, since the
        // numbers themselves do not move.
        auto counter = std::make_shared<int>(0);
        _counters.push_back(counter);
        event.Subscribe(this, [counter](const Args&...) { ++*counter; });
        return *counter;
    }

private:
    std::vector<std::shared_ptr<int>> _counters;
};
} // namespace

TEST_F(CommerceEngine, TheOrderComesBackWholeAfterARestartWithItsSecretsNeverStoredPlain)
{
    auto order = PlaceParcel();
    // These assignments bypass the engine and store nothing by themselves; SetRideGeometry below
    // writes the whole order.
    order->ReleaseSecret = "s3cret-release";
    order->Items = {{.ItemId = "i1", .Name = "Matcha", .Qty = 2, .PriceKusdUnits = 3'500'000, .Note = "green"}};
    order->CachedMessages = {{.Id = "m1", .Body = "hello"}};
    order->CachedReceiptBytes = "\xff\xd8jpeg";
    order->CachedReceiptEvidenceId = "ev1";
    order->ServerStatus = "paused_by_ops";
    order->LiveRole = "helper";
    // With no route given, the path becomes the two end points, as latitude and longitude in turn:
    // 1.1, 104.0, 1.2, 104.1.
    Engine().SetRideGeometry(PibboRidePoint(1.1, 104.0, "A", PibboRidePointSource::Map),
                             PibboRidePoint(1.2, 104.1, "B", PibboRidePointSource::Preset), nullptr);
    // A copy, because the order is shared with the engine and would change along with it.
    const PibboActiveOrder before = *order;

    const std::string stored = Stored();
    // The search includes the quotes, so a PIN that happens to be part of a longer number does not
    // count as a hit.
    for (const std::string& secret : {before.PickupOrHandoverPin, before.DropoffPin, before.ReleaseSecret})
        EXPECT_EQ(stored.find("\"" + secret + "\""), std::string::npos) << secret;
    EXPECT_NE(stored.find(R"("Items":[{"ItemId":"i1","Name":"Matcha","Qty":2)"), std::string::npos);
    // Messages and receipt data are held in memory and must not reach the record, so they are
    // empty after the restart.
    EXPECT_EQ(stored.find("Cached"), std::string::npos);

    // Leaves just what was explicitly saved, so the order must have been written by the engine
    // itself.
    Prefs::Current().DiscardUnsaved();
    Restart();
    const auto& loaded = Engine().ActiveOrder();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->OrderId, before.OrderId);
    EXPECT_EQ(loaded->PickupOrHandoverPin, before.PickupOrHandoverPin);
    EXPECT_EQ(loaded->DropoffPin, before.DropoffPin);
    EXPECT_EQ(loaded->ReleaseSecret, "s3cret-release");
    EXPECT_EQ(loaded->AuditTrail, before.AuditTrail);
    EXPECT_EQ(loaded->ServerStatus.Word, "paused_by_ops") << "a status word the app does not know stays as it came";
    // The role was set as the text "helper" and comes back as the matching enum value.
    EXPECT_EQ(loaded->LiveRole, ZuviQuest::Network::OrderRole::Helper);
    EXPECT_EQ(loaded->TotalLockedKusdUnits, before.TotalLockedKusdUnits);
    ASSERT_EQ(loaded->Items.size(), 1u);
    EXPECT_EQ(loaded->Items[0].PriceKusdUnits, 3'500'000);
    ASSERT_TRUE(loaded->RoutePathLatLon);
    EXPECT_THAT(*loaded->RoutePathLatLon, ElementsAre(1.1, 104.0, 1.2, 104.1));
    EXPECT_TRUE(loaded->CachedMessages.empty());
    EXPECT_TRUE(loaded->CachedReceiptBytes.empty());
    EXPECT_TRUE(loaded->CachedReceiptEvidenceId.empty());
}

TEST_F(CommerceEngine, AnUnreadableSavedOrderIsIgnoredAndLeftInPlace)
{
    const std::string plainSecret = R"({"OrderId":"PR-12345","Stage":3,"PickupOrHandoverPin":"4321"})";
    std::string tampered = Service<Platform::KeyStore>().Protect("1234");
    // Flips one bit in the middle of the protected text, so that it can no longer be opened.
    tampered[tampered.size() / 2] ^= 1;
    // Text that is not JSON, a wrong top-level type, an empty or absent order id, a stage of the
    // wrong type and a damaged secret. One bad field is enough to reject the whole order.
    const std::vector<std::string> unreadable = {"not json",
                                                 "[]",
                                                 R"({"OrderId":""})",
                                                 R"({"Stage":3})",
                                                 R"({"OrderId":"PR-1","Stage":"three"})",
                                                 R"({"OrderId":"PR-1","DropoffPin":")" + tampered + "\"}"};
    for (const std::string& text : unreadable)
    {
        Prefs::SetString(PibboCommerceEngine::PrefActiveOrderKey, text);
        // Saved explicitly so that the text is there for the engine when it starts again.
        Prefs::Save();
        Restart();
        EXPECT_FALSE(Engine().ActiveOrder()) << text;
        // Ignoring the order must not erase it; the text is still the same to the letter.
        EXPECT_EQ(Stored(), text);
    }

    // Nulls leave the defaults.
    Prefs::SetString(PibboCommerceEngine::PrefActiveOrderKey,
                     R"({"OrderId":"PR-7","OriginName":null,"RoutePathLatLon":null,"Items":null,"AuditTrail":null,)"
                     R"("DropoffPin":null,"PaymentAsset":null})");
    Prefs::Save();
    Restart();
    ASSERT_TRUE(Engine().ActiveOrder());
    // The default survives the null, while the optional route stays unset rather than becoming an
    // empty list.
    EXPECT_EQ(Engine().ActiveOrder()->PaymentAsset, "KVN");
    EXPECT_FALSE(Engine().ActiveOrder()->RoutePathLatLon);
    EXPECT_TRUE(Engine().ActiveOrder()->AuditTrail.empty());

    // An older version stored the PIN plain; it still reads.
    Prefs::SetString(PibboCommerceEngine::PrefActiveOrderKey, plainSecret);
    Prefs::Save();
    Restart();
    ASSERT_TRUE(Engine().ActiveOrder());
    EXPECT_EQ(Engine().ActiveOrder()->PickupOrHandoverPin, "4321");
    // The stage is stored as a number; 3 stands for this value.
    EXPECT_EQ(Engine().ActiveOrder()->Stage, PibboEscrowStage::DriverBondedAccepted);
}

TEST_F(CommerceEngine, TheAuditTrailKeepsTheLatestSixteenLines)
{
    // Must neither fail nor leave a line behind for the order placed next.
    Engine().AppendAudit("[NOBODY] Without an order nothing is written.");
    PlaceParcel();
    for (int i = 1; i <= 17; ++i)
        Engine().AppendAudit("[TEST] line " + std::to_string(i));
    const auto& trail = Engine().ActiveOrder()->AuditTrail;
    ASSERT_EQ(trail.size(), 16u);
    EXPECT_THAT(trail.front(), testing::MatchesRegex("[0-2][0-9]:[0-5][0-9]:[0-5][0-9] \\[TEST\\] line 2"));
    EXPECT_THAT(trail.back(), testing::EndsWith(" [TEST] line 17"));
}

TEST_F(CommerceEngine, ClearingAlwaysAnnouncesAndForgetsTheStoredOrder)
{
    int& changes = Count(Engine().OnOrderStateChanged);
    PlaceParcel();
    EXPECT_EQ(changes, 1);
    Engine().ClearActiveOrder();
    // Nothing is left to clear, yet the event is raised again: one for placing and two for
    // clearing make 3.
    Engine().ClearActiveOrder();
    EXPECT_EQ(changes, 3);
    EXPECT_FALSE(Prefs::HasKey(PibboCommerceEngine::PrefActiveOrderKey));

    // A payment mode alone does not make an order live; it needs the id given by the server.
    PibboActiveOrder order;
    order.PaymentMode = "escrow";
    EXPECT_FALSE(PibboCommerceEngine::IsLive(&order));
    order.ServerOrderId = "r-1";
    EXPECT_TRUE(PibboCommerceEngine::IsLive(&order));
    EXPECT_TRUE(PibboCommerceEngine::IsTerminalStatus("cancelled_no_driver"));
    // The comparison is exact, so a capital letter makes the word unknown. "released" does not end
    // an order either.
    EXPECT_FALSE(PibboCommerceEngine::IsTerminalStatus("Completed"));
    EXPECT_FALSE(PibboCommerceEngine::IsTerminalStatus("released"));
}

TEST_F(CommerceEngine, ModeSwitchesAnnounceChangesAndDropOnlyTheirOwnOffers)
{
    int& modeChanges = Count(Engine().OnDriverModeChanged);
    int& offerChanges = Count(Engine().OnIncomingOfferChanged);
    // No offer is made while driver mode is off.
    EXPECT_FALSE(Engine().TriggerDemoIncomingOffer(false));
    Engine().SetDriverModeOn(true);
    Engine().SetDriverModeOn(true);
    // Repeating the same mode is silent. The vehicle filter differs: it announces each call, even
    // with an unchanged value, which brings the count to 3.
    EXPECT_EQ(modeChanges, 1);
    Engine().SetDriverVehicleFilter(PibboVehicleType::Mobil);
    Engine().SetDriverVehicleFilter(PibboVehicleType::Mobil);
    EXPECT_EQ(modeChanges, 3);
    EXPECT_EQ(Engine().DriverVehicleFilter(), PibboVehicleType::Mobil);

    const auto offer = Engine().TriggerDemoIncomingOffer(false);
    ASSERT_TRUE(offer);
    EXPECT_EQ(offerChanges, 1);
    EXPECT_GE(offer->EtaMinutes, 9);
    // The size follows from the filter: a Mobil offer is Large_L.
    EXPECT_EQ(offer->Dimension, JastipDimensionClass::Large_L);
    EXPECT_TRUE(offer->ItemSummary.starts_with("Mobil Ride to "));
    Engine().SetHelperModeOn(false);
    // The offer came from driver mode, so switching off helper mode leaves it alone.
    EXPECT_EQ(Engine().PendingIncomingOffer(), offer);
    Engine().SetDriverModeOn(false);
    EXPECT_FALSE(Engine().PendingIncomingOffer());
    // Switching off driver mode drops the offer without raising the offer event. Listeners learn
    // of it from the mode change, the fourth.
    EXPECT_EQ(offerChanges, 1);
    EXPECT_EQ(modeChanges, 4);

    Restart();
    EXPECT_FALSE(Engine().IsDriverModeOn());
    // The filter is stored and outlives the restart.
    EXPECT_EQ(Engine().DriverVehicleFilter(), PibboVehicleType::Mobil);
}

TEST_F(CommerceEngine, ASecondEngineGivesWayToTheFirst)
{
    const auto order = PlaceParcel();
    // The added engine must remove itself within one step, without taking over Instance or
    // touching the order.
    Node::Create("Another").Add<PibboCommerceEngine>();
    Step();
    EXPECT_EQ(Engine().ActiveOrder(), order);
    EXPECT_EQ(FindAll<PibboCommerceEngine>().size(), 1u);
}

TEST_F(CommerceEngine, PresetsAreFoundByDistance)
{
    const auto& megamall = PibboCommerceEngine::BatamDestinations()[0];
    // A radius of 0 still accepts a point exactly on the preset. A shift of 0.0001 degrees, about
    // 11 m, is already outside.
    EXPECT_EQ(PibboCommerceEngine::NearestPreset(megamall.Lat, megamall.Lon, 0)->Id, "megamall");
    EXPECT_FALSE(PibboCommerceEngine::NearestPreset(megamall.Lat + 0.0001, megamall.Lon, 0));
    EXPECT_EQ(PibboCommerceEngine::NearestPreset(1.13, 104.0, 10'000)->Id, "grandbatam");

    std::vector<std::string> near;
    for (const auto& preset : PibboCommerceEngine::RideDestinationsNear(1.126184, 104.046382))
        near.push_back(preset.Id);
    // Compares the order as well as the members of the list.
    EXPECT_THAT(near, ElementsAre("megamall", "harbourbay", "grandbatam", "hangnadim", "orchard"));
}

TEST_F(CommerceEngine, SigningOutEmptiesTheOpenJobsButKeepsTheOrder)
{
    EXPECT_FALSE(Engine().JastipBackendLive());
    SignInAsGuest();
    // The engine takes up the new session on the next step, not within the sign-in call.
    Step();
    EXPECT_TRUE(Engine().JastipBackendLive());

    const auto order = PlaceParcel();
    Engine().ApplyJastipOpenOffers({{.Id = "j-1"}});
    // Subscribed after the offers were applied, so the one counted change is the emptying at
    // sign-out.
    int& offersChanged = Count(Engine().OnJastipOpenOffersChanged);
    ApiClient::Instance()->ClearSession();
    Step();
    EXPECT_FALSE(Engine().JastipBackendLive());
    EXPECT_TRUE(Engine().LiveJastipOpenOffers().empty());
    EXPECT_EQ(offersChanged, 1);
    // The very same order object is still active, as signing out concerns the offers and not a job
    // already agreed.
    EXPECT_EQ(Engine().ActiveOrder(), order);
}

TEST_F(CommerceEngine, EachServiceRunsAgainstTheServerByItsOwnSwitch)
{
    // Rides count as live before anyone signs in, whereas Jastip needs a session. Switching rides
    // off leaves Jastip as it is.
    EXPECT_TRUE(PibboCommerceEngine::IsServiceLive(PibboServiceType::Ride));
    EXPECT_FALSE(PibboCommerceEngine::IsServiceLive(PibboServiceType::Jastip)) << "not signed in";
    SignInAsGuest();
    Step();
    PibboCommerceEngine::SetRideBackendLive(false);
    EXPECT_FALSE(PibboCommerceEngine::IsServiceLive(PibboServiceType::Ride));
    EXPECT_TRUE(PibboCommerceEngine::IsServiceLive(PibboServiceType::Jastip));
    // Put back because the switch is static and could otherwise carry over into other tests.
    PibboCommerceEngine::SetRideBackendLive(true);
}

TEST_F(CommerceEngine, TextHelpersOfTheLiveSyncs)
{
    // Entries made of blanks are passed over, and the one chosen is trimmed.
    EXPECT_EQ(PibboCommerceEngine::FirstNonEmpty({"", "  ", " x ", "y"}), "x");
    EXPECT_EQ(PibboCommerceEngine::AssetSymbolFromAssetId("native:KVN"), "KVN");
    // The prefix is matched regardless of capitals. A token that is not KUSD yields PIBBO here,
    // and an id without a known prefix yields an empty symbol.
    EXPECT_EQ(PibboCommerceEngine::AssetSymbolFromAssetId("KVN20:abc"), "PIBBO");
    EXPECT_EQ(PibboCommerceEngine::AssetSymbolFromAssetId("kvn20:kusd"), "KUSD");
    EXPECT_EQ(PibboCommerceEngine::AssetSymbolFromAssetId("gold"), "");
    // Takes the first six characters in capitals.
    EXPECT_EQ(PibboCommerceEngine::ShortOrderId("9f3a77bc"), "PR-9F3A77");
    EXPECT_EQ(PibboCommerceEngine::ShortOrderId(""), "PR-?");
    EXPECT_EQ(PibboCommerceEngine::ParseDimension("xl"), JastipDimensionClass::Jumbo_XL);
    // An unknown size falls back to the smallest class.
    EXPECT_EQ(PibboCommerceEngine::ParseDimension("huge"), JastipDimensionClass::Small_S);
    // Codes are compared exactly, so "Car" is unknown and falls back to Motor.
    EXPECT_EQ(PibboCommerceEngine::VehicleFromCode("Car"), PibboVehicleType::Motor);
    EXPECT_EQ(PibboCommerceEngine::VehicleFromCode("car"), PibboVehicleType::Mobil);
    // Keeps the first eight and last four characters. The eight-character address below would gain
    // nothing and stays whole.
    EXPECT_EQ(PibboCommerceEngine::ShortAddr("kv1abcdefghijklmnopqrstuvwxyz"), "kv1abcde...wxyz");
    EXPECT_EQ(PibboCommerceEngine::ShortAddr("kv1short"), "kv1short");
}
} // namespace Testing
