#pragma once

#include "Engine/Core/JsonRecord.h"

namespace ZuviQuest::Network
{
/// A line of a voice room's chat.
struct SeminarChatMessageDto
{
    std::string id;
    std::string sender;
    std::string walletShort;
    std::string text;
    bool isQuestion = false;
    bool isHost = false;
    std::string ts;
    JSON_FIELDS(id, sender, walletShort, text, isQuestion, isHost, ts)
};

/// A live-commerce purchase in a voice room.
struct QvcPurchaseToastDto
{
    std::string id;
    std::string buyerShort;
    std::string amountLabel;
    std::string kvnLabel;
    JSON_FIELDS(id, buyerShort, amountLabel, kvnLabel)
};
} // namespace ZuviQuest::Network
