// The active order record: saving it whole, loading it, forgetting it, and its audit trail.

#include "Scripts/Core/Commerce/PibboCommerceEngine.h"

#include "Engine/Core/DateTime.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Services.h"
#include "Engine/Core/Time.h"
#include "Engine/Storage/Preferences.h"
#include "Platform/KeyStore.h"

namespace ZuviQuest::Core
{
namespace
{
/// The hand-over secrets, which the saved form carries only encrypted.
constexpr std::string_view ProtectedKeys[] = {"ReleaseSecret", "PickupOrHandoverPin", "DropoffPin"};

/// Saved cart lines keep the members' own names, while the wire names them in camel case.
Json WithPascalCaseKeys(const Json& item)
{
    if (!item.IsObject())
        return item;
    Json renamed = Json::Object();
    for (const JsonMember& member : item.Members())
    {
        std::string name = member.Name;
        if (!name.empty())
            name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        renamed.Set(name, member.Value);
    }
    return renamed;
}

Json SavedForm(const PibboActiveOrder& order)
{
    Json document = ToDocument(order);
    const Platform::KeyStore& keys = Service<Platform::KeyStore>();
    for (std::string_view key : ProtectedKeys)
        document.Set(key, keys.Protect(document[key].Text()));
    Json items = Json::Array();
    for (const Json& item : document["Items"].Items())
        items.Add(WithPascalCaseKeys(item));
    document.Set("Items", std::move(items));
    return document;
}

/// False when a secret was altered or belongs to another device's key. A secret saved in plain text by an earlier
/// version reads as it is.
bool RevealSecrets(Json& document)
{
    const Platform::KeyStore& keys = Service<Platform::KeyStore>();
    for (std::string_view key : ProtectedKeys)
    {
        const Json* stored = document.Find(key);
        if (!stored || !stored->IsText())
            continue;
        const auto secret = keys.Reveal(stored->Text());
        if (!secret)
            return false;
        document.Set(key, *secret);
    }
    return true;
}

std::optional<PibboActiveOrder> ParseSaved(std::string_view text)
{
    auto document = Json::Parse(text);
    if (!document || !document->IsObject() || !RevealSecrets(*document))
        return std::nullopt;
    auto order = FromDocument<PibboActiveOrder>(*document);
    if (!order)
        return std::nullopt;
    return std::move(*order);
}
} // namespace

void PibboCommerceEngine::SaveActiveOrder()
{
    if (!_activeOrder)
        return;
    // One key in one write: the store keeps the old record or the new one, never a mix.
    Prefs::SetString(PrefActiveOrderKey, SavedForm(*_activeOrder).Dump());
    Prefs::Save();
}

void PibboCommerceEngine::LoadActiveOrder()
{
    const std::string text = Prefs::GetString(PrefActiveOrderKey);
    if (text.empty())
        return;
    auto order = ParseSaved(text);
    if (!order || order->OrderId.empty())
    {
        // What is stored stays until the next save or clear replaces it.
        Log::Warning("[PibboCommerceEngine] The saved order could not be read; starting without one.");
        return;
    }
    _activeOrder = std::make_shared<PibboActiveOrder>(std::move(*order));
}

void PibboCommerceEngine::ClearActiveOrder()
{
    _activeOrder = nullptr;
    Prefs::DeleteKey(PrefActiveOrderKey);
    Prefs::Save();
    OnOrderStateChanged.Raise();
}

void PibboCommerceEngine::AppendAudit(std::string_view line)
{
    if (!_activeOrder)
        return;
    const auto local = DateTime::FromUnixSeconds(Time::UnixSeconds() + Time::LocalOffset().count());
    auto& trail = _activeOrder->AuditTrail;
    trail.push_back(local.ToString("HH:mm:ss") + " " + std::string(line));
    while (trail.size() > MaxAuditLines)
        trail.erase(trail.begin());
}

void PibboCommerceEngine::SaveAndAnnounce()
{
    SaveActiveOrder();
    OnOrderStateChanged.Raise();
}

void PibboCommerceEngine::NoteReceiptPhoto(std::string path)
{
    if (_activeOrder)
        _activeOrder->ReceiptPhotoPath = std::move(path);
}

bool PibboCommerceEngine::IsLive(const PibboActiveOrder* order)
{
    return order && !order->ServerOrderId.empty();
}

bool PibboCommerceEngine::IsTerminalStatus(const KnownWord<Network::OrderStatus>& status)
{
    using enum Network::OrderStatus;
    return status == Completed || status == Cancelled || status == CancelledNoDriver || status == Disputed;
}
} // namespace ZuviQuest::Core
