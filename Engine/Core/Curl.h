#pragma once

#include <curl/curl.h>

namespace Engine
{
/// libcurl's functions that the program uses, each as its field and its name in the library.
#define ENGINE_CURL_FUNCTIONS(X)                                                                                       \
    X(GlobalInit, curl_global_init)                                                                                    \
    X(Free, curl_free)                                                                                                 \
    X(EasyInit, curl_easy_init)                                                                                        \
    X(EasyCleanup, curl_easy_cleanup)                                                                                  \
    X(EasySetopt, curl_easy_setopt)                                                                                    \
    X(EasyGetinfo, curl_easy_getinfo)                                                                                  \
    X(EasyStrerror, curl_easy_strerror)                                                                                \
    X(EasyNextheader, curl_easy_nextheader)                                                                            \
    X(SlistAppend, curl_slist_append)                                                                                  \
    X(SlistFreeAll, curl_slist_free_all)                                                                               \
    X(MultiInit, curl_multi_init)                                                                                      \
    X(MultiCleanup, curl_multi_cleanup)                                                                                \
    X(MultiAddHandle, curl_multi_add_handle)                                                                           \
    X(MultiRemoveHandle, curl_multi_remove_handle)                                                                     \
    X(MultiPerform, curl_multi_perform)                                                                                \
    X(MultiPoll, curl_multi_poll)                                                                                      \
    X(MultiWakeup, curl_multi_wakeup)                                                                                  \
    X(MultiInfoRead, curl_multi_info_read)                                                                             \
    X(Url, curl_url)                                                                                                   \
    X(UrlCleanup, curl_url_cleanup)                                                                                    \
    X(UrlSet, curl_url_set)                                                                                            \
    X(UrlGet, curl_url_get)

/// libcurl, loaded when the first address is read or the first transfer starts rather than with the program, whose
/// start it and the many libraries that it needs would slow.
struct CurlLibrary
{
#define ENGINE_CURL_FIELD(field, function) decltype(&function) field = nullptr;
    ENGINE_CURL_FUNCTIONS(ENGINE_CURL_FIELD)
#undef ENGINE_CURL_FIELD
};

/// Loads libcurl on the first call, from any thread, and initialises it once. Throws when it cannot be loaded.
const CurlLibrary& Curl();
} // namespace Engine
