/*
 * Declares a component that writes a currency source's coin and gem totals into two labels.
 */
#pragma once

#include "Scripts/Game.h"

namespace Engine
{
class UiLabel;
}

namespace ZuviQuest::Core
{
class CurrencySystem;
}

namespace ZuviQuest::UI
{
/// The coin and gem counters of a `CurrencySystem`.
class CurrencyHUD final : public Component
{
public:
    Ref<UiLabel> coinText;
    Ref<UiLabel> gemText;

    void Bind(CurrencySystem* source);
    void Refresh(int coins, int gems);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void Subscribe();
    void Unsubscribe();

    // The source subscribed to; empty until Bind, which OnStart calls if it finds one.
    Ref<CurrencySystem> _currency;
};
} // namespace ZuviQuest::UI
