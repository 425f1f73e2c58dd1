#pragma once

#include "Engine/Core/JsonRecord.h"
#include "Scripts/Game.h"

/// Wire records of the ride service.
namespace ZuviQuest::Network
{
// TODO: the ride client adds its other records here.

/// The escrow contract settings of the server.
struct EscrowConfigDto
{
    /// Handed to the wallet client; the only field the app reads.
    std::string ContractId;
    std::string ContractAddress;
    std::string CodeHash;
    std::string DappUrl;
    std::string TreasuryAddress;
    int AdminFeeBps = 0;
    bool ContractReady = false;
    bool Strict = false;
    JSON_FIELDS(ContractId, ContractAddress, CodeHash, DappUrl, TreasuryAddress, AdminFeeBps, ContractReady, Strict)
};
} // namespace ZuviQuest::Network
