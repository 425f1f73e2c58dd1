#pragma once

#include "Scripts/Core/Commerce/PibboActiveOrder.h"
#include "Scripts/Network/KorvaneWalletClient.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ZuviQuest::Core
{
/// What the escrow page is asked for one step of an order, worked out from the order alone, and the names that the
/// contract and the server's verification give the steps. Pure but for the fallback exchange rate.
class PibboEscrowCheckout
{
public:
    static constexpr std::int64_t DefaultJastipBondVelts = 250'000'000;
    static constexpr std::int64_t DefaultRideBondVelts = 200'000'000;
    static constexpr std::int64_t DefaultDeliveryWindowMs = 14'400'000;

    /// The checkout of one step, named by its code or by any word `NormalizeContractAction` takes;
    /// `agreedCourierUnits` counts only for `MutualCancel` (the hub passes -1 elsewhere).
    static Network::EscrowCheckout BuildEscrowCheckout(const PibboActiveOrder& order, bool isJastip,
                                                       const KnownWord<Network::EscrowAction>& action,
                                                       std::int64_t agreedCourierUnits);
    /// The contract's action for its name or an alias ("lock" is `CreateAndFundOrder`); any other text is kept,
    /// trimmed and lower-cased, as an unknown word.
    static KnownWord<Network::EscrowAction> NormalizeContractAction(std::string_view action);
    /// The server's verification verb of a contract action ("lock", "bond" ...); "sync" for none; others trimmed and
    /// lower-cased.
    static std::string NormalizeServerVerifyAction(std::string_view action);
    /// 64 lower-case hex digits: the text itself when it is one (a "0x" dropped), else its SHA-256; none for blank.
    static std::optional<std::string> NormalizeEvidenceHash64(std::string_view raw);
};
} // namespace ZuviQuest::Core
