#pragma once

#include "Scripts/AR_Field_Test/Arena/EncounterSpace.h"
#include "Scripts/AR_Field_Test/Presentation/IARDiagnosticPresentation.h"
#include "Scripts/Game.h"

#include <vector>

namespace ZuviQuest::AR::ContentReview
{
class PortalMonsterReview;
}

namespace ZuviQuest::ARRaid::Phase0
{
class WorldAnchorManager;
class ARFieldTestWizard;
} // namespace ZuviQuest::ARRaid::Phase0

namespace ZuviQuest::AR::DiagnosticAdapter
{
using ARRaid::Phase0::ArenaParticipant;
using ARRaid::Phase0::PortalArrivalState;

/// The animated monster with its own portal, as the field test's presentation: the first 4.47 s of the review
/// timeline are the arrival, the monster has 1250 health points (10 per hit), and in the movement test the arena AI
/// chooses which part of the timeline it shows.
class RiggedDiagnosticPresentation : public Component, public ARRaid::Phase0::IARDiagnosticPresentation
{
public:
    static constexpr int HitDamage = 10;
    static constexpr int MaximumHealth = 1250;

    struct References
    {
        ContentReview::PortalMonsterReview* Review = nullptr;
        Node* LegacyMonster = nullptr;
        Node* LegacyPortal = nullptr;
        Collider* Hitbox = nullptr;
    };

    explicit RiggedDiagnosticPresentation(const References& references);

    PortalArrivalState State() const override { return _state; }
    bool IsAlive() const override;
    int Health() const override;
    int MaxHealth() const override { return MaximumHealth; }
    Node* MonsterPose() const override;
    bool TryGetVisibleBounds(Bounds& bounds) const override;
    bool OwnsHitCollider(const Collider& collider) const override;
    Routine<bool> PlayArrivalAsync(std::function<bool()> mayAdvance) override;
    void SetReliable(bool reliable) override { _reliable = reliable; }
    void ResetPresentation() override;
    void ReceiveDiagnosticHit() override;

    /// Participants supplied from outside; null runs the local camera as participant 0.
    const std::vector<ArenaParticipant>* ParticipantSnapshot = nullptr;
    void AdvancePresentation(float seconds, bool movementAllowed);
    void ApplyArenaPose();
    int Hits() const { return _hits; }

protected:
    void OnAwake() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void HideLegacy();
    void PoseAlive(float seconds, bool movementAllowed);

    Ref<ContentReview::PortalMonsterReview> _review;
    Ref<Node> _legacyMonster, _legacyPortal;
    Ref<Collider> _hitbox;
    PortalArrivalState _state = PortalArrivalState::Dormant;
    bool _active = false;
    bool _reliable = false;
    int _generation = 0;
    int _hits = 0;
    float _idleTime = 0;
    float _deathTime = 0;
    float _hitReactionTime = -1;
    Ref<ARRaid::Phase0::WorldAnchorManager> _anchor;
    Ref<ARRaid::Phase0::ARFieldTestWizard> _wizard;
    std::vector<ArenaParticipant> _localParticipant;
};
} // namespace ZuviQuest::AR::DiagnosticAdapter
