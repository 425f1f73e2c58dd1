/*
 * Turns the session's anchor changes into scene nodes and passes updates and removals on to
 * subscribers; additions create nodes but are not reported. Removal takes two steps: the request
 * only goes to the service, and the node is destroyed when the session lists the anchor as
 * removed.
 */
#include "Scripts/AR_Field_Test/Session/ARAnchorManager.h"

#include "Scripts/AR_Field_Test/Session/ARSessionBehaviour.h"
#include "Scripts/AR_Field_Test/Session/ARSessionOrigin.h"

namespace ZuviQuest::ARRaid::Phase0
{
std::shared_ptr<Platform::ARAnchorService> ARAnchorManager::Subsystem() const
{
    const auto* session = ARSessionBehaviour::Subsystem();
    return session ? session->AnchorService() : nullptr;
}

ARSessionOrigin* ARAnchorManager::Origin() const
{
    return GetNode().Get<ARSessionOrigin>();
}

ARAnchor* ARAnchorManager::GetAnchor(Platform::TrackableId id) const
{
    for (const auto& anchor : _anchors)
        if (anchor && anchor->TrackableId() == id)
            return anchor.Get();
    return nullptr;
}

bool ARAnchorManager::TryRemoveAnchor(ARAnchor& anchor)
{
    const auto service = Subsystem();
    return service && service->IsRunning() && service->Remove(anchor.TrackableId());
}

int ARAnchorManager::TrackableCount() const
{
    return int(std::ranges::count_if(_anchors, [](const Ref<ARAnchor>& anchor) { return bool(anchor); }));
}

void ARAnchorManager::OnAwake()
{
    // The only subscription, so the session has to exist by the time this runs.
    if (auto* session = ARSessionBehaviour::Subsystem())
        session->OnAnchorsChanged.Subscribe(this, &ARAnchorManager::Apply);
}

void ARAnchorManager::Apply(const Platform::AnchorChanges& changes)
{
    const auto* origin = Origin();
    Node* parent = origin && origin->TrackablesParent ? origin->TrackablesParent.Get() : &GetNode();
    for (const auto& data : changes.Added)
    {
        auto& anchor = parent->AddChild("ARAnchor " + data.Id.ToString()).Add<ARAnchor>();
        anchor._data = data;
        Place(anchor);
        _anchors.emplace_back(anchor);
    }
    ARAnchorsChanged report;
    // Additions are already in the list here, so an id that is both added and updated in one batch
    // is found.
    for (const auto& data : changes.Updated)
        if (ARAnchor* anchor = GetAnchor(data.Id))
        {
            anchor->_data = data;
            Place(*anchor);
            report.Updated.emplace_back(anchor);
        }
    // An id without a live anchor is still reported, paired with null, so handlers must check the
    // second member.
    for (const auto id : changes.Removed)
        report.Removed.emplace_back(id, GetAnchor(id));
    if (!report.Removed.empty() || !report.Updated.empty())
        AnchorsChanged.Raise(report);
    // Only now, so that whoever hangs under a removed anchor could step off it first.
    for (const auto& [id, anchor] : report.Removed)
        if (anchor)
            anchor->GetNode().Destroy();
    // The null test comes first because an empty reference has no id to compare.
    std::erase_if(_anchors, [&](const Ref<ARAnchor>& anchor) {
        return !anchor || std::ranges::any_of(changes.Removed, [&](auto id) { return id == anchor->TrackableId(); });
    });
}

void ARAnchorManager::Place(ARAnchor& anchor) const
{
    const auto* origin = Origin();
    // Anchor data stays in session space; only the node gets the converted pose, or the raw one
    // without an origin.
    anchor.GetNode().SetWorldPose(origin ? origin->ToWorld(anchor._data.Pose) : anchor._data.Pose);
}
} // namespace ZuviQuest::ARRaid::Phase0
