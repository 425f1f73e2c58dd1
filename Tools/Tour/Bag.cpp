/*
 * Two parameterised tours drive the app by tapping controls, found by name or by label, and take
 * pictures between the taps. Creation needs no more than a guest sign-in, while Bag enters the
 * town first.
 */
#include "Scripts/Core/AppManager.h"
#include "Scripts/Core/PibboCareSystem.h"
#include "Tests/Support/App/Wallet.h"
#include "Tools/Tour/Tour.h"

namespace Testing
{
TEST_P(Tour, Creation)
{
    SignInAsGuest();
    Shot("creation-pibbo", 1.2);
    for (const char* preset : {"bibo", "sprout", "lumi", "blaze", "berry"})
    {
        Tap(Named{"NextBtn"});
        Shot(std::string("creation-") + preset, 0.8);
    }
    TypeInto(Named{"InputBg"}, "ab");
    Shot("creation-name-error");
}

TEST_P(Tour, Bag)
{
    EnterTown();
    AppManager::Instance()->OpenBag();
    Shot("bag-items");
    Tap("Matcha Boba");
    Shot("bag-item-card");
    PressBack();
    AppManager::Instance()->OpenBag();
    Tap("Wardrobe");
    Shot("bag-wardrobe");
    Tap(T("Wallet", "Dompet"));
    Shot("bag-wallet");
    Tap("Portal");
    Shot("bag-portal");
    Tap(Named{"CloseBtn"});
    // The bag is opened again after the link, so that the same tab gives a second picture to set
    // against bag-wallet.
    LinkWallet();
    AppManager::Instance()->OpenBag();
    Tap(T("Wallet", "Dompet"));
    Shot("bag-wallet-linked");
    Tap(Named{"CloseBtn"});
    PibboCareSystem::Instance()->AwardDirectReward(0, 400);
    Shot("evolution", 1);
}
} // namespace Testing
