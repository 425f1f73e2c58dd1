#pragma once

#include "Engine/Core/DateTime.h"
#include "Engine/Core/JsonRecord.h"
#include "Scripts/Game.h"
#include "Scripts/Network/Dtos/RideDtos.h"

/// Wire records of the personal-shopper service.
namespace ZuviQuest::Network
{
/// One item line of a server order. The active order keeps these too, saved under the members' own names.
struct JastipOrderItemDto
{
    std::string ItemId;
    std::string Name;
    int Qty = 0;
    std::int64_t PriceKusdUnits = 0;
    std::string Note;
    JSON_FIELDS(ItemId, Name, Qty, PriceKusdUnits, Note)
};

/// One order chat message.
struct JastipMessageDto
{
    std::string Id;
    std::string SenderId;
    std::string SenderRole;
    std::string Body;
    std::string EvidenceId;
    std::optional<DateTime> CreatedAt;
    JSON_FIELDS(Id, SenderId, SenderRole, Body, EvidenceId, CreatedAt)
};

// TODO: the records below are the few fields that the commerce engine names; the personal-shopper client completes
// them with the rest of their fields, in order.

/// A partner store of the catalogue.
struct JastipPartnerDto
{
    std::string Id;
    std::string Name;
    std::string Category;
    double Lat = 0;
    double Lon = 0;
    std::string Address;
    std::string AddressLabel;
    std::string MerchantAddress;
    JSON_FIELDS(Id, Name, Category, Lat, Lon, Address, AddressLabel, MerchantAddress)
};

/// A server order as the buyer or the helper sees it.
struct JastipOrderDto
{
    std::string Id;
    std::string Role;
    std::string Status;
    JSON_FIELDS(Id, Role, Status)
};

/// The answer of order creation and of every order action.
struct JastipOrderResponse
{
    std::optional<JastipOrderDto> Order;
    JSON_FIELDS(Order)
};

/// GET /jastip/config.
struct JastipConfigResponse
{
    bool Success = false;
    std::optional<EscrowConfigDto> Escrow;
    std::int64_t BondRequiredKvnVelts = 0;
    std::int64_t BondVelts = 0;
    std::int64_t MinTipKusdUnits = 0;
    int MaxDistanceM = 0;
    JSON_FIELDS(Success, Escrow, BondRequiredKvnVelts, BondVelts, MinTipKusdUnits, MaxDistanceM)
};
} // namespace ZuviQuest::Network
