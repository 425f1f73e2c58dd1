#pragma once

#include "Engine/Ui/UiComponent.h"

namespace Engine
{
/// Fades a subtree or switches its input off. Groups inside groups combine.
class AlphaGroup final : public UiComponent, public Cloneable<AlphaGroup>
{
public:
    float Alpha() const { return _alpha; }
    /// Clamped to 0..1. An invisible group still takes input.
    void SetAlpha(float alpha);

    /// Off, the controls inside are disabled.
    bool IsInteractable() const { return _isInteractable; }
    void SetInteractable(bool interactable);
    /// Whether an enabled group of the current world has interaction off; while none has, no control need look up.
    static bool IsAnyForbidding();

    /// Off, the pointer passes through to what lies behind.
    bool BlocksInput() const { return _blocksInput; }
    void SetBlocksInput(bool blocks);

    void CopyFrom(const AlphaGroup& original, const CloneMap&);

private:
    void OnEnable() override;
    void OnDisable() override;
    void RefreshControls();
    /// Counts the group among the forbidding ones exactly while it is enabled with interaction off.
    void Count();

    float _alpha = 1;
    bool _isInteractable = true;
    bool _blocksInput = true;
    bool _isEnabledHere = false; ///< From OnEnable to OnDisable.
    bool _isCounted = false;
};
} // namespace Engine
