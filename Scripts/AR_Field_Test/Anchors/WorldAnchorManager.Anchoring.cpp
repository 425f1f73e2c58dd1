/*
 * Ties the target to a native AR anchor and gives the anchor back when it is no longer wanted. An
 * attempt goes from TryAnchorCurrentTargetPoseAsync through RunAnchorAttempt to Adopt, and
 * FinishAnchorAttempt removes whatever was created but not adopted. The active anchor, its id and
 * its provider are set together and cleared together. A removal that fails is queued in
 * _pendingAnchorRemovals, and RetryPendingAnchorRemovals works through that queue until the
 * provider confirms or the anchor is reported as removed.
 */
#include "Scripts/AR_Field_Test/Anchors/WorldAnchorManager.h"

#include "Scripts/AR_Field_Test/FieldTest.h"
#include "Scripts/AR_Field_Test/Presentation/IARDiagnosticPresentation.h"
#include "Scripts/AR_Field_Test/Presentation/PortalEmergenceController.h"
#include "Scripts/AR_Field_Test/Session/ARAnchorManager.h"
#include "Scripts/AR_Field_Test/Session/ARNames.h"
#include "Scripts/AR_Field_Test/Session/ARPlane.h"
#include "Scripts/AR_Field_Test/Session/ARSessionBehaviour.h"
#include "Scripts/AR_Field_Test/Session/ARSessionOrigin.h"

