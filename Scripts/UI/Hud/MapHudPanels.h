#pragma once

#include "Engine/Render/Sprite.h"
#include "Engine/Ui/Geometry.h"
#include "Scripts/Game.h"

#include <deque>

namespace Engine
{
class AlphaGroup;
class Button;
class RawImage;
class ScrollView;
class Texture;
class UiImage;
class UiLabel;
} // namespace Engine

namespace ZuviQuest::Core
{
class PetManager;
class PibboCommerceEngine;
} // namespace ZuviQuest::Core
namespace ZuviQuest::Data
{
struct PetItemData;
}
namespace ZuviQuest::Location
{
class GPSLocationService;
}
namespace ZuviQuest::Network
{
class KorvaneWalletClient;
}

namespace ZuviQuest::UI
{
class ExploreNearbyList;
class HudPanelRow;
class QuestTodoList;

/// The map screen's host of everything that is not a scene widget of MapHUDView: the app-wide toast, the one bottom
/// sheet (location, billboard, quests, shop, pets) and the layout of the pieces at the top of the screen. It sits on
/// the HUD view's node; the scene gives it the references below, styles nothing itself, and this component places,
/// sizes and styles them in code. Lengths are in the layout root's units (the canvas is 1080 wide).
class MapHudPanels final : public Component
{
public:
    static constexpr float ToastDurationSeconds = 2.0f;
    static constexpr int ToastMaxWords = 6;
    static constexpr int ToastMaxQueue = 3;
    static constexpr float ToastMaxWaitSeconds = 6.0f;

    // Scene references. Those the sheet needs are ModalRoot, ModalFrame, Rows, RowTemplate, ActionButton,
    // PanelTitle, PanelSubtitle and LocationText; without Toast every toast is dropped. The rest are optional.
    Ref<Node> LayoutRoot;
    Ref<Node> Identity;
    Ref<Node> Wallet;
    Ref<Node> LocationStrip;
    Ref<Node> Tools;
    Ref<Node> Dock;
    Ref<Node> Objective;
    /// The objective pill's own background, under its icon and texts.
    Ref<UiImage> ObjectiveBack;
    Ref<UiImage> ObjectiveIcon;
    Ref<UiLabel> LocationText;
    Ref<UiLabel> ObjectiveTitle;
    Ref<UiLabel> ObjectiveDetail;
    Ref<UiImage> LocationDot;
    /// Holds the backdrop and the frame.
    Ref<Node> ModalRoot;
    /// The tap-catcher behind the card.
    Ref<Button> ModalBackdrop;
    /// The card; holds the close button and the divider.
    Ref<Node> ModalFrame;
    Ref<Button> CloseButton;
    Ref<UiLabel> CloseLabel;
    /// The line under the title.
    Ref<UiImage> Divider;
    Ref<UiLabel> PanelTitle;
    Ref<UiLabel> PanelSubtitle;
    /// The scroll view's content, a column.
    Ref<Node> Rows;
    Ref<HudPanelRow> RowTemplate;
    Ref<Button> ActionButton;
    Ref<UiLabel> ActionLabel;
    Ref<ScrollView> Scroll;
    Ref<UiLabel> Toast;
    Ref<Node> MapPreviewRoot;
    SpritePtr QuestIcon, ProfileIcon, ShopIcon, PhotoIcon, LocationIcon, PetIcon, StepsIcon, DistanceIcon, LandmarkIcon,
        XPIcon, GiftBoxIcon, TreasureChestIcon;

    // Toast

    /// Shows an already translated message on the active map HUD for 2 s of unscaled time, behind at most three
    /// waiting ones; without an active HUD the message is lost. Blank messages, repeats and a fourth waiting message
    /// are dropped. Messages are cut to six words.
    static void Notify(const std::string& message);
    /// The display form: white space collapsed to single spaces, and past six words the first six and "…".
    static std::string ClampToastWords(std::string_view raw);

    // Sheet

    /// From the first Begin until the sheet has closed; the modal coordinator counts it as an open modal.
    static bool IsAnyPanelOpen();
    bool IsOpen() const;
    /// Slides the sheet down and closes it.
    void Close();
    /// Closes at once; the coordinator's close callback for "hud_sheet".
    void CloseImmediateExternal();
    /// Whatever the value, re-applies the hidden HUD layers and the top layout (which moves the toast).
    void SetExternalModalSuppression(bool suppressed);
    /// Closes the sheet and opens the aerial map.
    void OpenWorldMap();

    // Content sheets. The location, billboard and pets sheets speak English only.

    void OpenLocation();
    /// Nothing for an empty id or a poster without size. The poster stays the caller's.
    void OpenBillboard(const std::string& id, const std::string& title, const std::string& sponsor,
                       const TexturePtr& poster);
    /// Closes at once when the sheet shows this billboard.
    void WithdrawBillboard(const std::string& id);
    void OpenProfile();
    void OpenPhoto();
    void OpenCamera();
    void OpenQuests();
    void OpenShop();
    void OpenPets();

