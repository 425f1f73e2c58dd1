/*
 * Pictures a raid from portal to victory, letting time bring the first two stages and damage the
 * last two.
 */
#include "Scripts/AR_Raid_Prototype/Monster/MonsterController.h"
#include "Scripts/AR_Raid_Prototype/Monster/MonsterWeakpoint.h"
#include "Tools/Tour/Tour.h"

namespace Testing
{
TEST_P(Tour, ArRaid)
{
    Options.Scene = "ar-raid";
    // The scene option is set first so that the restart picks it up.
    Restart();
    Shot("ar-raid-portal", 1.8);
    Shot("ar-raid-warning", 2.9);
    FindFirst<ARRaid::MonsterWeakpoint>()->TakeDamage(500);
    Shot("ar-raid-stagger", 1);
    FindFirst<ARRaid::MonsterController>()->TakeDamage(3000);
    Shot("ar-raid-victory");
}
} // namespace Testing
