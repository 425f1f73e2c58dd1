// The pages that the app only opens. Each says what it stands for; the query may hold a secret and is not shown.

#include "Engine/Core/Format.h"
#include "Sandbox/Server.h"

namespace Sandbox
{
void InstallWebPages(Server& server)
{
    constexpr std::pair<const char*, const char*> Pages[] = {
        {"/arena/", "Pibbo Battle Arena"},
        {"/castle/", "Pibbo Castle Defense"},
        {"/download/", "PibboGo download and news"},
        {"/escrow/", "Escrow checkout"},
        {"/land/", "Pibbo Land"},
        {"/lucky/", "Pibbo Lucky Wheel"},
        {"/nft/", "NFT market"},
        {"/poly/", "Prediction market"},
        {"/presale/", "Token presale"},
        {"/swap/", "Token swap"},
        {"/wallet/", "Korvane Web Wallet"},
        {"/wallet-callback/", "Wallet callback"},
    };
    for (const auto& [path, title] : Pages)
    {
        const auto page = Format("<!doctype html><title>{0}</title><body style='font:18px sans-serif;margin:3em'>"
                                 "<h1>{0}</h1><p>The PibboGo sandbox stands in for this page.",
                                 title);
        server.Web("GET", path, [page](const Request&) { return Response::Bytes("text/html; charset=utf-8", page); });
    }
}
} // namespace Sandbox
