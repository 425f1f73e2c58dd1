/*
 * Hangs the evolution crown, wings and halo and the worn wardrobe piece on the player's avatar,
 * and keeps them in step with the record. Each of the two Ensure methods finds the avatar,
 * compares what it carries with the remembered stage or id, and rebuilds only on a difference.
 * Both also set the crown's visibility, because the crown gives way to a piece worn on the head.
 * UpdateVisuals turns the halo and tries again for a crown that could not be placed yet.
 */
#include "Scripts/Core/PibboCareSystem.h"
#include "Scripts/Character/CareAccessories.h"
#include "Scripts/Character/CuteChibiAnimator.h"
#include "Scripts/Character/PlayerAvatarVisualManager.h"
#include "Scripts/Core/AppManager.h"

namespace ZuviQuest::Core
{
namespace
{
using namespace CareAccessories;

constexpr auto CrownName = "PibboEvolutionCrown";
constexpr auto WingsName = "PibboEvolutionWings";
constexpr auto HatName = "PibboWardrobeHat";
constexpr auto PreviewStageName = "CharacterPreview_3DStage";

// Stages count from 0, so wings and halo begin with the third one, at level 6.
constexpr int FirstWingedStage = 2;
constexpr int LateFormLevel = 10;
constexpr float HaloDegreesPerSecond = 42;

const Node& TopOf(const Node& node)
{
    return node.Parent() ? TopOf(*node.Parent()) : node;
}

// Prefers the avatar's active model. Otherwise it takes the first animator outside the character
// preview stage, so that the pieces do not land on the preview figure.
CuteChibiAnimator* FindPlayerChibiAnimator()
{
    if (const auto* avatar = FindFirst<PlayerAvatarVisualManager>(); avatar && avatar->ActiveModelInstance())
        if (auto* animator = avatar->ActiveModelInstance()->GetInChildren<CuteChibiAnimator>())
            return animator;
    for (auto* animator : FindAll<CuteChibiAnimator>())
        if (TopOf(animator->GetNode()).Name() != PreviewStageName)
            return animator;
    return nullptr;
}

/// The places on a creature where pieces hang. The body stands in for an anchor that it lacks.
class Anchors
{
public:
    // The body is always set, falling back to the model itself, while the head and back anchors
    // may be null.
    explicit Anchors(Node& model)
    {
        Node* pivot = model.FindChild("RigRoot/BodyPivot");
        _body = pivot ? pivot : &model;
        _head = _body->FindChild("HeadCrownAnchor");
        _back = _body->FindChild("BackWingAnchor");
    }

    Node* FindPiece(std::string_view name) const
    {
        // Looks under the body too, because that is where a piece hangs when its anchor was
        // missing.
        for (const Node* parent : {_head, _back, _body})
            if (Node* piece = parent ? parent->FindChild(name) : nullptr)
                return piece;
        return nullptr;
    }

    void RemovePiece(std::string_view name) const
    {
        if (Node* piece = FindPiece(name))
            piece->Destroy();
    }

    Node& AddOnHead(const char* name, Vec3 position, Vec3 onBody) const { return Add(_head, name, position, onBody); }
    Node& AddOnBack(const char* name, Vec3 onBody) const { return Add(_back, name, {}, onBody); }

private:
    // The two positions place the same piece as measured from different parents: the crown sits
    // 0.02 above a head anchor, but 1.02 up when it hangs on the body.
    Node& Add(Node* anchor, const char* name, Vec3 position, Vec3 onBody) const
    {
        return (anchor ? anchor : _body)->AddChild(name).SetLocalPosition(anchor ? position : onBody);
    }

