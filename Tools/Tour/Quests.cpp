/*
 * Makes two visits: one turns the camera to a known billboard, the other shows the quest card
 * folded and then open.
 */
#include "Engine/Render/Camera.h"
#include "Scripts/Character/CameraFollow.h"
#include "Scripts/Network/LiveBillboardSpawner.h"
#include "Tests/Support/App/QuestCard.h"
#include "Tools/Tour/Tour.h"

namespace Testing
{
TEST_P(Tour, Billboards)
{
    EnterTown();
    LiveBillboardSpawner& spawner = *LiveBillboardSpawner::Instance();
    ASSERT_TRUE(RunUntil([&] { return spawner.Status() == "ready"; }, 20));
    const LiveBillboardSpawner::Display* board = spawner.Find("3f9b8c1e-2a4d-4e6f-8b1a-5c7d9e0f1a2b");
    // Ends the visit before the null board could be dereferenced below.
    ASSERT_NE(board, nullptr);
    CameraFollow& camera = *FindFirst<CameraFollow>();
    camera.ResetToNorth();
    camera.FocusOn(board->Root->Position() + Vec3(0, 3, 0), 3);
    Shot("map-billboard", 1.5);
}

TEST_P(Tour, QuestCard)
{
    EnterTown();
    QuestTodoList& card = ShowQuestCard(false);
    Shot("quests-folded");
    card.Toggle();
    // These words are given without T, so the quest has to read the same in both languages.
    Tap("Check in at a ZuviPoint");
    Shot("quests-open", 1);
}
} // namespace Testing