namespace ZuviQuest::ARRaid::Phase0
{
namespace
{
// Counted from the provider's answer, not from the request.
constexpr float RegistrationSeconds = 5;
constexpr float CleanupRetrySeconds = 0.5f;

const char* SessionText()
{
    const auto* session = ARSessionBehaviour::Subsystem();
    return session ? SessionStateName(session->State()) : "None";
}

const char* ReasonText()
{
    const auto* session = ARSessionBehaviour::Subsystem();
    return session ? ReasonName(session->Reason()) : "None";
}

/// Waits for the platform's answer to an anchor request.
Routine<Platform::AnchorResult> AwaitAnchorAdd(std::shared_ptr<Platform::ARAnchorService> provider, Pose pose)
{
    // Shared with the callback, so an answer that comes after the routine is gone still has
    // somewhere to be stored.
    const auto answer = std::make_shared<std::optional<Platform::AnchorResult>>();
    provider->Add(pose, [answer](Platform::AnchorResult result) { *answer = std::move(result); });
    co_await Until([answer] { return answer->has_value(); });
    co_return **answer;
}
} // namespace

bool WorldAnchorManager::IsNativeAnchorResultValid(const Platform::AnchorResult& result)
{
    // A success status is not enough: the id must be valid and the anchor must not name itself as
    // its parent.
    return result.IsSuccess() && result.Anchor.Id.IsValid() && result.Anchor.ParentId != result.Anchor.Id;
}

/// One anchoring attempt, shared between its steps.
struct WorldAnchorManager::AnchorAttempt
{
    // Compared through IsCurrent after a wait, to notice that a newer operation has taken over.
    int Version = 0;
    Pose Requested{{}, Quat(1, 0, 0, 0)};
    std::shared_ptr<Platform::ARAnchorService> Provider;
    // Stays invalid until the provider reports success. Valid while Adopted is still false means
    // there is an anchor to remove.
    Platform::TrackableId Created;
    bool Adopted = false;
    Pose SessionPose{{}, Quat(1, 0, 0, 0)};
    float RegistrationDeadline = 0;
};

// Returns true only if an anchor was adopted. Refusals, an outdated operation and exceptions all
// end in false, and the first two need not throw.
Routine<bool> WorldAnchorManager::TryAnchorCurrentTargetPoseAsync(int operationVersion)
{
    if (!_arAnchorManager || !_monsterTargetTransform || _isAnchorCreationPending)
        co_return false;
    // Set before the first wait, so a second call made meanwhile returns false at once.
    _isAnchorCreationPending = true;
    const auto attempt = std::make_shared<AnchorAttempt>();
    attempt->Version = operationVersion;
    attempt->Requested = _monsterTargetTransform->WorldPose();
    attempt->Provider = _arAnchorManager->Subsystem();
    std::exception_ptr failure;
    try
    {
        co_await RunAnchorAttempt(attempt);
    }
    catch (...)
    {
        failure = std::current_exception();
    }
    // An outdated attempt must not overwrite the LastError of the operation that replaced it, so
    // its exception is dropped. Its anchor is still cleaned up below.
    if (failure && IsCurrent(operationVersion))
        try
        {
            std::rethrow_exception(failure);
        }
        catch (const std::exception& error)
        {
            LastError = error.what();
            Log::Error("[WorldAnchorManager] Anchor add/registration exception: {}: {}", FailureTypeName(error),
                       error.what());
        }
    FinishAnchorAttempt(*attempt);
    co_return attempt->Adopted;
}

/// Runs when the attempt completes, never while it waits: an anchor that was made but not adopted must not stay.
void WorldAnchorManager::FinishAnchorAttempt(const AnchorAttempt& attempt)
{
    if (!attempt.Adopted && attempt.Created.IsValid() && attempt.Provider)
        try
        {
            const bool removed = RemoveOrDeferOwnedAnchor(attempt.Created, attempt.Provider);
            Log::Message("[WorldAnchorManager] Unadopted native anchor cleanup: id={}, removed={}.",
                         attempt.Created.ToString(), removed ? "True" : "False");
        }
        catch (const std::exception& error)
        {
            Log::Error("[WorldAnchorManager] Native anchor cleanup failed: {}", error.what());
        }
    // The attempt can end after the manager itself, so the flag is written only while the manager
    // is alive.
    if (IsAlive())
        _isAnchorCreationPending = false;
}

// Asks the provider for an anchor, then waits for the framework to register it. Expected refusals
// set LastError and return, while a subsystem that stops or a registration that times out throws,
// to be reported by the caller.
Routine<> WorldAnchorManager::RunAnchorAttempt(std::shared_ptr<AnchorAttempt> attempt)
{
    // A reference into the attempt, which the routine's own shared pointer keeps alive across the
    // waits.
    const auto& provider = attempt->Provider;
    const ARSessionOrigin* origin = _arAnchorManager->Origin();
    if (!_arAnchorManager->IsActiveAndEnabled() || !provider || !provider->IsRunning() || !origin ||
        !origin->TrackablesParent)
    {
        LastError = "Anchor subsystem is not running; retry after tracking is ready.";
        co_return;
    }
    attempt->SessionPose = origin->ToSession(attempt->Requested);

    Platform::AnchorResult answer;
    if (ActiveMode == ARDiagnosticMode::SurfaceReference && IsReferencePlaneAttached)
    {
        ARPlane* plane = ReferencePlane();
        // A subsumed plane has been merged into another, so the user has to choose the surface
        // again.
        if (!plane || plane->SubsumedBy())
        {
            LastError = "Permukaan referensi berubah sebelum anchor ditempel. Pilih ulang.";
            co_return;
        }
        const auto attached = provider->Attach(plane->TrackableId(), attempt->SessionPose);
        // The immediate answer for a plane is put into the same result type as the awaited one, so
        // the checks below serve both ways.
        answer.Status = attached ? 0 : 1;
        if (attached)
            answer.Anchor = *attached;
        Log::Message("[WorldAnchorManager] Plane-attached anchor request: plane={}, attached={}.",
                     plane->TrackableId().ToString(), attached ? "True" : "False");
    }
    else
        answer = co_await AwaitAnchorAdd(provider, attempt->SessionPose);

    // Recorded before the stricter check below, so an anchor that was created but is then rejected
    // is still removed by FinishAnchorAttempt.
    if (answer.IsSuccess())
        attempt->Created = answer.Anchor.Id;
    Log::Message("[WorldAnchorManager] Native anchor add: status={}, nativeStatus={}, id={}, tracking={}, session={}, "
                 "reason={}, providerRunning={}, worldPose={}, sessionPose={}.",
                 answer.Status, answer.NativeStatus, answer.Anchor.Id.ToString(), TrackingName(answer.Anchor.Tracking),
                 SessionText(), ReasonText(), provider->IsRunning() ? "True" : "False", PoseText(attempt->Requested),
                 PoseText(attempt->SessionPose));
    if (!IsNativeAnchorResultValid(answer))
    {
        if (IsCurrent(attempt->Version))
            LastError =
                Format("Native anchor add failed ({0}); session={1}, reason={2}. Retry after tracking is ready.",
                       answer.Status, SessionText(), ReasonText());
        co_return;
    }

    attempt->RegistrationDeadline = Time::Real() + RegistrationSeconds;
    while (true)
    {
        // Anything may have changed during the last frame, so this is checked again on every pass.
        // Returning here leaves the anchor unadopted, and it is then removed.
        if (!IsCurrent(attempt->Version) || !IsActiveAndEnabled() || _applicationPaused)
            co_return;
        if (!_arAnchorManager || !_arAnchorManager->IsActiveAndEnabled() || !provider->IsRunning())
            throw std::logic_error("Anchor subsystem stopped before registration.");
        // Looked up before the deadline is tested, so an anchor that appears on the last pass is
        // still adopted.
        if (ARAnchor* anchor = _arAnchorManager->GetAnchor(attempt->Created))
        {
            Adopt(*attempt, *anchor);
            co_return;
        }
        if (Time::Real() >= attempt->RegistrationDeadline)
            throw TimeoutFailure("The native anchor was not registered by the AR framework within 5 seconds.");
        co_await NextFrame();
    }
}

// Makes the registered anchor the active one and hangs the target on it. Needs a target that still
// exists.
void WorldAnchorManager::Adopt(AnchorAttempt& attempt, ARAnchor& anchor)
{
    _activeAnchor = anchor;
    _activeAnchorId = attempt.Created;
    _activeAnchorProvider = attempt.Provider;
    AnchorPoseRevision = 0;
    _lastObservedAnchorPose = anchor.GetNode().WorldPose();
    // From here on FinishAnchorAttempt leaves the anchor alone, since the active fields above now
    // own it.
    attempt.Adopted = true;
    Node& target = *_monsterTargetTransform;
    target.SetParent(&anchor.GetNode(), Keep::LocalPose);
    // Clearing the local pose puts the target exactly where the anchor is, whatever pose it had
    // before.
    target.SetLocalPosition({}).SetLocalRotation(Quat(1, 0, 0, 0)).SetLocalScale(1);
    // Measured after the move: how far the anchor landed from the requested place. A target asked
    // for at x = 1.00 and anchored at x = 1.03 gives 0.03 m.
    AnchorCreationPoseCorrection = Distance(attempt.Requested.Position, target.Position());
    // Starts from the anchor's real state, so the target is shown at once only if tracking is
    // already reliable.
    _wasAnchorReliable = IsAnchorReliable();
    SetTargetPresentationEnabled(_wasAnchorReliable);
    Log::Message("[WorldAnchorManager] Anchor adopted: id={}, tracking={}, creationPoseCorrection={:.4f} m.",
                 attempt.Created.ToString(), TrackingName(anchor.TrackingState()), AnchorCreationPoseCorrection);
}

// Resets what is shown in any case, then detaches the target and removes the anchor if there is
// one. With no active anchor it can be called again without effect on the removal queue.
void WorldAnchorManager::ReleaseActiveAnchor()
{
    if (auto* presentation = DiagnosticPresentation())
        presentation->ResetPresentation();
    if (_portalEmergence)
        _portalEmergence->ResetToDormant();
    ResetCorrectionSmoothing();
    SetReferenceMarkerShown(false);
    // The measurement must go back to the normal visual before the renderers are collected again,
    // or they would still be those of the marker.
    if (_referenceMarker && _measurementVisualTransform == _referenceMarker)
    {
        _measurementVisualTransform = _normalMeasurementVisual;
        RefreshTargetRenderers();
    }
    _referencePlane = nullptr;
    SetTargetPresentationEnabled(false);
    if (!_activeAnchor)
        return;
    // Detached first, so the target is not a child of the anchor's node when the anchor goes. It
    // keeps its place in the world.
    if (_monsterTargetTransform && _monsterTargetTransform->Parent() == &_activeAnchor->GetNode())
        _monsterTargetTransform->SetParent(nullptr, Keep::WorldPose);
    // The id and provider are copied and the fields cleared before the removal. A removal notice
    // for this id then no longer matches the active anchor, so HandleRemovedAnchors does not take
    // it for a loss and stop the encounter.
    const Platform::TrackableId id = _activeAnchorId;
    auto provider =
        _activeAnchorProvider ? _activeAnchorProvider : (_arAnchorManager ? _arAnchorManager->Subsystem() : nullptr);
    _activeAnchor = nullptr;
    _activeAnchorProvider.reset();
    _activeAnchorId = Platform::TrackableId::Invalid();
    try
    {
        // False means the removal has been queued for a later try, not that it is given up.
        if (!RemoveOrDeferOwnedAnchor(id, provider))
        {
            const auto current = _arAnchorManager ? _arAnchorManager->Subsystem() : nullptr;
            Log::Warning("[WorldAnchorManager] Anchor cleanup not confirmed: id={}, providerRunning={}; session "
                         "stop/removal must be verified.",
                         id.ToString(), current ? (current->IsRunning() ? "True" : "False") : "");
        }
    }
    catch (const std::exception& error)
    {
        Log::Error("[WorldAnchorManager] Anchor cleanup exception: {}", error.what());
    }
    AnchorCreationPoseCorrection = 0;
    _wasAnchorReliable = false;
}

// Returns false without trying when the provider is missing or not running, which the callers
// treat as not removed yet.
bool WorldAnchorManager::RemoveOwnedAnchor(Platform::TrackableId id,
                                           const std::shared_ptr<Platform::ARAnchorService>& provider)
{
    if (!provider || !provider->IsRunning())
        return false;
    // Goes through the manager if it knows the anchor and still uses the same provider, so that
    // its own records stay in step. Otherwise the provider is asked directly, as for an anchor
    // that was never registered.
    if (_arAnchorManager)
        if (ARAnchor* anchor = _arAnchorManager->GetAnchor(id);
            anchor && _arAnchorManager->IsActiveAndEnabled() && provider == _arAnchorManager->Subsystem())
            return _arAnchorManager->TryRemoveAnchor(*anchor);
    return provider->Remove(id);
}

// Returns true if nothing is left to remove, which includes an invalid id. A refusal and an
// exception are handled alike: the removal is queued and false returned.
bool WorldAnchorManager::RemoveOrDeferOwnedAnchor(Platform::TrackableId id,
                                                  const std::shared_ptr<Platform::ARAnchorService>& provider)
{
    if (!id.IsValid())
        return true;
    try
    {
        if (RemoveOwnedAnchor(id, provider))
            return true;
    }
    catch (const std::exception& error)
    {
        Log::Warning("[WorldAnchorManager] Anchor cleanup deferred after {}: id={}.", FailureTypeName(error),
                     id.ToString());
    }
    // The same id and provider are queued only once, however often the removal fails.
    const bool queued = std::ranges::any_of(_pendingAnchorRemovals, [&](const PendingAnchorRemoval& pending) {
        return pending.Id == id && pending.Provider == provider;
    });
    if (!queued)
        _pendingAnchorRemovals.push_back({id, provider});
    LastError = std::string(PendingCleanupError);
    // Lets the next call of RetryPendingAnchorRemovals try at once instead of waiting out the half
    // second.
    _nextCleanupRetryTime = 0;
    return false;
}

void WorldAnchorManager::RetryPendingAnchorRemovals()
{
    if (_pendingAnchorRemovals.empty() || Time::Unscaled() < _nextCleanupRetryTime)
        return;
    // Set before the pass, so a removal that keeps failing is tried about twice a second and not
    // on every call.
    _nextCleanupRetryTime = Time::Unscaled() + CleanupRetrySeconds;
    // Runs backwards because entries are erased on the way: with three entries, erasing index 1
    // moves only the one at index 2, which has already been handled.
    for (auto index = std::ptrdiff_t(_pendingAnchorRemovals.size()) - 1; index >= 0; --index)
    {
        // A copy, since the id is still needed for the event after the entry is erased.
        const PendingAnchorRemoval pending = _pendingAnchorRemovals[std::size_t(index)];
        // A provider that is not running cannot confirm anything, so its entry stays in the queue.
        if (!pending.Provider || !pending.Provider->IsRunning())
            continue;
        bool removed = false;
        try
        {
            removed = RemoveOwnedAnchor(pending.Id, pending.Provider);
        }
        catch (const std::exception&)
        {}
        if (!removed)
            continue;
        _pendingAnchorRemovals.erase(_pendingAnchorRemovals.begin() + index);
        Emit([&] { return Format("anchor_cleanup_completed,{0},id={1}", Time::FrameCount(), pending.Id.ToString()); });
    }
    ClearCleanupErrorIfDone();
}

void WorldAnchorManager::ClearCleanupErrorIfDone()
{
    // Clears only the cleanup message; any other error in LastError stays.
    if (_pendingAnchorRemovals.empty() && LastError == PendingCleanupError)
        LastError.clear();
}

// Called once an anchor is reported as removed, when there is nothing left to retry. Entries of
// another provider stay, as the report does not speak for them.
void WorldAnchorManager::DropQueuedRemovals(Platform::TrackableId id)
{
    const auto current = _arAnchorManager ? _arAnchorManager->Subsystem() : nullptr;
    std::erase_if(_pendingAnchorRemovals,
                  [&](const PendingAnchorRemoval& pending) { return pending.Id == id && pending.Provider == current; });
    ClearCleanupErrorIfDone();
}

void WorldAnchorManager::OnAnchorsChanged(const ARAnchorsChanged& changes)
{
    // Removals go first, so the active anchor's fields are already cleared when the updates are
    // handled.
    HandleRemovedAnchors(changes);
    HandleUpdatedAnchors(changes);
}

void WorldAnchorManager::HandleRemovedAnchors(const ARAnchorsChanged& changes)
{
    for (const auto& [id, anchor] : changes.Removed)
    {
        // Done for every removed id, as a queued anchor is usually not the active one.
        DropQueuedRemovals(id);
        if (!_activeAnchorId.IsValid() || id != _activeAnchorId)
            continue;
        Emit([&] { return Format("anchor_removed,{0},{1}", Time::FrameCount(), id.ToString()); });
        // The target keeps its place in the world and does not go with the anchor's node.
        if (_monsterTargetTransform && anchor && _monsterTargetTransform->Parent() == &anchor->GetNode())
            _monsterTargetTransform->SetParent(nullptr, Keep::WorldPose);
        // Cleared before the encounter is stopped, so whatever runs from there finds no active
        // anchor to remove a second time.
        _activeAnchor = nullptr;
        _activeAnchorId = Platform::TrackableId::Invalid();
        _activeAnchorProvider.reset();
        StopEncounterFor("anchor_removed");
        // Set after StopEncounterFor, so this is the message that remains.
        LastError = "Anchor dihapus oleh AR subsystem. Uji dihentikan; tempatkan ulang setelah tracking siap.";
        Log::Warning(
            "[WorldAnchorManager] Active anchor removed: id={}, frame={}; encounter stopped and target preserved.",
            id.ToString(), Time::FrameCount());
    }
}
} // namespace ZuviQuest::ARRaid::Phase0