    Node* _body;
    Node* _head;
    Node* _back;
};

bool LeavesRoomForCrown(std::string_view wardrobeId)
{
    return wardrobeId == PibboCareSystem::NoWardrobe || IsBackItem(wardrobeId);
}
} // namespace

void PibboCareSystem::RefreshAvatarVisuals()
{
    // The remembered stage and id describe the former avatar; left in place, they could pass for a
    // match on the new one. Clearing the crown lets UpdateVisuals keep trying if no avatar is
    // found now.
    _appliedCrownStage = -1;
    _appliedWardrobeId.clear();
    _crown = nullptr;
    _haloOrbit = nullptr;
    EnsureEvolutionVisualOnAvatar();
    EnsureWardrobeVisualOnAvatar();
}

void PibboCareSystem::EnsureEvolutionVisualOnAvatar()
{
    const int stage = EvolutionStage();
    // Stage 0 has no pieces, so the search for an avatar is spared.
    const auto* avatar = stage > 0 ? FindPlayerChibiAnimator() : nullptr;
    if (!avatar)
        return;

    const Anchors anchors(avatar->GetNode());
    Node* crown = anchors.FindPiece(CrownName);
    // A missing crown means an avatar not yet fitted, and a different stage means that the pieces
    // are out of date.
    if (!crown || _appliedCrownStage != stage)
    {
        anchors.RemovePiece(CrownName);
        // The wings hang apart from the crown and must be removed separately, or a second pair
        // would be added beside them.
        anchors.RemovePiece(WingsName);
        const auto form = Level() >= LateFormLevel ? EvolutionForm::Late : EvolutionForm::Early;
        crown = &anchors.AddOnHead(CrownName, {0, 0.02f, 0}, {0, 1.02f, 0.02f}).SetLocalRotation(Euler(-6, 0, 0));
        BuildEvolutionCrown(*crown, form);
        if (stage >= FirstWingedStage)
        {
            BuildEvolutionWings(anchors.AddOnBack(WingsName, {0, 0.5f, -0.44f}), form);
            BuildHaloOrbit(*crown, form);
        }
        crown->SetActive(LeavesRoomForCrown(EquippedWardrobeId()));
        _appliedCrownStage = stage;
    }
    // Taken anew even when nothing was rebuilt. Before the winged stages no halo is built, and
    // UpdateVisuals then has nothing to turn.
    _crown = crown;
    _haloOrbit = crown->FindChild(HaloOrbitName);
}

void PibboCareSystem::EnsureWardrobeVisualOnAvatar()
{
    const auto* avatar = FindPlayerChibiAnimator();
    if (!avatar)
        return;
    const Anchors anchors(avatar->GetNode());
    const std::string worn = EquippedWardrobeId();
    // With nothing worn there is no piece to find, so the method goes on, corrects the crown and
    // returns further down.
    if (anchors.FindPiece(HatName) && _appliedWardrobeId == worn)
        return;

    anchors.RemovePiece(HatName);
    _appliedWardrobeId = worn;
    // Done before the early return below, so that taking off a head piece brings the crown back.
    if (Node* crown = anchors.FindPiece(CrownName))
        crown->SetActive(LeavesRoomForCrown(worn));

    const WardrobeDef* item = TryGetWardrobe(worn);
    if (!item || worn == NoWardrobe)
        return;
    Node& root = IsBackItem(worn) ? anchors.AddOnBack(HatName, {0, 0.52f, -0.36f})
                                  : anchors.AddOnHead(HatName, {0, 0.04f, 0}, {0, 1.05f, 0});
    BuildWardrobeItem(root, worn, item->PrimaryColor, item->AccentColor);
}

void PibboCareSystem::UpdateVisuals()
{
    if (_haloOrbit)
        _haloOrbit->Rotate(Euler(0, HaloDegreesPerSecond * Time::Delta(), 0));
    // The avatar search behind this check can walk every animator, so it runs only while a crown
    // is due and none is held.
    if (_crown || EvolutionStage() == 0)
        return;
    if (const auto* app = AppManager::Instance(); app && app->CurrentState() == AppState::MainMap)
        EnsureEvolutionVisualOnAvatar();
}
} // namespace ZuviQuest::Core
