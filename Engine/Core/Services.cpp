/*
 * Each registry becomes its thread's current one when made and puts the previous one back when
 * destroyed, so registries must end in the reverse order of their making. Adding an object records
 * its address under the type's key and keeps ownership in order of arrival.
 */
#include "Engine/Core/Services.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cxxabi.h>
#include <stdexcept>
#include <utility>

namespace Engine
{
std::string TypeName(const std::type_info& type)
{
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
    const std::string name = readable ? readable.get() : type.name();
    // Looking back from the first '<' leaves the namespaces of template arguments alone:
    // A::B<C::D> gives B<C::D>.
    const auto separator = name.rfind("::", name.find('<'));
    return separator == std::string::npos ? name : name.substr(separator + 2);
}

Services::Key Services::NextKey()
{
    // Shared by every thread's registries: a type keeps its number wherever it is looked up.
    static std::atomic<Key> next = 0;
    return next++;
}

Services::Services(Key atHand) : _previous(std::exchange(_current, this)), _atHandKey(atHand) {}

Services::~Services()
{
    while (!_owned.empty())
    {
        // Taken out first: its destructor may look up, or even make, other services.
        const auto object = std::move(_owned.back());
        _owned.pop_back();
        // Cleared while the object still lives, so a look-up from its destructor gets null and not
        // a dying object.
        std::ranges::replace(_byKey, object.get(), nullptr);
        if (_atHand == object.get())
            _atHand = nullptr;
    }
    _current = _previous;
}

void Services::Add(Key key, std::shared_ptr<void> object)
{
    if (!_current)
        throw std::logic_error("There is no world on this thread");
    if (key >= _current->_byKey.size())
        _current->_byKey.resize(key + 1);
    _current->_byKey[key] = object.get();
    if (key == _current->_atHandKey)
        _current->_atHand = object.get();
    // An object replaced under its key stays owned, so references to it hold until the registry
    // ends.
    _current->_owned.push_back(std::move(object));
}

void Services::ThrowMissing(const std::type_info& type)
{
    throw std::logic_error("The world has no " + TypeName(type));
}
} // namespace Engine
