#include "Engine/Core/Services.h"

#include <cstdlib>
#include <cxxabi.h>
#include <stdexcept>
#include <utility>

namespace Engine
{
namespace
{
thread_local Services* current = nullptr;
}

std::string TypeName(const std::type_info& type)
{
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
    const std::string name = readable ? readable.get() : type.name();
    const auto separator = name.rfind("::", name.find('<'));
    return separator == std::string::npos ? name : name.substr(separator + 2);
}

Services::Services() : _previous(std::exchange(current, this)) {}

Services::~Services()
{
    while (!_owned.empty())
    {
        // Taken out first: its destructor may look up, or even make, other services.
        const auto object = std::move(_owned.back());
        _owned.pop_back();
        std::erase_if(_byKey, [&](const auto& entry) { return entry.second == object.get(); });
    }
    current = _previous;
}

void* Services::Find(Key key)
{
    if (!current)
        return nullptr;
    const auto found = current->_byKey.find(key);
    return found == current->_byKey.end() ? nullptr : found->second;
}

void Services::Add(Key key, std::shared_ptr<void> object)
{
    if (!current)
        throw std::logic_error("There is no world on this thread");
    current->_byKey[key] = object.get();
    current->_owned.push_back(std::move(object));
}

void Services::ThrowMissing(const std::type_info& type)
{
    throw std::logic_error("The world has no " + TypeName(type));
}
} // namespace Engine
