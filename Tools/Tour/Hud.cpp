/*
 * Tours the map HUD in one town session, through its toast, quests, shop, location, pets and
 * billboard views, and ends with a linked wallet. Some panels open by a tap and others by a direct
 * call on MapHudPanels.
 */
#include "Engine/Render/Texture.h"
#include "Scripts/Core/PibboCareSystem.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Tests/Support/App/Wallet.h"
#include "Tools/Tour/Tour.h"

namespace Testing
{
TEST_P(Tour, Hud)
{
    EnterTown();
    MapHudPanels& hud = *FindFirst<MapHudPanels>();
    MapHudPanels::Notify(T("Check-in reward received!", "Hadiah check-in diterima!"));
    Shot("hud-toast", 0.5);
    RunFor(2);

    // The wait sits in the loop's step, so it follows each of the three calls, the last one
    // included.
    for (int i = 0; i < 3; ++i, RunFor(1.3))
        PibboCareSystem::Instance()->PetPibbo();
    Tap(T("QUEST", "QUEST"));
    Shot("hud-quests");
    hud.OpenShop();
    Shot("hud-shop");
    Tap("Starlight Elixir");
    Tap("Golden Bento");
    Shot("hud-shop-refused", 0.3);
    hud.CloseImmediateExternal();
    RunFor(2); // lets the refusal's toast run out, so that it does not cover the location sheet
    Tap(Named{"LocationButton"});
    Shot("hud-location");
    hud.OpenPets();
    RunFor(0.5);
    Tap("Equip companion");
    Shot("hud-pets");
    hud.OpenBillboard("tour", "Batam Night Market", "Kopi Nusantara", Texture::Load("PibboGo/PibboGo_LoginBG"));
    Shot("hud-billboard");
    hud.CloseImmediateExternal();
    LinkWallet();
    Shot("hud-wallet-linked");
}
} // namespace Testing
