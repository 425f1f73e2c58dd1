#pragma once

#include "Engine/Ui/Builders.h"
#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
/// A full-screen layer that is the last child of the overlay canvas; null when there is no canvas.
Node* CreateOverlayRoot(std::string name, int sortingOrder);

struct ModalInfo
{
    std::string_view id; ///< For the coordinator. Empty stands outside it: the screen closes no other, nor they it.
    std::string_view rootName;
    int sortingOrder = 0;
    float closeSeconds = 0.17f; ///< 0 destroys the screen at once.
};

/// The part of Modal<T> that does not depend on T.
class ModalScreen : public Component
{
public:
    /// Stops counting as open at once, animates out and destroys the root. Further calls do nothing.
    void Close();
    bool IsClosing() const { return _closing; }

protected:
    /// Which screen of a class is open.
    struct Place
    {
        Ref<ModalScreen> Active;
    };

    /// Adds the backdrop, a tap on which closes the screen.
    UiImage& AddScrim(Color color);
    /// Adds the ModalCard that AnimateIn and Close move. After a rebuild of the root, the new one takes over.
    Node& AddCard(std::string name, const Ui::Slot& slot);
    /// For a card of another look.
    void SetCard(Ui::NodeArg card) { _cardRt = Ui::RectOf(card); }
    /// Springs the card in while the backdrop fades to `scrimAlpha`.
    void AnimateIn(float scrimAlpha);

    /// Closing has begun; the screen is still registered.
    virtual void OnClosing() {}
    /// In place of OnDestroy.
    virtual void OnModalDestroyed() {}

    static Node* PrepareRoot(const ModalInfo& info, Place& place);
    static void CloseActive(const ModalInfo& info, Place& place);
    void Activate(const ModalInfo& info, Place& place);

    Ref<UiRect> _cardRt;
    Ref<UiImage> _scrimImg;

private:
    void OnDestroy() final;
    void Leave();

    ModalInfo _info;
    Place* _place = nullptr; ///< The world's, which outlives its nodes.
    bool _closing = false;
};

/// A screen of which one is open at a time, as a component on its own overlay root:
///
///     class ShopModal final : public Modal<ShopModal>
///     {
///     public:
///         static constexpr ModalInfo Info{.id = "shop", .rootName = "ShopRoot", .sortingOrder = 170};
///         static void Show() { if (ShopModal* modal = Open()) modal->Build(); }
///     ...
///     void ShopModal::Build()
///     {
///         AddScrim({0.05f, 0.1f, 0.2f, 0.64f});
///         Node& card = AddCard("ShopCard", Ui::Span({0.04f, 0.1f}, {0.96f, 0.9f}));
///         CardHeader(card, T("Shop", "Toko"), CloseActive);
///         AnimateIn(0.64f);
///     }
template <class T>
class Modal : public ModalScreen
{
public:
    /// The open screen; null from the moment it begins to close.
    static T* Active()
    {
        const Ref<ModalScreen>& active = Static<OwnPlace>().Active;
        return active.IsAlive() ? static_cast<T*>(active.Get()) : nullptr;
    }
    static bool IsOpen() { return Active() != nullptr; }
    /// Reports the screen closed even when none is open.
    static void CloseActive() { ModalScreen::CloseActive(T::Info, Static<OwnPlace>()); }

protected:
    /// Closes the other screens, replaces an open one of this class at once, and adds a T made from `args` to a new
    /// root. It is open when this returns, ready to be built; null when there is no canvas.
    template <class... Args>
    static T* Open(Args&&... args)
    {
        Place& place = Static<OwnPlace>();
        Node* root = PrepareRoot(T::Info, place);
        if (!root)
            return nullptr;
        T& screen = root->Add<T>(std::forward<Args>(args)...);
        screen.Activate(T::Info, place);
        return &screen;
    }

private:
    struct OwnPlace : Place
    {};
};
} // namespace ZuviQuest::UI
