// Feeds arbitrary text to the readers of the links that reach the app from outside: a `pibbogo://` link that another
// app opens, or a second `pibbogo <link>` hands to the running one. Their queries are read by the engine's address
// reader and its lenient reader of a link's parameters, which the link handlers are made of.
#include "Engine/Core/Url.h"

#include <cstdint>
#include <cstdlib>

using Engine::Url;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string link(reinterpret_cast<const char*>(data), size);
    for (const char* name : {"platform", "handle", "status"})
        static_cast<void>(Url::LinkParameter(link, name));

    if (const auto url = Url::Parse(link))
    {
        static_cast<void>(url->Origin());
        static_cast<void>(url->PathAndQuery());
        static_cast<void>(url->Parameter("tokenId"));
        // What is read is written back the same.
        const auto query = Url::ParseQuery(url->Query);
        if (Url::ParseQuery(Url::BuildQuery(query)) != query)
            std::abort();
    }
    static_cast<void>(Url::Resolve("pibbogo://wallet/callback", link));
    static_cast<void>(Url::ParseQuery(link.substr(std::min(link.size(), link.find('?')))));
    if (Url::Unescape(Url::Escape(link)) != link || Url::UnescapeForm(Url::EscapeForm(link)) != link)
        std::abort();
    static_cast<void>(Url::UnescapeForm(link));
    return 0;
}
