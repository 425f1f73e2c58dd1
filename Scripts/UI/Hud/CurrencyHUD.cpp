/*
 * Shows coin and gem totals by listening to a currency source: binding or enabling subscribes and
 * draws the current totals at once, and later changes arrive through Refresh.
 */
#include "Scripts/UI/Hud/CurrencyHUD.h"

#include "Engine/Core/Format.h"
#include "Engine/Ui/UiLabel.h"
#include "Scripts/Core/CurrencySystem.h"

namespace ZuviQuest::UI
{
void CurrencyHUD::Bind(CurrencySystem* source)
{
    // Must run before _currency changes, since Unsubscribe acts on the source held there.
    Unsubscribe();
    _currency = source;
    if (!source)
        return;
    Subscribe();
    Refresh(source->Coins(), source->Gems());
}

void CurrencyHUD::Refresh(int coins, int gems)
{
    if (coinText)
        coinText->SetText(FormatNumber(coins, "N0"));
    if (gemText)
        gemText->SetText(FormatNumber(gems, "N0"));
}

void CurrencyHUD::Subscribe()
{
    // Drops an earlier subscription first, so Bind followed by OnEnable leaves one callback.
    Unsubscribe();
    if (CurrencySystem* source = _currency.Get())
        source->CurrencyChanged.Subscribe(this, &CurrencyHUD::Refresh);
}

void CurrencyHUD::Unsubscribe()
{
    if (CurrencySystem* source = _currency.Get())
        source->CurrencyChanged.Unsubscribe(this);
}

void CurrencyHUD::OnEnable()
{
    if (CurrencySystem* source = _currency.Get())
    {
        Subscribe();
        // Catches up on changes missed while disabled.
        Refresh(source->Coins(), source->Gems());
    }
}

void CurrencyHUD::OnDisable()
{
    Unsubscribe();
}

void CurrencyHUD::OnStart()
{
    if (_currency)
        return;
    if (auto* found = FindFirst<CurrencySystem>())
        return Bind(found);
    if (coinText)
        coinText->SetText("12,450");
    if (gemText)
        gemText->SetText("320");
}
} // namespace ZuviQuest::UI
