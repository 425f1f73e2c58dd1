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

/// The escrow record of a ride or personal-shopper order.
struct OrderEscrowDto
{
    std::string ContractId;
    /// The order's id inside the contract, in hex.
    std::string OrderHex;
    /// The chain asset of the payment.
    std::string AssetId;
    std::int64_t AmountUnits = 0;
    /// The driver's or helper's share.
    std::int64_t CourierUnits = 0;
    std::int64_t MerchantCeilingUnits = 0;
    std::int64_t BondVelts = 0;
    /// The server's word, for example "delivered".
    std::string Status;
    std::string LockTx;
    std::string BondTx;
    std::string ReleaseTx;
    /// The hand-over PIN's hash as the contract knows it.
    std::string ReleasePinHash;
    /// Lets the paying side release the escrow; only that side is sent it.
    std::string ReleaseSecret;
    std::int64_t DeliveryWindowMs = 0;
    /// What the merchant claimed at delivery.
    std::int64_t ClaimedMerchantUnits = 0;
    JSON_FIELDS(ContractId, OrderHex, AssetId, AmountUnits, CourierUnits, MerchantCeilingUnits, BondVelts, Status,
                LockTx, BondTx, ReleaseTx, ReleasePinHash, ReleaseSecret, DeliveryWindowMs, ClaimedMerchantUnits)
};
} // namespace ZuviQuest::Network
