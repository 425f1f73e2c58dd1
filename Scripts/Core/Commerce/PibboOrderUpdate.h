#pragma once

#include <cstdint>
#include <string>

namespace ZuviQuest::Core
{
/// One line of an order's timeline, in English and Indonesian.
class PibboOrderUpdate
{
public:
    PibboOrderUpdate(std::int64_t atUnix, std::string textEn, std::string textId)
        : _atUnix(atUnix), _textEn(std::move(textEn)), _textId(std::move(textId))
    {}

    std::int64_t AtUnix() const { return _atUnix; }
    const std::string& TextEn() const { return _textEn; }
    const std::string& TextId() const { return _textId; }

private:
    std::int64_t _atUnix;
    std::string _textEn;
    std::string _textId;
};
} // namespace ZuviQuest::Core
