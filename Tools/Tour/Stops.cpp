/*
 * Turns the map camera to two monuments, a mystery drop and a piece of loot, then opens a stop,
 * spins it and takes the reward. The cooldown picture depends on that spin, so it comes last.
 */
#include "Scripts/Character/CameraFollow.h"
#include "Scripts/Map/PibboMysteryDropSpawner.h"
#include "Scripts/Map/PibboStopWorldSystem.h"
#include "Scripts/Map/WorldLootMarker.h"
#include "Scripts/Network/WorldLootManager.h"
#include "Tools/Tour/Tour.h"

namespace Testing
{
TEST_P(Tour, Stops)
{
    EnterTown();
    CameraFollow& camera = *FindFirst<CameraFollow>();
    const auto lookAt = [&camera](Vec3 point) { camera.FocusOn(point, 3); };

    lookAt(PibboStopWorldSystem::Instance()->Monuments().front().Root->Position() + Vec3(0, 2, 0));
    Shot("map-stop-hub", 1.2);
    lookAt(PibboStopWorldSystem::Instance()->Monuments().back().Root->Position() + Vec3(0, 2, 0));
    Shot("map-stop-lantern", 1.2);
    lookAt(PibboMysteryDropSpawner::Instance()->Drops().back().BasePos + Vec3(0, 1, 0));
    Shot("map-mystery-drop", 1.2);
    // Loot may take a while to appear, so up to 35 seconds are allowed; front() below needs at
    // least one marker.
    ASSERT_TRUE(RunUntil([] { return !WorldLootManager::Instance()->Markers().empty(); }, 35));
    lookAt(WorldLootManager::Instance()->Markers().front()->GetNode().Position() + Vec3(0, 1, 0));
    Shot("map-world-loot", 1.2);

    // Taps the monument of the first picture, at a spot 2.2 units above its root.
    TapInWorld(PibboStopWorldSystem::Instance()->Monuments().front().Root->Position() + Vec3(0, 2.2f, 0));
    Shot("stop-card");
    Tap(T("SPIN PIBBOSPIN", "PUTAR PIBBOSPIN"));
    Shot("stop-spin-reward", 2);
    Tap(T("AWESOME! TAKE IT", "KEREN! AMBIL"));
    Shot("stop-card-cooldown");
}
} // namespace Testing
