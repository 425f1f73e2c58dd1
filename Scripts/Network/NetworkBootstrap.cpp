#include "Scripts/Network/NetworkBootstrap.h"

#include "Engine/Core/Text.h"
#include "Scripts/Network/ApiClient.h"
#include "Scripts/Network/AuthClient.h"
#include "Scripts/Network/RealtimeClient.h"

namespace ZuviQuest::Network
{
void NetworkBootstrap::OnStart()
{
    RealtimeClient& realtime =
        RealtimeClient::Instance() ? *RealtimeClient::Instance() : GetNode().Add<RealtimeClient>();
    ApiClient* api = ApiClient::Instance();
    if (!api)
        return;
    realtime.Configure(api->WsBaseUrl);
    api->OnAuthRefreshed.Subscribe(this, &NetworkBootstrap::ConnectSocket);
    api->OnAuthCleared.Subscribe(this, [] {
        if (RealtimeClient* client = RealtimeClient::Instance())
            client->Disconnect("auth-cleared");
    });
    if (api->IsAuthenticated())
        ConnectSocket();
}

void NetworkBootstrap::ConnectSocket()
{
    RealtimeClient* realtime = RealtimeClient::Instance();
    if (!realtime)
        return;
    // A socket of an earlier session would go on bringing that account's events, and none of this one's.
    const ApiClient& api = *ApiClient::Instance();
    if (std::exchange(_socketGeneration, api.SessionGeneration()) != api.SessionGeneration() && realtime->HasSocket())
        realtime->Disconnect("session-changed");
    realtime->Connect(api.AccessToken());
}

Routine<std::string> NetworkBootstrap::SanityCheck()
{
    if (!ApiClient::Instance() || !ApiClient::Instance()->IsAuthenticated())
        co_return "NOT_AUTHED";
    const auto me = co_await AuthClient::Me();
    if (!me.IsSuccess)
    {
        Log::Warning("[ZuviQuest.Network] /me failed: {0}", me.ToString());
        co_return Text::OrIfEmpty(me.ErrorCode, "ERROR");
    }
    Log::Message("[ZuviQuest.Network] Authenticated as {} (level {}, balance {} ZUVI)", me.Data->DisplayName,
                 me.Data->Level, me.Data->ZuviBalance);
    co_return "OK";
}
} // namespace ZuviQuest::Network
