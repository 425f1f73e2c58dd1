/*
 * Runs the life of a modal screen: PrepareRoot clears the way and makes a root, Activate registers
 * the screen in its Place, and Close or OnDestroy takes it out again through Leave. The Place and
 * the coordinator must agree on what is open, so each path that ends a screen reports it closed.
 */
#include "Scripts/UI/Toolkit/Modal.h"

#include "Engine/Ui/Canvas.h"
#include "Scripts/UI/Toolkit/PibboModalCoordinator.h"
#include "Scripts/UI/Toolkit/PibboSpringMotion.h"
#include "Scripts/UI/Toolkit/Widgets.h"

namespace ZuviQuest::UI
{
Node* CreateOverlayRoot(std::string name, int sortingOrder)
{
    Canvas* canvas = PibboModalCoordinator::FindOverlayCanvas();
    return canvas ? &Ui::Layer(*canvas, std::move(name), sortingOrder) : nullptr;
}

void ModalScreen::Close()
{
    // The exchange marks the screen as closing on the first call, so a second tap during the
    // animation stops here.
    if (!IsAlive() || std::exchange(_closing, true))
        return;
    OnClosing();
    // Unregisters before the animation, so a new screen can open while this one is still moving
    // out.
    Leave();
    if (_info.closeSeconds > 0)
        PibboSpringMotion::CloseModal(_cardRt, _scrimImg, Guarded([this] { GetNode().Destroy(); }), _info.closeSeconds);
    else
        GetNode().Destroy();
}

UiImage& ModalScreen::AddScrim(Color color)
{
    _scrimImg = PibboModalCoordinator::AttachBackdropScrim(GetNode(), color, [this] { Close(); });
    return *_scrimImg;
}

Node& ModalScreen::AddCard(std::string name, const Ui::Slot& slot)
{
    Node& card = ModalCard(*this, std::move(name), slot);
    SetCard(card);
    return card;
}

void ModalScreen::AnimateIn(float scrimAlpha)
{
    PibboSpringMotion::OpenModal(_cardRt, _scrimImg, scrimAlpha);
}

Node* ModalScreen::PrepareRoot(const ModalInfo& info, Place& place)
{
    if (!info.id.empty())
        PibboModalCoordinator::PrepareExclusiveOpen(std::string(info.id), [info, &place] { CloseActive(info, place); });
    // At once, so that the old screen's clean-up cannot undo what the new one sets up.
    if (const Ref<ModalScreen> previous = std::exchange(place.Active, nullptr); previous.IsAlive())
        previous->GetNode().DestroyNow();
    Node* root = CreateOverlayRoot(std::string(info.rootName), info.sortingOrder);
    // Without a root no screen will exist to report its own closing, so it is reported here.
    if (!root)
        PibboModalCoordinator::NotifyClosed(info.id);
    return root;
}

void ModalScreen::CloseActive(const ModalInfo& info, Place& place)
{
    if (place.Active.IsAlive())
        place.Active->Close();
    else
        PibboModalCoordinator::NotifyClosed(info.id);
}

void ModalScreen::Activate(const ModalInfo& info, Place& place)
{
    _info = info;
    _place = &place;
    place.Active = this;
}

void ModalScreen::OnDestroy()
{
    OnModalDestroyed();
    if (!World::Current().IsShuttingDown())
        Leave();
}

void ModalScreen::Leave()
{
    // Leave may run twice, from Close and again from OnDestroy. A replaced screen is no longer
    // Active either, so its destruction cannot unregister its successor.
    if (!_place || _place->Active != this)
        return;
    _place->Active = nullptr;
    PibboModalCoordinator::NotifyClosed(_info.id);
}
} // namespace ZuviQuest::UI
