// What the escrow contract is asked for one step of an order, and the names that the contract and the server give the
// steps.

#include "Scripts/Core/Commerce/PibboEscrowCheckout.h"

#include "Engine/Core/Crypto.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Text.h"
#include "Scripts/Core/Commerce/PibboCommercePricing.h"
#include "Scripts/Game.h"

#include <algorithm>
#include <array>
#include <limits>

namespace ZuviQuest::Core
{
namespace
{
constexpr std::size_t EvidenceHashDigits = 64;

using Network::EscrowAction;

struct ContractAction
{
    EscrowAction Action;
    std::array<std::string_view, 2> Aliases;
    std::string_view Verb;
};

// Two verbs stand for two actions each: both release steps give "release" and both cancel steps
// give "cancel". A verb therefore can't be turned back into one action; as an alias, "release"
// leads to `ConfirmRelease` alone.
constexpr std::array<ContractAction, 9> ContractActions{{
    {EscrowAction::CreateAndFundOrder, {"fund", "lock"}, "lock"},
    {EscrowAction::AcceptAndBond, {"accept", "bond"}, "bond"},
    {EscrowAction::MarkDelivered, {"deliver", "delivered"}, "deliver"},
    {EscrowAction::ConfirmRelease, {"release", "confirm"}, "release"},
    {EscrowAction::ClaimAutoRelease, {"auto_release", ""}, "release"},
    {EscrowAction::ClaimDeliveryTimeout, {"timeout", ""}, "refund"},
    {EscrowAction::OpenDispute, {"dispute", ""}, "dispute"},
    {EscrowAction::CancelUnaccepted, {"", ""}, "cancel"},
    {EscrowAction::MutualCancel, {"", ""}, "cancel"},
}};

std::string Normalised(std::string_view text)
{
    return Text::ToLower(Text::Trim(text));
}

/// round(a × b / c) with halves to even, for a, b ≥ 0 and c > 0, without the 64-bit overflow of the product.
std::int64_t MulDivHalfEven(std::int64_t a, std::int64_t b, std::int64_t c)
{
    // The product of two 64-bit values fits in 128 bits, so only the quotient can outgrow the
    // result type, and it is capped below.
    const __int128 product = static_cast<__int128>(a) * b;
    __int128 quotient = product / c;
    // Comparing twice the rest with the divisor finds the half exactly, without fractions: 5 × 1 /
    // 2 gives 2 rest 1, a tie on an even quotient, so 2 stays; 7 × 1 / 2 gives 3 rest 1, a tie on
    // an odd one, so it becomes 4.
    const __int128 twiceRest = (product % c) * 2;
    if (twiceRest > c || (twiceRest == c && quotient % 2 != 0))
        ++quotient;
    constexpr auto largest = static_cast<__int128>(std::numeric_limits<std::int64_t>::max());
    return static_cast<std::int64_t>(std::min(quotient, largest));
}
} // namespace

KnownWord<EscrowAction> PibboEscrowCheckout::NormalizeContractAction(std::string_view action)
{
    const std::string text = Normalised(action);
    // Only the aliases are compared here. Blank text is kept out of the search, and a contract
    // name goes on to the last line, where the `KnownWord` is built from the text itself.
    for (const ContractAction& known : ContractActions)
        if (!text.empty() && std::ranges::find(known.Aliases, text) != known.Aliases.end())
            return known.Action;
    return text;
}

std::string PibboEscrowCheckout::NormalizeServerVerifyAction(std::string_view action)
{
    const std::string text = Normalised(action);
    if (text.empty())
        return "sync";
    // Matches the contract's own words, not the aliases. A word that already is a verb, such as
    // "bond", passes through unchanged.
    for (const ContractAction& known : ContractActions)
        if (text == WordOf(known.Action))
            return std::string(known.Verb);
    return text;
}

std::optional<std::string> PibboEscrowCheckout::NormalizeEvidenceHash64(std::string_view raw)
{
    if (Text::IsBlank(raw))
        return std::nullopt;
    const std::string trimmed = Text::Trim(raw);
    std::string_view digits = trimmed;
    // The prefix is cut from the view only. Text that turns out not to be a digest is hashed with
    // its prefix: "0xabc" leaves three digits, so the SHA-256 is taken of "0xabc", not of "abc".
    if (Text::StartsWithIgnoreCase(digits, "0x"))
        digits.remove_prefix(2);
    if (digits.size() == EvidenceHashDigits && std::ranges::all_of(digits, [](char c) { return Text::IsHexDigit(c); }))
        return Text::ToLower(digits);
    return Sha256Hex(trimmed);
}

Network::EscrowCheckout PibboEscrowCheckout::BuildEscrowCheckout(const PibboActiveOrder& order, bool isJastip,
                                                                 const KnownWord<EscrowAction>& action,
                                                                 std::int64_t agreedCourierUnits)
{
    Network::EscrowCheckout checkout;
    // Normalised again from the word, so a caller may pass an alias; the comparisons below need
    // the action's code.
    checkout.Action = NormalizeContractAction(action.Word);
    checkout.Service = isJastip ? "jastip" : "ride";
    checkout.OrderId = order.ServerOrderId.empty() ? order.OrderId : order.ServerOrderId;
    checkout.OrderHex = order.EscrowOrderHex;
    checkout.AssetSymbol =
        order.PaymentAsset.empty() ? std::string(TokenName(order.Token)) : Text::ToUpper(order.PaymentAsset);

    const double rate =
        order.LiveDexKusdPerKvn > 0 ? order.LiveDexKusdPerKvn : PibboCommercePricing::FallbackDexKusdPerKvn;
    // Turns KUSD units into the smallest units of the order's asset. Zero and negative amounts
    // give 0, and an asset other than KUSD or PIBBO is counted in KVN velts.
    const auto convert = [&](std::int64_t kusd) -> std::int64_t {
        if (kusd <= 0)
            return 0;
        if (checkout.AssetSymbol == "KUSD")
            return kusd;
        if (checkout.AssetSymbol == "PIBBO")
            return PibboCommercePricing::KusdToPibboAtoms(kusd, rate);
        return PibboCommercePricing::KusdToKvnVelts(kusd, rate);
    };

    std::int64_t base = order.TotalLockedKusdUnits;
    std::int64_t ceiling = 0;
    if (isJastip)
    {
        // The fees come from the route's length and the server's answers, so their sums saturate rather than wrap.
        base = std::max<std::int64_t>(
            0, SaturatingAdd64(SaturatingAdd64(order.DeliveryFeeKusdUnits, order.JastipServiceFeeKusdUnits),
                               order.TipKusdUnits));
        // With no fees recorded, the courier's share is what was locked above the item ceiling:
        // 120 locked with a ceiling of 100 leaves 20.
        if (base == 0 && order.TotalLockedKusdUnits > order.ItemCeilingKusdUnits)
            base = SaturatingSubtract64(order.TotalLockedKusdUnits, order.ItemCeilingKusdUnits);
        // The stored escrow ceiling is already in the asset's units, so it goes before a fresh
        // conversion, which could differ once the rate has moved.
        ceiling = order.EscrowCeilingUnits > 0 ? order.EscrowCeilingUnits : convert(order.ItemCeilingKusdUnits);
    }

    // The order of these cases matters: an agreed split overrides all else, then comes the stored
    // courier amount, then a ride's stored KVN total, and a conversion at the current rate only as
    // the last resort. The hub's -1 would become 0 here.
    if (checkout.Action == EscrowAction::MutualCancel)
        checkout.CourierUnits = std::max<std::int64_t>(0, agreedCourierUnits);
    else if (order.EscrowCourierUnits > 0)
        checkout.CourierUnits = order.EscrowCourierUnits;
    else if (!isJastip && checkout.AssetSymbol == "KVN" && order.TotalLockedKvnVelts > 0)
        checkout.CourierUnits = order.TotalLockedKvnVelts;
    else
        checkout.CourierUnits = convert(base);

    std::int64_t receipt = 0;
    // Scales the receipt by the ceiling's own ratio rather than the current rate, so the two stay
    // in proportion: a ceiling of 1000 units for 400 KUSD units and a receipt of 300 give 1000 ×
    // 300 / 400 = 750. A receipt above the item ceiling is cut to the ceiling.
    if (isJastip && order.ActualReceiptKusdUnits > 0)
        receipt =
            ceiling <= 0 || order.ItemCeilingKusdUnits <= 0
                ? convert(order.ActualReceiptKusdUnits)
                : std::min(ceiling, MulDivHalfEven(ceiling, order.ActualReceiptKusdUnits, order.ItemCeilingKusdUnits));
    const std::int64_t claim = FirstPositive({receipt, order.ClaimedMerchantUnits}, ceiling);
    const bool delivered = order.EscrowStatus.CodeIgnoringCase() == Network::EscrowState::Delivered;
    // After delivery the recorded claim outranks the receipt. With a receipt worth 750 and a claim
    // of 740, marking delivered sends 750, but a later release sends 740.
    const std::int64_t settle = delivered && order.ClaimedMerchantUnits > 0 ? order.ClaimedMerchantUnits : claim;

    const EscrowAction step = checkout.Action.Code;
    // Rides have no merchant share, and these three steps pay the merchant nothing even for a
    // jastip order.
    if (!isJastip || step == EscrowAction::CancelUnaccepted || step == EscrowAction::MutualCancel ||
        step == EscrowAction::ClaimDeliveryTimeout)
        checkout.ActualMerchantUnits = 0;
    else
        checkout.ActualMerchantUnits = step == EscrowAction::MarkDelivered ? claim : settle;

    checkout.MerchantCeilingUnits = ceiling;
    checkout.BondVelts = FirstPositive({order.BondVelts, order.HelperBondLockedVelts},
                                       isJastip ? DefaultJastipBondVelts : DefaultRideBondVelts);
    checkout.DeliveryWindowMs = order.DeliveryWindowMs > 0 ? order.DeliveryWindowMs : DefaultDeliveryWindowMs;
    // The secret leaves the order only for the release step; the other steps carry an empty one.
    checkout.ReleaseSecret = step == EscrowAction::ConfirmRelease ? order.ReleaseSecret : "";
    checkout.MerchantAddress = order.MerchantAddress;
    checkout.PinHash = order.ReleasePinHash;
    checkout.EvidenceHash = order.EvidenceHash;
    return checkout;
}
} // namespace ZuviQuest::Core
