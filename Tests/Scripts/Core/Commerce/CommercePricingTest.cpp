/*
 * Checks the pricing side of the commerce engine: ride and purchase quotes, cent rounding, bond
 * tiers, conversion to KVN and PIBBO, and the text shown for amounts. The quote tests pass either
 * no route or a fixed one, reduce the result to its time and three amounts, and compare those with
 * exact integers. Amounts are whole base units: 1'000'000 make 1 KUSD, and 100'000'000 Velts make
 * 1 KVN. The engine functions are called statically, so the inputs of a case stand beside its
 * expected values.
 */
#include "Scripts/Core/Commerce/PibboCommerceEngine.h"
#include "Tests/Support/WorldTest.h"

#include <limits>

namespace Testing
{
namespace
{
using ZuviQuest::Core::PibboCommerceEngine;
using namespace ZuviQuest::Core;

/// Without a wallet client: 0.00057 KUSD per KVN, 0.01 KVN per PIBBO and a fee of 1,000 Velts.
class CommercePricing : public WorldTest
{
protected:
    // Marks the route as a real one, which the quote passes on as IsRealRoadRoute; a null route
    // gives false there.
    static RoadRouteEstimate Route(float km, int minutes)
    {
        return {.RoadDistanceKm = km, .EtaMinutes = minutes, .IsRealOsrmRoute = true};
    }
};

// The part of a quote that most fare checks compare in one go. The defaulted comparison covers
// each field, so a new field takes part without further code.
struct Totals
{
    int Minutes;
    std::int64_t Fee;
    std::int64_t Insurance;
    std::int64_t Total;
    bool operator==(const Totals&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Totals. Without it a failed comparison would print raw bytes.
void PrintTo(const Totals& totals, std::ostream* out)
{
    *out << totals.Minutes << " min, fee " << totals.Fee << ", insurance " << totals.Insurance << ", total "
         << totals.Total;
}

Totals Of(const CommerceFareQuote& quote)
{
    return {quote.EtaMinutes, quote.DeliveryFeeKusdUnits, quote.InsurancePoolKusdUnits, quote.TotalLockedKusdUnits};
}
} // namespace

TEST_F(CommercePricing, RideFaresFollowTheTariffInWholeCents)
{
    // Insurance is 0.3 percent of the fare but at least one cent. For the 10 km car ride,
    // 5'200'000 gives 15'600; for the motor fare, 1'170'000 would give 3'510 and is lifted to
    // 10'000.
    const auto tenKm = Route(10, 20);
    const auto motor =
        PibboCommerceEngine::CalculateRideQuote(nullptr, PibboVehicleType::Motor, KorvaneSettlementToken::KUSD);
    // Without a route the quote uses a distance of its own, 2.6 km for a motor, and still returns
    // a full price.
    EXPECT_EQ(Of(motor), (Totals{7, 1'170'000, 10'000, 1'180'000}));
    EXPECT_FLOAT_EQ(motor.RoadDistanceKm, 2.6f);
    EXPECT_EQ(motor.RequiredBondTier, GlobalBondTier::Tier0_Community);
    EXPECT_FALSE(motor.IsRealRoadRoute);
    EXPECT_EQ(
        Of(PibboCommerceEngine::CalculateRideQuote(nullptr, PibboVehicleType::Mobil, KorvaneSettlementToken::KVN)),
        (Totals{8, 2'240'000, 10'000, 2'250'000}));
    const auto car =
        PibboCommerceEngine::CalculateRideQuote(&tenKm, PibboVehicleType::Mobil, KorvaneSettlementToken::KVN);
    EXPECT_EQ(Of(car), (Totals{20, 5'200'000, 15'600, 5'215'600}));
    EXPECT_TRUE(car.IsRealRoadRoute);

    // A short motor trip still takes four minutes.
    const auto hop = Route(0.1f, 3);
    const auto shortRide =
        PibboCommerceEngine::CalculateRideQuote(&hop, PibboVehicleType::Motor, KorvaneSettlementToken::KVN);
    EXPECT_EQ(shortRide.EtaMinutes, 4);
    // The distance has a floor as well: 0.1 km is priced and reported as 0.5 km.
    EXPECT_FLOAT_EQ(shortRide.RoadDistanceKm, 0.5f);
}

TEST_F(CommercePricing, PurchasesLockACeilingAndPayFees)
{
    using enum JastipDimensionClass;
    using enum JastipDeliveryWindow;
    // Fixes the null route, the requested motor and the token, so that the calls below differ only
    // in what they test.
    const auto quote = [](JastipStoreMode mode, std::int64_t estimate, double pct, JastipDimensionClass size,
                          JastipDeliveryWindow window) {
        return PibboCommerceEngine::CalculateJastipQuote(nullptr, mode, estimate, pct, size, PibboVehicleType::Motor,
                                                         window, KorvaneSettlementToken::KUSD);
    };
    const auto partner = quote(JastipStoreMode::PartnerPibboShop, 6'000'000, 10, Small_S, ExpressNow);
    // The total is ceiling, delivery fee and service fee plus 0.3 percent of their sum: 6'000'000
    // + 1'160'000 + 540'000 = 7'700'000, insurance 23'100, total 7'723'100.
    EXPECT_EQ(Of(partner), (Totals{31, 1'160'000, 23'100, 7'723'100}));
    EXPECT_EQ(partner.ItemCeilingKusdUnits, 6'000'000);
    EXPECT_EQ(partner.JastipServiceFeeKusdUnits, 540'000);

    const auto mall = quote(JastipStoreMode::NonPartnerMall, 6'000'000, 10, Small_S, ExpressNow);
    EXPECT_EQ(Of(mall), (Totals{31, 1'160'000, 25'500, 8'525'500}));
    // At a mall the buffer percent is added to the estimate, 6'000'000 + 10 percent. The partner
    // quote above gets the same 10 percent and ignores it.
    EXPECT_EQ(mall.ItemCeilingKusdUnits, 6'600'000);
    EXPECT_EQ(mall.JastipServiceFeeKusdUnits, 740'000);

    const auto crate = quote(JastipStoreMode::NonPartnerMall, 6'000'000, 10, Large_L, ScheduledSaver);
    EXPECT_EQ(Of(crate), (Totals{86, 2'230'000, 28'710, 9'598'710}));
    // The lambda asks for a motor, but a large item is moved to a car, and the delivery fee
    // follows the car.
    EXPECT_EQ(crate.Vehicle, PibboVehicleType::Mobil);

    // Out-of-range inputs are clamped: the percent to 5..20, the estimate to 1..100 KUSD at a mall.
    EXPECT_EQ(quote(JastipStoreMode::NonPartnerMall, 6'000'000, 3, Small_S, ExpressNow).ItemCeilingKusdUnits,
              6'300'000);
    EXPECT_EQ(quote(JastipStoreMode::NonPartnerMall, 6'000'000, 35, Small_S, ExpressNow).ItemCeilingKusdUnits,
              7'200'000);
    // NaN compares false with both limits, so a plain clamp would let it through; it must end at
    // the lower limit, 5 percent.
    EXPECT_EQ(quote(JastipStoreMode::NonPartnerMall, 6'000'000, std::nan(""), Small_S, ExpressNow).ItemCeilingKusdUnits,
              6'300'000);
    EXPECT_EQ(quote(JastipStoreMode::PartnerPibboShop, 0, 10, Small_S, ExpressNow).ItemEstimateKusdUnits, 1'000'000);
    const auto dear = quote(JastipStoreMode::NonPartnerMall, 150'000'000, 10, Small_S, ExpressNow);
    EXPECT_EQ(dear.ItemEstimateKusdUnits, 100'000'000);
    // The cap holds for the ceiling too: 10 percent on top of 100 KUSD would be 110, yet no more
    // than 100 is locked for the item.
    EXPECT_EQ(dear.ItemCeilingKusdUnits, 100'000'000);
    EXPECT_EQ(dear.RequiredBondTier, GlobalBondTier::Tier2_ProCourier);
}

// Converting a floating-point value too large for a 64-bit integer is undefined in C++, and so is
// signed overflow in a sum. The quote must therefore stop at the largest value at each step, since
// a wrapped total could turn out small or negative.
TEST_F(CommercePricing, ARouteOfAnyLengthGivesTheDearestFareRatherThanAWrappedOne)
{
    constexpr auto Most = std::numeric_limits<std::int64_t>::max();
    const auto endless = Route(std::numeric_limits<float>::max(), 90);
    const auto ride =
        PibboCommerceEngine::CalculateRideQuote(&endless, PibboVehicleType::Mobil, KorvaneSettlementToken::KUSD);
    EXPECT_EQ(ride.TotalLockedKusdUnits, Most);
    const auto purchase = PibboCommerceEngine::CalculateJastipQuote(
        &endless, JastipStoreMode::NonPartnerMall, 6'000'000, 10, JastipDimensionClass::Small_S,
        PibboVehicleType::Motor, JastipDeliveryWindow::ExpressNow, KorvaneSettlementToken::KUSD);
    EXPECT_EQ(purchase.TotalLockedKusdUnits, Most);
    // Insurance is derived from the sum of the other amounts, so a wrapped sum would show here as
    // a negative or zero share.
    EXPECT_GT(purchase.InsurancePoolKusdUnits, 0);
}

TEST_F(CommercePricing, CentsRoundHalfToEvenAndBondTiersStepAbove15And75Kusd)
{
    // A cent is 10'000 units. 15'000 is 1.5 cents and goes to the even 2; 25'000 is 2.5 cents and
    // goes to 2 as well.
    EXPECT_EQ(PibboCommerceEngine::RoundToCentKusd(15'000), 20'000);
    EXPECT_EQ(PibboCommerceEngine::RoundToCentKusd(25'000), 20'000);
    // Nothing is priced below one cent, so zero and negative amounts both become 10'000.
    EXPECT_EQ(PibboCommerceEngine::RoundToCentKusd(0), 10'000);
    EXPECT_EQ(PibboCommerceEngine::RoundToCentKusd(-5'000'000), 10'000);

    using enum GlobalBondTier;
    // Each limit belongs to the lower tier; a single unit more moves up. The flag matters above 75
    // KUSD, where it selects Tier 3 instead of Tier 2, but not at exactly 75.
    EXPECT_EQ(PibboCommerceEngine::DetermineRequiredBondTier(15'000'000, false), Tier0_Community);
    EXPECT_EQ(PibboCommerceEngine::DetermineRequiredBondTier(15'000'001, false), Tier1_Verified);
    EXPECT_EQ(PibboCommerceEngine::DetermineRequiredBondTier(75'000'000, true), Tier1_Verified);
    EXPECT_EQ(PibboCommerceEngine::DetermineRequiredBondTier(75'000'001, false), Tier2_ProCourier);
    EXPECT_EQ(PibboCommerceEngine::DetermineRequiredBondTier(75'000'001, true), Tier3_PartnerMerchant);
    // A value outside the enumeration falls back to the lowest tier, whose bond is 10 KVN or
    // 1'000'000'000 Velts.
    EXPECT_EQ(PibboCommerceEngine::GetBondVeltsForTier(static_cast<GlobalBondTier>(7)), 1'000'000'000);
    EXPECT_EQ(PibboCommerceEngine::GetBondTierLabel(static_cast<GlobalBondTier>(7)), "Tier 0 • 10 KVN Bond");
}

TEST_F(CommercePricing, TotalsConvertAtTheFallbackRatesWithoutAWallet)
{
    const auto quote =
        PibboCommerceEngine::CalculateRideQuote(nullptr, PibboVehicleType::Motor, KorvaneSettlementToken::KVN);
    EXPECT_FALSE(quote.UsedLiveDexOracle);
    EXPECT_DOUBLE_EQ(quote.LiveDexKusdPerKvn, 0.00057);
    EXPECT_EQ(quote.EstimatedGasVelts, 1'000);
    // 1.18 KUSD / 0.00057 = 2,070.175438... KVN; PIBBO at 0.01 KVN each is a hundred times that.
    EXPECT_EQ(quote.TotalLockedKvnVelts, 207'017'543'860);
    // The last digits show that PIBBO is not a hundred times the rounded Velts, which would end in
    // 386'000; the conversion rounds once, at the end.
    EXPECT_EQ(quote.TotalLockedPibboAtoms, 20'701'754'385'965);
    EXPECT_EQ(PibboCommerceEngine::KusdToKvnVelts(0, 0.00057), 0);
    // A rate that is not positive is replaced by the fallback rate, so no division by it can give
    // a negative amount.
    EXPECT_EQ(PibboCommerceEngine::KusdToKvnVelts(1'000'000, -1),
              PibboCommerceEngine::KusdToKvnVelts(1'000'000, 0.00057));

    EXPECT_EQ(PibboCommerceEngine::FormatSettlement(&quote), "2,070.18 KVN  (~ 1.18 KUSD)");
    EXPECT_EQ(PibboCommerceEngine::FormatSettlement(nullptr), "0.00 KVN");
    EXPECT_EQ(PibboCommerceEngine::FormatKvnWithKusd(52'631'578'947, 300'000), "526.32 KVN (~ 0.30 KUSD)");
    EXPECT_EQ(PibboCommerceEngine::FormatKvnCompact(-150'000'000), "-1.50 KVN");
    EXPECT_EQ(PibboCommerceEngine::FormatKvnCompact(499'999), "0.00 KVN");
}

TEST_F(CommercePricing, CompactAmountsRoundAnExactHalfCentToEven)
{
    // One shown cent is 1'000'000 base units, so an exact half is an odd multiple of 500'000.
    struct Case
    {
        std::int64_t BaseUnits;
        const char* Kvn;
    };
    const Case cases[] = {
        {500'000, "0.00 KVN"},                     // 0.005 goes down to the even 0.00
        {500'001, "0.01 KVN"},                     // past the half goes up
        {1'500'000, "0.02 KVN"},                   // 0.015 goes up to the even 0.02
        {2'500'000, "0.02 KVN"},                   // 0.025 goes down to the even 0.02
        {-1'500'000, "-0.02 KVN"},                 // the sign does not change the rounding
        {-500'000, "0.00 KVN"},                    // a negative amount that rounds to zero has no sign
        {123'456'789'500'000, "1,234,567.90 KVN"}, // exact in whole units where a double is not
    };
    for (const auto& c : cases)
        EXPECT_EQ(PibboCommerceEngine::FormatKvnCompact(c.BaseUnits), c.Kvn) << c.BaseUnits;
    EXPECT_EQ(PibboCommerceEngine::FormatPibboCompact(500'000), "0.00 PIBBO");
    EXPECT_EQ(PibboCommerceEngine::FormatPibboCompact(1'500'000), "0.02 PIBBO");
}

TEST_F(CommercePricing, AnOrderShowsItsTotalInItsPaymentAsset)
{
    // The asset name is matched without regard to case, and an empty name leaves the choice to
    // Token. The stored KVN total is shown as it is, 207'017'543'860 Velts being 2,070.18 KVN.
    PibboActiveOrder order;
    order.TotalLockedKusdUnits = 1'180'000;
    order.TotalLockedKvnVelts = 207'017'543'860;
    order.LiveDexKusdPerKvn = 0.00057;
    order.PaymentAsset = "kusd";
    EXPECT_EQ(PibboCommerceEngine::FormatOrderAmount(&order), "1.18 KUSD");
    order.PaymentAsset = "KVN";
    EXPECT_EQ(PibboCommerceEngine::FormatOrderAmount(&order), "2,070.18 KVN");
    // PIBBO without a stored total is converted from KUSD.
    order.PaymentAsset = "";
    order.Token = KorvaneSettlementToken::PIBBO;
    // 1.18 / 0.00057 is 2,070.1754 KVN, and a hundred PIBBO for each gives 207,017.54.
    EXPECT_EQ(PibboCommerceEngine::FormatOrderAmount(&order), "207,017.54 PIBBO");
    EXPECT_EQ(PibboCommerceEngine::FormatOrderAmount(nullptr), "0.00 KVN");
}
} // namespace Testing
