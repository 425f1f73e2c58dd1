#include "Scripts/Device/NativeShare.h"

namespace ZuviQuest::Device
{
bool NativeShare::Share(const std::string&, const std::string&, const std::string&)
{
    // TODO: the share bridge's own body replaces this one.
    return false;
}
} // namespace ZuviQuest::Device
