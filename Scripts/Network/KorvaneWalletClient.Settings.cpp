/*
 * Turns settings into the addresses and identifiers that the client uses, looking them up again on
 * each call. Hosts that get paths appended lose their closing slash in one helper, and the faucet
 * proxy, the escrow page and the wallet callback are all built on the game's host. The remaining
 * values are returned as stored.
 */
#include "Scripts/Network/KorvaneWalletClient.h"
#include "Engine/Core/Settings.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Url.h"

namespace ZuviQuest::Network
{
namespace
{
/// A setting that paths are appended to.
std::string Base(std::string_view key)
{
    // Without the trim, a host stored with a closing slash would give "//rpc" once a path is
    // added.
    return Text::TrimEnd(Settings::Text(key), "/");
}
} // namespace

std::string KorvaneWalletClient::RpcBaseUrl()
{
    return Base("chain.rpcBaseUrl");
}

std::string KorvaneWalletClient::ScanFallbackUrl()
{
    return Base("chain.scanFallbackUrl");
}

std::string KorvaneWalletClient::GameWebUrl()
{
    return Base("web.gameHost");
}

std::string KorvaneWalletClient::BoundedFaucetBaseUrl()
{
    return GameWebUrl() + "/rpc";
}

std::string KorvaneWalletClient::PibboEscrowDappUrl()
{
    return GameWebUrl() + "/escrow/";
}

std::string KorvaneWalletClient::WebWalletUrl()
{
    // The callback address is itself a query value, so it is escaped to keep its own punctuation
    // apart from the outer address.
    return Base("web.walletHost") + "/wallet/?connect=" + Url::Escape(GameWebUrl() + "/wallet-callback/") +
           "&name=PibboGo";
}

std::string KorvaneWalletClient::PibboNftUrl()
{
    return Settings::Text("web.nftUrl");
}

std::string KorvaneWalletClient::PibboPolyUrl()
{
    return Settings::Text("web.polyUrl");
}

std::string KorvaneWalletClient::PresaleUrl()
{
    return Settings::Text("web.presaleUrl");
}

std::string KorvaneWalletClient::PibboTokenDenom()
{
    return Settings::Text("chain.pibboTokenDenom");
}

std::string KorvaneWalletClient::KvnKusdPoolId()
{
    return Settings::Text("chain.kvnKusdPoolId");
}

std::string KorvaneWalletClient::PibboKvnPoolId()
{
    return Settings::Text("chain.pibboKvnPoolId");
}

std::string KorvaneWalletClient::WalletAppPackageId()
{
    return Settings::Text("wallet.appPackageId");
}
} // namespace ZuviQuest::Network