    // Top layout

    /// Stores each piece that is not null, then lays out the top of the screen.
    void RegisterTopHudElements(Node* avatarButton, Node* levelBadge, Node* statBars, Node* driverChip);
    /// Null unregisters. Lays out the top of the screen.
    void RegisterTrackerPill(Node* pill);
    /// Places the identity card, location strip, wallet card, driver chip, tracker pill and quest card inside the safe
    /// area, remembers where they end, and hangs the toast below them (or at the bottom while a modal is open).
    /// Whoever shows, hides or resizes one of them runs it again.
    void ApplyTopHudLayout();
    /// The top layout, the sheet's size and the hidden layers, for a new screen size or safe area.
    void ApplyLayout();
    /// In layout units; 0 without a root or a screen.
    float ComputeSafeTopInset() const;

    Node* AvatarButtonRt() const { return _avatarButtonRt.Get(); }
    Node* LvBadgeRt() const { return _lvBadgeRt.Get(); }
    Node* StatBarsRt() const { return _statBarsRt.Get(); }
    Node* DriverChipRt() const { return _driverChipRt.Get(); }
    Node* TrackerPillRt() const { return _trackerPillRt.Get(); }
    /// From the top of the layout root to the end of the top stack.
    float LastBelowHudY() const { return _lastBelowHudY; }

private:
    struct QueuedToast
    {
        std::string Text;
        float EnqueuedAt = 0;
    };

    void OnAwake() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

    // Toast
    void NotifyHere(const std::string& message);
    bool IsToastActive() const;
    void ShowToastImmediate(const std::string& text);
    void HideToastActive();
    void ServeToastQueue();
    void EnsureToastCapsule();
    void StyleToastText() const;
    void PlaceToastCapsule(float rootWidth);
    void ClearToasts();

    // Sheet
    void StyleSheet();
    void Begin(std::string panel, const std::string& title, const std::string& subtitle);
    HudPanelRow* Row(const std::string& title, const std::string& detail, const std::string& value,
                     const SpritePtr& icon);
    void Action(const std::string& label, std::function<void()> callback);
    void RunAction();
    void FitSheetToContent();
    void ApplySheetLayout(float topInset, float bottomInset);
    float TopInset() const;
    float BottomInset() const;
    void CloseImmediate();
    void ReleaseBillboard();
    Routine<> AnimateModal(bool opening);
    void SetSubtitle(const std::string& subtitle) const;
    void SetActionInteractable(bool interactable) const;
    void RefreshStatus();
    bool IsShowing(std::string_view panel, int version) const;

    // Sheets
    void EnsureBillboardPreview();
    void RenderPets(PetManager& manager);
    void AddPetActions(PetManager& manager, const PetItemData& pet);
    Routine<> LoadPets(Ref<PetManager> manager, int version);
    Routine<> EquipPet(Ref<PetManager> manager, std::string id);
    Routine<> FeedPet(Ref<PetManager> manager, std::string id);
    static const PetItemData* FindPet(const PetManager& manager, std::string_view id);
    static bool ContainsPet(const PetManager& manager, std::string_view id);

    // Layout
    void SetHudLayers();
    void ApplyWorldMapHudPolish();
    void OnTopHudStateTrigger();
    void SubscribeGps();
    void SubscribeTopHudTriggers();
    void UnsubscribeAll();
    Vec2 RootSize() const;

    // Toast state
    Ref<Node> _toastCapsuleRt;
    Ref<UiImage> _toastCapsuleImg;
    std::deque<QueuedToast> _toastQueue;
    std::optional<std::string> _activeToastText;
    std::optional<std::string> _lastQueuedToastText;
    float _toastUntil = 0;
    float _lastBelowHudY = 356;

    // Sheet state
    std::string _panel;
    int _requestVersion = 0;
    std::function<void()> _action;
    Ref<AlphaGroup> _modalGroup;
    RoutineHandle _modalTween;
    bool _isAnimating = false;
    Vec2 _sheetRest{};
    float _sheetHeight = 0;
    float _sheetMaxHeight = 0;
    float _nextSheetFit = 0;
    std::string _billboardId;
    Ref<Node> _billboardPreviewRoot;
    Ref<RawImage> _billboardPreview;
    Vec2 _lastSize{};
    Box2 _lastSafeArea{};
    float _nextStatusTime = 0;
    Ref<GPSLocationService> _subscribedGps;
    Ref<PibboCommerceEngine> _subscribedCommerce;
    Ref<KorvaneWalletClient> _subscribedWallet;
    Ref<ExploreNearbyList> _explore;
    Ref<QuestTodoList> _quests;
    std::string _selectedPetId;

    // Top layout state
    Ref<Node> _avatarButtonRt, _lvBadgeRt, _statBarsRt, _driverChipRt, _trackerPillRt;
    bool _hudPolishApplied = false;
};
} // namespace ZuviQuest::UI
