#pragma once

#include "Engine/Ui/Button.h"
#include "Engine/Ui/UiLabel.h"
#include "Scripts/Game.h"

#include <functional>

namespace ZuviQuest::UI
{
/// The full-screen safety screen: the SOS countdown, the open SOS, the are-you-safe check and the trusted contacts.
class PibboSafetyOverlay final : public Component
{
public:
    using Hint = std::function<void(const std::string& hint)>;

    static void ShowContacts();
    /// Makes the button the press-and-hold SOS trigger; `hint` shows what a short press should have been.
    static void AttachHold(Button& button, UiLabel* label, Hint hint);
};
} // namespace ZuviQuest::UI
