// Prices worked out on the device: ride fares, personal-shopper fees and ceilings, bonds, the conversion of KUSD totals
// into KVN and PIBBO, and the amount texts of every commerce screen.

#include "Scripts/Core/Commerce/PibboCommercePricing.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Services.h"
#include "Engine/Core/Text.h"
#include "Scripts/Network/KorvaneWalletClient.h"

#include <algorithm>
#include <cmath>

namespace ZuviQuest::Core
{
namespace
{
// Turns a route, the user's choices and a token into a `CommerceFareQuote`, doing all sums in KUSD
// units. Both quote functions work out their fees, add the optional admin fee and the insurance,
// pick a bond tier from the total, and end in `FinalizeNativeConversion`, which adds the KVN and
// PIBBO totals. Rates are read from the wallet at each call, with fixed fallbacks, so the coin
// totals of equal requests can differ over time while their KUSD figures do not depend on a rate.
// The admin fee switch is the only state kept here.
constexpr std::int64_t KusdUnitsPerKusd = 1'000'000;
constexpr std::int64_t BaseUnitsPerCoin = 100'000'000; // Velts per KVN, atoms per PIBBO
constexpr std::int64_t KusdUnitsPerCent = 10'000;

// Distances and times for a quote asked for without a route.
constexpr float DefaultRideKm = 2.6f;
constexpr int DefaultRideMinutes = 8;
constexpr float DefaultJastipKm = 3.4f;
constexpr int DefaultJastipMinutes = 11;
// Shorter routes are priced, and reported in the quote, as half a kilometre.
constexpr float MinRouteKm = 0.5f;
constexpr double MotorTimeFactor = 0.85;
constexpr int MinMotorMinutes = 4;

constexpr std::int64_t MinRideInsurance = 10'000;
constexpr std::int64_t MinJastipInsurance = 15'000;
/// Parts per thousand of the insurance pool.
constexpr std::int64_t InsurancePerMille = 3;
constexpr std::int64_t Tier1AboveUnits = 15'000'000;
constexpr std::int64_t Tier2AboveUnits = 75'000'000;

constexpr std::int64_t MinItemEstimate = 1'000'000;
constexpr std::int64_t MallItemCap = 100'000'000;
constexpr std::int64_t PartnerItemCap = 500'000'000;
constexpr double MinCeilingExtraPct = 5;
constexpr double MaxCeilingExtraPct = 20;
// This caps the ceiling after the margin is added, and equals the cap on the estimate. An estimate
// of 100 KUSD therefore gets no margin, while 95 KUSD with 5% still reaches 99.75.
constexpr std::int64_t MaxMallCeiling = 100'000'000;
constexpr float SaverFactor = 0.8f;
constexpr float ExpressFactor = 1.0f;
constexpr int ExpressExtraMinutes = 20;
constexpr int SaverExtraMinutes = 75;
// The 9% share meets the minimum fee at an estimate of 5 KUSD and the maximum at about 38.89 KUSD.
constexpr double ServiceFeeShare = 0.09;
constexpr std::int64_t MinServiceFee = 450'000;
constexpr std::int64_t MaxServiceFee = 3'500'000;
constexpr std::int64_t MallServiceExtra = 200'000;

constexpr auto RideCollateral = "2-Party Native Escrow + Driver KVN Bond + 4-Digit Pickup PIN + SOS";
constexpr auto MallCollateral = "3-Party Mall Escrow: Ceiling Lock + Live Watermarked Receipt + Auto-Refund";
constexpr auto PartnerCollateral = "3-Party Atomic Split: Merchant QR Handoff + Courier KVN Bond + Buyer PIN";

struct DeliveryTariff
{
    // KUSD units, kept as float for the single-precision delivery sum. Whole numbers up to
    // 16,777,216 are exact in a float, which covers these tariffs.
    float Base;
    float PerKm;
};

constexpr DeliveryTariff CarDelivery{1'100'000, 350'000};
constexpr DeliveryTariff MotorDelivery{550'000, 180'000};

float SizeSurcharge(JastipDimensionClass size)
{
    // Added on top of the tariff. Large and jumbo sizes also force the dearer car tariff, so they
    // raise the price twice.
    switch (size)
    {
    case JastipDimensionClass::Medium_M: return 250'000;
    case JastipDimensionClass::Large_L: return 500'000;
    case JastipDimensionClass::Jumbo_XL: return 900'000;
    default: return 0;
    }
}

const Network::KorvaneWalletClient* Wallet()
{
    // May be null; both callers check and fall back to fixed rates.
    return Network::KorvaneWalletClient::Instance();
}

double KvnPerPibbo()
{
    // The rate must be flagged live and also be positive, since `KusdToPibboAtoms` divides by the
    // result.
    const auto* wallet = Wallet();
    if (wallet && wallet->HasLivePibboPoolRate() && wallet->LiveKvnPerPibbo() > 0)
        return wallet->LiveKvnPerPibbo();
    return PibboCommercePricing::FallbackKvnPerPibbo;
}

double UsableRate(double kusdPerKvn)
{
    // Zero, negative and NaN rates all fail this test and give the fallback, which keeps the
    // divisions below valid.
    return kusdPerKvn > 0 ? kusdPerKvn : PibboCommercePricing::FallbackDexKusdPerKvn;
}

std::int64_t Insurance(std::int64_t amount, std::int64_t minimum)
{
    // Multiplying before dividing keeps the precision; the division then drops any fraction. An
    // amount of 20,000,000 gives 60,000, while for a ride the minimum of 10,000 prevails up to
    // about 3.33 KUSD.
    return std::max(minimum, SaturatingMultiply64(amount, InsurancePerMille) / 1000);
}

/// Base units as a number of coins with two decimals, rounded half to even, with thousands commas.
std::string CompactAmount(std::int64_t baseUnits, std::string_view symbol)
{
    constexpr std::uint64_t unitsPerHundredth = BaseUnitsPerCoin / 100;
    const bool negative = baseUnits < 0;
    // Negating in unsigned arithmetic also works for the smallest 64-bit value, whose positive
    // counterpart does not fit a signed one.
    const std::uint64_t magnitude =
        negative ? std::uint64_t(0) - static_cast<std::uint64_t>(baseUnits) : static_cast<std::uint64_t>(baseUnits);
    std::uint64_t hundredths = magnitude / unitsPerHundredth;
    // Whole integers, so an exact half is seen exactly; it goes to the even hundredth, as every amount here does.
    const std::uint64_t twiceRest = magnitude % unitsPerHundredth * 2;
    // 100,500,000 units are exactly 100.5 hundredths and stay at 1.00; 101,500,000 are 101.5 and
    // go up to 1.02.
    if (twiceRest > unitsPerHundredth || (twiceRest == unitsPerHundredth && hundredths % 2 == 1))
        ++hundredths;
    const auto whole = static_cast<std::int64_t>(hundredths / 100);
    // The sign is written separately, because the whole part of -0.50 is 0 and would lose it. An
    // amount that rounds to zero gets no sign: -400,000 units read 0.00.
    return Format("{0}{1}.{2:D2} {3}", negative && hundredths > 0 ? "-" : "", FormatNumber(whole, "N0"),
                  static_cast<int>(hundredths % 100), symbol);
}
struct AdminFeeSwitch
{
    // Off at the start, so quotes carry no admin fee until `SetAdminFeeEnabled` turns it on.
    bool Enabled = false;
};
} // namespace

bool PibboCommercePricing::AdminFeeEnabled()
{
    return Static<AdminFeeSwitch>().Enabled;
}

void PibboCommercePricing::SetAdminFeeEnabled(bool enabled)
{
    Static<AdminFeeSwitch>().Enabled = enabled;
}

std::int64_t PibboCommercePricing::RoundToCentKusd(std::int64_t units)
{
    const auto cents = RoundToInt64(static_cast<double>(units) / KusdUnitsPerCent);
    // The result is at least one cent, also for zero or negative input. 1,234,567 units are
    // 123.4567 cents and become 1,230,000.
    return std::max(KusdUnitsPerCent, SaturatingMultiply64(cents, KusdUnitsPerCent));
}

std::int64_t PibboCommercePricing::KusdToKvnVelts(std::int64_t kusdUnits, double kusdPerKvn)
{
    if (kusdUnits <= 0)
        return 0;
    const double kusd = static_cast<double>(kusdUnits) / KusdUnitsPerKusd;
    // At 0.5 KUSD per KVN, 2,000,000 units are 2 KUSD, or 4 KVN, which is 400,000,000 velts.
    return RoundToInt64(kusd / UsableRate(kusdPerKvn) * BaseUnitsPerCoin);
}

std::int64_t PibboCommercePricing::KusdToPibboAtoms(std::int64_t kusdUnits, double kusdPerKvn)
{
    if (kusdUnits < 1)
        return 0;
    const double kusd = static_cast<double>(kusdUnits) / KusdUnitsPerKusd;
    // The conversion goes through KVN: 2 KUSD at 0.5 KUSD per KVN are 4 KVN, and at 2 KVN per
    // PIBBO that is 2 PIBBO, or 200,000,000 atoms.
    return RoundToInt64(kusd / UsableRate(kusdPerKvn) / KvnPerPibbo() * BaseUnitsPerCoin);
}

std::int64_t PibboCommercePricing::RideBaseFareKusdUnits(PibboVehicleType vehicle)
{
    return vehicle == PibboVehicleType::Mobil ? 1'200'000 : 600'000;
}

std::int64_t PibboCommercePricing::RidePerKmKusdUnits(PibboVehicleType vehicle)
{
    return vehicle == PibboVehicleType::Mobil ? 400'000 : 220'000;
}

std::int64_t PibboCommercePricing::AdminFeeKusdUnits(PibboServiceType service, PibboVehicleType vehicle)
{
    if (!AdminFeeEnabled())
        return 0;
    // Personal-shopper orders pay the higher fee whichever vehicle is asked for.
    return vehicle == PibboVehicleType::Mobil || service == PibboServiceType::Jastip ? 150'000 : 100'000;
}

bool PibboCommercePricing::DimensionRequiresCar(JastipDimensionClass size)
{
    return size == JastipDimensionClass::Large_L || size == JastipDimensionClass::Jumbo_XL;
}

std::string PibboCommercePricing::GetDimensionShortCode(JastipDimensionClass size)
{
    switch (size)
    {
    case JastipDimensionClass::Medium_M: return "M";
    case JastipDimensionClass::Large_L: return "L (Car)";
    case JastipDimensionClass::Jumbo_XL: return "XL (Car)";
    default: return "S";
    }
}

std::string PibboCommercePricing::GetBondTierLabel(GlobalBondTier tier)
{
    // The bonds and limits in these texts are written out by hand. They must change together with
    // `GetBondVeltsForTier` and the tier thresholds.
    switch (tier)
    {
    case GlobalBondTier::Tier0_Community: return "Tier 0 • 10 KVN Staked Bond (<= 15 KUSD)";
    case GlobalBondTier::Tier1_Verified: return "Tier 1 • 50 KVN Bond + KYC (<= 75 KUSD)";
    case GlobalBondTier::Tier2_ProCourier: return "Tier 2 • 150 KVN Bond + 4.8* (<= 300 KUSD)";
    case GlobalBondTier::Tier3_PartnerMerchant: return "Tier 3 • 250 KVN Merchant Bond (<= 1,000 KUSD)";
    default: return "Tier 0 • 10 KVN Bond";
    }
}

std::int64_t PibboCommercePricing::GetBondVeltsForTier(GlobalBondTier tier)
{
    switch (tier)
    {
    // Velts, at 100,000,000 to the KVN: this is the 50 KVN that the label names.
    case GlobalBondTier::Tier1_Verified: return 5'000'000'000;
    case GlobalBondTier::Tier2_ProCourier: return 15'000'000'000;
    case GlobalBondTier::Tier3_PartnerMerchant: return 25'000'000'000;
    default: return 1'000'000'000;
    }
}

GlobalBondTier PibboCommercePricing::DetermineRequiredBondTier(std::int64_t totalKusdUnits, bool partnerMerchant)
{
    // Both thresholds belong to the lower tier: exactly 75 KUSD is still Tier 1, and one unit more
    // leads to Tier 2, or to Tier 3 for a partner merchant.
    if (totalKusdUnits > Tier2AboveUnits)
        return partnerMerchant ? GlobalBondTier::Tier3_PartnerMerchant : GlobalBondTier::Tier2_ProCourier;
    return totalKusdUnits > Tier1AboveUnits ? GlobalBondTier::Tier1_Verified : GlobalBondTier::Tier0_Community;
}

CommerceFareQuote PibboCommercePricing::CalculateRideQuote(const RoadRouteEstimate* route, PibboVehicleType vehicle,
                                                           KorvaneSettlementToken token)
{
    // A NaN distance also becomes the minimum, because `std::max` returns its first argument when
    // the comparison fails.
    const float km = route ? std::max(MinRouteKm, route->RoadDistanceKm) : DefaultRideKm;
    int minutes = route ? route->EtaMinutes : DefaultRideMinutes;
    if (vehicle == PibboVehicleType::Motor)
    {
        // A motorbike is taken to need 85% of the route's time: 8 minutes become 6.8 and round to
        // 7, while 3 become 2.55, round to 3 and are raised to 4.
        minutes = RoundToInt(minutes * MotorTimeFactor);
        if (minutes < 5)
            minutes = MinMotorMinutes;
    }

    // The tariff is applied in single precision, as the fares have always been worked out.
    const float distancePart = static_cast<float>(RidePerKmKusdUnits(vehicle)) * km;
    // A routing answer can name any distance, so the sums saturate rather than wrap.
    const std::int64_t fare =
        RoundToCentKusd(SaturatingAdd64(RoundToInt64(distancePart), RideBaseFareKusdUnits(vehicle)));
    const std::int64_t adminFee = AdminFeeKusdUnits(PibboServiceType::Ride, vehicle);
    // Worked out on the fare alone, without the admin fee; personal-shopper orders insure their
    // whole subtotal.
    const std::int64_t insurance = Insurance(fare, MinRideInsurance);
    const std::int64_t total = SaturatingAdd64(SaturatingAdd64(fare, adminFee), insurance);
    // A ride never needs the merchant tier.
    const GlobalBondTier tier = DetermineRequiredBondTier(total, false);

    // With no route and no admin fee, a motor ride costs 600,000 + 220,000 x 2.6 = 1,172,000,
    // which rounds to 1,170,000. The minimum insurance of 10,000 makes the total 1,180,000, which
    // is Tier 0.
    CommerceFareQuote quote;
    quote.ServiceType = PibboServiceType::Ride;
    quote.Vehicle = vehicle;
    // Size, window and store mode mean nothing for a ride and get the zero value of their
    // enumerations.
    quote.Dimension = JastipDimensionClass::Small_S;
    quote.Window = JastipDeliveryWindow::ExpressNow;
    quote.StoreMode = JastipStoreMode::PartnerPibboShop;
    quote.Token = token;
    quote.RoadDistanceKm = km;
    quote.EtaMinutes = minutes;
    quote.IsRealRoadRoute = route && route->IsRealOsrmRoute;
    quote.DeliveryFeeKusdUnits = fare;
    quote.EscrowProtocolFeeKusdUnits = adminFee;
    quote.InsurancePoolKusdUnits = insurance;
    quote.TotalLockedKusdUnits = total;
    quote.RequiredBondTier = tier;
    quote.RequiredBondKvnVelts = GetBondVeltsForTier(tier);
    quote.HelperTierRequirement = GetBondTierLabel(tier);
    quote.CollateralRequirement = RideCollateral;
    // This has to come last, since the conversion reads `TotalLockedKusdUnits` from the quote.
    return FinalizeNativeConversion(std::move(quote));
}

CommerceFareQuote PibboCommercePricing::CalculateJastipQuote(const RoadRouteEstimate* route, JastipStoreMode storeMode,
                                                             std::int64_t itemEstimateKusdUnits, double ceilingExtraPct,
                                                             JastipDimensionClass size,
                                                             PibboVehicleType requestedVehicle,
                                                             JastipDeliveryWindow window, KorvaneSettlementToken token)
{
    // The store mode decides the estimate's cap, the price margin, the extra service fee, the
    // highest bond tier and the collateral text.
    const bool atMall = storeMode == JastipStoreMode::NonPartnerMall;
    const float km = route ? std::max(MinRouteKm, route->RoadDistanceKm) : DefaultJastipKm;
    const int minutes = route ? route->EtaMinutes : DefaultJastipMinutes;

    // The minimum is applied last, so a zero or negative estimate counts as 1 KUSD.
    const std::int64_t estimate =
        std::max(MinItemEstimate, std::min(itemEstimateKusdUnits, atMall ? MallItemCap : PartnerItemCap));
    // For a partner store the ceiling stays equal to the estimate; `ceilingExtraPct` has no effect
    // there.
    std::int64_t ceiling = estimate;
    if (atMall)
    {
        // NaN would pass a clamp unchanged, so it counts as the least.
        const double pct = std::isnan(ceilingExtraPct)
                               ? MinCeilingExtraPct
                               : std::clamp(ceilingExtraPct, MinCeilingExtraPct, MaxCeilingExtraPct);
        // An estimate of 20,000,000 with 10% extra gives a ceiling of 22,000,000.
        const auto raised = RoundToInt64((1 + pct / 100) * static_cast<double>(estimate));
        ceiling = std::min(MaxMallCeiling, RoundToCentKusd(raised));
    }

    // A large size moves the order to the car tariff even when a motorbike was asked for.
    const bool needsCar = requestedVehicle == PibboVehicleType::Mobil || DimensionRequiresCar(size);
    const DeliveryTariff& tariff = needsCar ? CarDelivery : MotorDelivery;
    const float sum = tariff.Base + tariff.PerKm * km + SizeSurcharge(size);
    const float factor = window == JastipDeliveryWindow::ScheduledSaver ? SaverFactor : ExpressFactor;
    // The window's factor covers base, distance and size together, before rounding. A small motor
    // delivery over 3.4 km sums to 1,162,000: 1,160,000 for express, and 929,600, rounded to
    // 930,000, for the saver window.
    const std::int64_t delivery = RoundToCentKusd(RoundToInt64(factor * sum));

    // The share follows the estimate, not the ceiling, so a wider price margin does not raise the
    // service fee.
    const auto share = static_cast<std::int64_t>(static_cast<double>(estimate) * ServiceFeeShare);
    std::int64_t serviceFee = RoundToCentKusd(std::max(MinServiceFee, std::min(share, MaxServiceFee)));
    if (atMall)
        serviceFee += MallServiceExtra;

    const std::int64_t adminFee = AdminFeeKusdUnits(PibboServiceType::Jastip, requestedVehicle);
    // The delivery fee grows with a distance that the routing service names, so the sums saturate.
    const std::int64_t subtotal =
        SaturatingAdd64(SaturatingAdd64(ceiling, delivery), SaturatingAdd64(serviceFee, adminFee));
    // The subtotal already contains the item ceiling, so insurance and bond tier both grow with
    // the item's price.
    const std::int64_t insurance = Insurance(subtotal, MinJastipInsurance);
    const std::int64_t total = SaturatingAdd64(subtotal, insurance);
    const GlobalBondTier tier = DetermineRequiredBondTier(total, !atMall);

    CommerceFareQuote quote;
    quote.ServiceType = PibboServiceType::Jastip;
    // Names the car for sizes that need one, in agreement with the tariff charged above.
    quote.Vehicle = DimensionRequiresCar(size) ? PibboVehicleType::Mobil : requestedVehicle;
    quote.Dimension = size;
    quote.Window = window;
    quote.StoreMode = storeMode;
    quote.Token = token;
    quote.RoadDistanceKm = km;
    // The default 11 minutes become 31 for express and 86 for the saver window.
    quote.EtaMinutes =
        minutes + (window == JastipDeliveryWindow::ScheduledSaver ? SaverExtraMinutes : ExpressExtraMinutes);
    quote.IsRealRoadRoute = route && route->IsRealOsrmRoute;
    quote.ItemEstimateKusdUnits = estimate;
    quote.ItemCeilingKusdUnits = ceiling;
    quote.DeliveryFeeKusdUnits = delivery;
    quote.JastipServiceFeeKusdUnits = serviceFee;
    quote.EscrowProtocolFeeKusdUnits = adminFee;
    quote.InsurancePoolKusdUnits = insurance;
    quote.TotalLockedKusdUnits = total;
    quote.RequiredBondTier = tier;
    quote.RequiredBondKvnVelts = GetBondVeltsForTier(tier);
    quote.HelperTierRequirement = GetBondTierLabel(tier);
    quote.CollateralRequirement = atMall ? MallCollateral : PartnerCollateral;
    return FinalizeNativeConversion(std::move(quote));
}

CommerceFareQuote PibboCommercePricing::FinalizeNativeConversion(CommerceFareQuote quote)
{
    const auto* wallet = Wallet();
    // Decided once, so that the flag, the stored rate and both coin totals describe the same rate.
    const bool liveRate = wallet && wallet->HasLiveDexRate() && wallet->LiveKusdPerKvn() > 0;
    const double rate = liveRate ? wallet->LiveKusdPerKvn() : FallbackDexKusdPerKvn;
    const bool knowsGas = wallet && wallet->BaseTransferGasVelts() > 0;

    quote.UsedLiveDexOracle = liveRate;
    quote.LiveDexKusdPerKvn = rate;
    quote.EstimatedGasVelts = knowsGas ? wallet->BaseTransferGasVelts() : FallbackGasVelts;
    quote.VolatilityBufferPct = 0;
    quote.TotalLockedKvnVelts = KusdToKvnVelts(quote.TotalLockedKusdUnits, rate);
    // The PIBBO total also depends on the pool rate, which has its own fallback. It can rest on a
    // fallback even when `UsedLiveDexOracle` is true.
    quote.TotalLockedPibboAtoms = KusdToPibboAtoms(quote.TotalLockedKusdUnits, rate);
    return quote;
}

std::string PibboCommercePricing::FormatKusd(std::int64_t units)
{
    return Network::KorvaneWalletClient::FormatKusd(units);
}

std::string PibboCommercePricing::FormatKvn(std::int64_t velts)
{
    return Network::KorvaneWalletClient::FormatKvn(velts);
}

std::string PibboCommercePricing::FormatKvnCompact(std::int64_t velts)
{
    return CompactAmount(velts, "KVN");
}

std::string PibboCommercePricing::FormatPibboCompact(std::int64_t atoms)
{
    return CompactAmount(atoms, "PIBBO");
}

std::string PibboCommercePricing::FormatKvnWithKusd(std::int64_t velts, std::int64_t kusdUnits)
{
    return FormatKvnCompact(velts) + " (~ " + FormatKusd(kusdUnits) + ")";
}

std::string PibboCommercePricing::FormatSettlement(const CommerceFareQuote* quote)
{
    if (!quote)
        return "0.00 KVN";
    // The KUSD total stands alone for a KUSD order and follows the coin amount as an approximation
    // for the others.
    const std::string kusd = FormatKusd(quote->TotalLockedKusdUnits);
    switch (quote->Token)
    {
    case KorvaneSettlementToken::KUSD: return kusd;
    case KorvaneSettlementToken::PIBBO: return FormatPibboCompact(quote->TotalLockedPibboAtoms) + "  (~ " + kusd + ")";
    default: return FormatKvnCompact(quote->TotalLockedKvnVelts) + "  (~ " + kusd + ")";
    }
}

std::string PibboCommercePricing::FormatOrderAmount(const PibboActiveOrder* order)
{
    if (!order)
        return "0.00 KVN";
    // A payment asset named on the order overrides its token. Upper-casing makes "pibbo" and
    // "PIBBO" select the same branch.
    const std::string asset =
        order->PaymentAsset.empty() ? std::string(TokenName(order->Token)) : Text::ToUpper(order->PaymentAsset);
    if (asset == "KUSD" && order->TotalLockedKusdUnits > 0)
        return FormatKusd(order->TotalLockedKusdUnits);
    // Besides KVN this takes unknown asset names, and KUSD orders without a positive KUSD total.
    if (asset != "PIBBO")
        return FormatKvnCompact(order->TotalLockedKvnVelts);
    // The stored amount comes first, because working it out again would use the pool rate of the
    // moment.
    if (order->TotalLockedPibboAtoms > 0)
        return FormatPibboCompact(order->TotalLockedPibboAtoms);
    // Uses the order's own KUSD rate; if that is zero or negative, `UsableRate` puts the fallback
    // in its place.
    return FormatPibboCompact(KusdToPibboAtoms(order->TotalLockedKusdUnits, order->LiveDexKusdPerKvn));
}
} // namespace ZuviQuest::Core
