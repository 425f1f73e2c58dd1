#pragma once

#include "Engine/Ui/Immediate/Gui.h"
#include "Scripts/Game.h"

namespace ZuviQuest::ARRaid::Phase0
{
class WorldAnchorManager;

/// Tells the user which way to turn when the test target lies outside a comfortable forward cone: a chevron with
/// "Putar ke kiri" or "Putar ke kanan" at the matching screen edge. Active only while a placement test runs and its
/// presentation is reliable.
class DirectionalIndicator : public Component, public GuiHandler
{
public:
    static constexpr float DefaultComfortHalfAngleDegrees = 35;

    explicit DirectionalIndicator(Node* target = nullptr) : _target(target) {}

    float ComfortHalfAngle = DefaultComfortHalfAngleDegrees;

    bool IsTargetInComfortFOV() const { return _isTargetInComfortFOV; }
    /// Signed, in degrees; positive when the target lies to the right.
    float CurrentAngleDelta() const { return _currentAngleDelta; }
    /// -1 turn left, +1 turn right.
    int DirectionSign() const { return _directionSign; }
    /// In comfort, direction sign.
    Event<bool, int> OnTargetFOVStateChanged;

    void SetTarget(Node* target) { _target = target; }
    void EvaluateTargetAngle();
    /// Two white bars from the tip, pointing left (direction -1) or right (+1).
    static void DrawChevron(Gui& gui, float tipX, float tipY, int direction, float scale);

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnGui(Gui& gui) override;

private:
    Ref<Node> _target;
    bool _isTargetInComfortFOV = true;
    float _currentAngleDelta = 0;
    int _directionSign = 1;
    Ref<WorldAnchorManager> _anchor;
    std::string _arrowText;
    int _textSign = 0;
};
} // namespace ZuviQuest::ARRaid::Phase0
