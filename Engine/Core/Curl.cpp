#include "Engine/Core/Curl.h"

#include <dlfcn.h>
#include <stdexcept>

namespace Engine
{
namespace
{
constexpr const char* LibraryName = "libcurl.so.4";

template <class Function>
void Find(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function)
        throw std::runtime_error(fmt::format("{} has no {}", LibraryName, name));
}

CurlLibrary Load()
{
    void* library = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        throw std::runtime_error(fmt::format("Cannot load {}: {}", LibraryName, dlerror()));
    CurlLibrary curl;
#define ENGINE_CURL_FIND(field, function) Find(library, #function, curl.field);
    ENGINE_CURL_FUNCTIONS(ENGINE_CURL_FIND)
#undef ENGINE_CURL_FIND
    // Once for the whole program, before any other call and while no other thread uses libcurl.
    if (curl.GlobalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        throw std::runtime_error(fmt::format("{} does not start", LibraryName));
    return curl;
}
} // namespace

const CurlLibrary& Curl()
{
    // Never unloaded: transfers and handles may live to the program's end.
    static const CurlLibrary curl = Load();
    return curl;
}
} // namespace Engine
