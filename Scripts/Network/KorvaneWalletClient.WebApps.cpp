/*
 * Builds links to the escrow, NFT, market and presale pages, opens them, and keeps the referral
 * code that presale links carry. The openers collect query parameters, merge them into the page
 * address and pass the result to one shared method, which prefers the wallet app and falls back to
 * the system browser. A presale target must be https on the configured domain or it is replaced.
 * The referral code lives in the preferences, where one still in force wins over a new one.
 */
#include "Scripts/Network/KorvaneWalletClient.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Settings.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Url.h"
#include "Engine/Storage/Preferences.h"
#include "Platform/Links.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Core/PibboCareSystem.h"
#include "Scripts/Data/CharacterCreationData.h"

#include <algorithm>

namespace ZuviQuest::Network
{
namespace
{
// "PIBBO-" takes six characters, so 3 to 24 may follow it.
constexpr std::size_t MinReferralLength = 9;
constexpr std::size_t MaxReferralLength = 30;

std::string_view WithoutFragment(std::string_view url)
{
    // Without a '#', find returns npos and substr keeps the whole text. The result is a view into
    // the argument and must not outlive it.
    return url.substr(0, url.find('#'));
}

/// Adds to the query, ahead of any fragment.
std::string WithQuery(std::string_view url, const std::string& query)
{
    const auto page = WithoutFragment(url);
    return Format("{0}{1}{2}{3}", page, Text::Contains(page, "?") ? "&" : "?", query, url.substr(page.size()));
}

std::string AppPage(const std::string& root, const QueryParameters& parameters)
{
    return WithQuery(KorvaneWalletClient::BuildEcosystemAppUrl(root), Url::BuildQuery(parameters));
}

/// Names the item to open, or else says where the visit comes from.
QueryParameters::value_type ItemOrSource(const char* key, std::int64_t id)
{
    // Ids count from 1; the openers' default of 0 means that no item was chosen.
    if (id > 0)
        return {key, std::to_string(id)};
    return {"source", "apk"};
}

void AddUnlessBlank(QueryParameters& parameters, const char* key, std::string_view value)
{
    // A blank value leaves the key out altogether instead of sending it empty.
    if (!Text::IsBlank(value))
        parameters.emplace_back(key, Text::Trim(value));
}

bool IsOnMakersDomain(const Url& url)
{
    const auto domain = Text::ToLower(Settings::Text("web.makerDomain"));
    // The added dot limits the match to true subdomains: for "example.org", "play.example.org"
    // passes and "myexample.org" does not. An empty setting matches no host.
    return !domain.empty() && (url.Host == domain || url.Host.ends_with("." + domain));
}

bool ShareHost(std::string_view a, std::string_view b)
{
    const auto first = Url::Parse(a);
    const auto second = Url::Parse(b);
    // An address that does not parse shares its host with nothing, not even with another such
    // address.
    return first && second && first->Host == second->Host;
}
} // namespace

void KorvaneWalletClient::OpenDapp(const std::string& pageUrl)
{
    // TryOpenUri does this too, but it is not reached when the wallet app is absent, and the
    // browser path needs it as well.
    ExpectNewCallback();
    if (!IsNativeWalletInstalled() || !TryOpenUri("korvane://dapp?url=" + Url::Escape(pageUrl)))
        Service<Platform::Links>().Open(pageUrl);
}

void KorvaneWalletClient::OpenKorvaneWebWallet()
{
    Service<Platform::Links>().Open(WebWalletUrl());
}

void KorvaneWalletClient::OpenEscrowContractCheckout(const EscrowCheckout& checkout)
{
    QueryParameters query{{"action", checkout.Action.Word},
                          {"service", checkout.Service},
                          {"orderId", checkout.OrderId},
                          {"orderHex", checkout.OrderHex},
                          {"asset", Text::OrIfEmpty(checkout.AssetSymbol, "KVN")},
                          {"courierUnits", std::to_string(checkout.CourierUnits)},
                          {"merchantCeilingUnits", std::to_string(checkout.MerchantCeilingUnits)},
                          {"actualMerchantUnits", std::to_string(checkout.ActualMerchantUnits)},
                          {"merchantAddr", checkout.MerchantAddress},
                          {"bondVelts", std::to_string(checkout.BondVelts)},
                          {"pinHash", checkout.PinHash},
                          {"evidenceHash", checkout.EvidenceHash}};
    if (checkout.DeliveryWindowMs > 0)
        query.emplace_back("deliveryWindowMs", std::to_string(checkout.DeliveryWindowMs));
    // The word is matched trimmed and in any case. For every other action the release secret stays
    // out of the link, even if the caller filled it in.
    if (FromWordIgnoringCase<EscrowAction>(Text::Trim(checkout.Action.Word)) == EscrowAction::ConfirmRelease)
        AddUnlessBlank(query, "secret", checkout.ReleaseSecret);
    AddUnlessBlank(query, "contract", ActiveEscrowContractId);
    query.emplace_back("returnUrl", TxCallbackSchemeUrl);
    OpenDapp(WithQuery(PibboEscrowDappUrl(), Url::BuildQuery(query)));
}

std::string KorvaneWalletClient::BuildEcosystemAppUrl(std::string_view baseUrl)
{
    if (baseUrl.empty())
        return GameWebUrl() + "/land/";

    const auto* client = Instance();
    const auto* app = AppManager::Instance();
    const auto* care = PibboCareSystem::Existing();
    const auto character = app && app->CharacterData ? app->CharacterData->CharacterId : "classic-female";
    const auto name = Text::OrIfEmpty(app ? app->Player->Username : "", "PibboExplorer");
    // The address needs no escaping, being only letters and digits; the character and the name do.
    // With no client, app or care system the query is
    // "wallet=&char=classic-female&name=PibboExplorer&lv=1".
    return WithQuery(baseUrl, Format("wallet={0}&char={1}&name={2}&lv={3}", client ? client->ConnectedAddress() : "",
                                     Url::EscapeForm(character), Url::EscapeForm(name), care ? care->Level() : 1));
}

void KorvaneWalletClient::OpenPibboNft(std::int64_t tokenId)
{
    OpenDapp(AppPage(PibboNftUrl(), {ItemOrSource("tokenId", tokenId), {"returnUrl", "pibbogo://wallet-return"}}));
}

void KorvaneWalletClient::OpenPibboPoly(std::int64_t marketId)
{
    OpenDapp(AppPage(PibboPolyUrl(), {ItemOrSource("marketId", marketId), {"returnUrl", TxCallbackSchemeUrl}}));
}

void KorvaneWalletClient::OpenPibboNftMusic(std::int64_t tokenId)
{
    // Unlike the other openers, this one names the source even when it names an item.
    QueryParameters query{{"tab", "music"}, {"source", "apk"}};
    if (tokenId > 0)
        query.emplace_back("tokenId", std::to_string(tokenId));
    query.emplace_back("returnUrl", "pibbogo://music/play");
    OpenDapp(AppPage(PibboNftUrl(), query));
}

void KorvaneWalletClient::OpenQvcPresaleOrDapp(std::string_view targetUrl, std::string_view explicitRef,
                                               std::string_view roomId, std::string_view dealId)
{
    QueryParameters context;
    // This call may also store the given code. An earlier code still in force replaces the one
    // passed in.
    AddUnlessBlank(context, "ref", CaptureFirstTouchQvcRef(explicitRef));
    AddUnlessBlank(context, "room", roomId);
    AddUnlessBlank(context, "deal", dealId);
    context.emplace_back("returnUrl", TxCallbackSchemeUrl);

    const auto page = TryNormalizeAllowedKorvaneHttpsUrl(targetUrl);
    // Only a page on the presale host goes to the wallet's own presale screen. If that does not
    // open, the web page is used below.
    if (ShareHost(page, PresaleUrl()) && IsNativeWalletInstalled() &&
        TryOpenUri("korvane://presale?" + Url::BuildQuery(context)))
        return;

    // Added only after the attempt above, so the wallet's presale link does not carry the address.
    if (IsConnected())
        context.emplace(context.begin(), "wallet", _connectedAddress);
    // A parameter that the page address already has keeps the page's value: a page with
    // "?ref=PIBBO-ABC" does not get a second "ref" from here.
    std::erase_if(context, [&](const auto& parameter) {
        return Text::ContainsIgnoreCase(WithoutFragment(page), parameter.first + "=");
    });
    context.emplace_back("source", "pibbogo-apk");
    OpenDapp(WithQuery(page, Url::BuildQuery(context)));
}

std::string KorvaneWalletClient::TryNormalizeAllowedKorvaneHttpsUrl(std::string_view raw, std::string_view fallback)
{
    auto safe = Text::OrIfEmpty(fallback, PresaleUrl());
    // A blank address stands for the fallback, which then goes through the same steps.
    const auto url = Url::Parse(Text::Trim(Text::OrIfBlank(raw, safe)));
    if (!url || url->Scheme != "https" || !IsOnMakersDomain(*url))
        return safe;
    // Rebuilt from its parts, so that a browser cannot read another host out of it than was checked.
    return url->Origin() + url->PathAndQuery() + (url->Fragment.empty() ? "" : "#" + url->Fragment);
}

std::string KorvaneWalletClient::NormalizeQvcAffiliateRef(std::string_view raw)
{
    // Capitals come before the checks, so " pibbo-ab1 " is accepted as "PIBBO-AB1", just nine
    // characters long, while "PIBBO-AB" is too short.
    const auto code = Text::ToUpper(Text::Trim(raw));
    const auto isAllowed = [](unsigned char c) { return Text::IsAsciiLetter(c) || Text::IsAsciiDigit(c) || c == '-'; };
    const bool isValid = code.starts_with("PIBBO-") && code.size() >= MinReferralLength &&
                         code.size() <= MaxReferralLength && std::ranges::all_of(code, isAllowed);
    return isValid ? code : "";
}

std::string KorvaneWalletClient::GetActiveFirstTouchQvcRef()
{
    auto code = NormalizeQvcAffiliateRef(Prefs::GetString(PrefKeyQvcRef));
    // A missing or unreadable expiry counts as 0, which is long past, so such a code is removed
    // below. A code also lapses in the very second of its expiry.
    if (code.empty() || Time::UnixSeconds() < ParseInt64(Prefs::GetString(PrefKeyQvcRefExp)).value_or(0))
        return code;
    Prefs::DeleteKey(PrefKeyQvcRef);
    Prefs::DeleteKey(PrefKeyQvcRefExp);
    Prefs::Save();
    return {};
}

std::string KorvaneWalletClient::CaptureFirstTouchQvcRef(std::string_view raw)
{
    // This also clears a lapsed code, which makes room for the new one. A code in force is
    // returned unchanged and its time is not extended.
    if (auto active = GetActiveFirstTouchQvcRef(); !active.empty())
        return active;
    auto code = NormalizeQvcAffiliateRef(raw);
    // An invalid code is not stored, so it cannot take the place of the first valid one. A code
    // captured at second 1,000,000 expires at 3,592,000.
    if (!code.empty())
    {
        Prefs::SetString(PrefKeyQvcRef, code);
        Prefs::SetString(PrefKeyQvcRefExp, std::to_string(Time::UnixSeconds() + QvcFirstTouchTtlSeconds));
        Prefs::Save();
    }
    return code;
}
} // namespace ZuviQuest::Network
