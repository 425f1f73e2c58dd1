#pragma once

#include "Scripts/AR_Field_Test/Session/ARAnchor.h"

#include <memory>

namespace ZuviQuest::ARRaid::Phase0
{
class ARSessionOrigin;

/// What the anchors did since the last report. A removed anchor is still alive while its handlers run.
struct ARAnchorsChanged
{
    std::vector<std::pair<Platform::TrackableId, Ref<ARAnchor>>> Removed;
    std::vector<Ref<ARAnchor>> Updated;
};

/// Keeps an `ARAnchor` for every anchor that the session registers, under the trackables parent of the session
/// origin on the same node.
class ARAnchorManager : public Component
{
public:
    /// The session's anchor service, or null.
    std::shared_ptr<Platform::ARAnchorService> Subsystem() const;
    /// On the same node, or null.
    ARSessionOrigin* Origin() const;
    /// The registered anchor of that id, or null.
    ARAnchor* GetAnchor(Platform::TrackableId id) const;
    /// Asks the session to remove it; false when refused.
    bool TryRemoveAnchor(ARAnchor& anchor);
    int TrackableCount() const;

    /// Removed pairs first, then updated anchors; raised before removed anchors are destroyed.
    Event<const ARAnchorsChanged&> AnchorsChanged;

private:
    void OnAwake() override;
    void Apply(const Platform::AnchorChanges& changes);
    void Place(ARAnchor& anchor) const;

    std::vector<Ref<ARAnchor>> _anchors;
};
} // namespace ZuviQuest::ARRaid::Phase0
