#pragma once

#include "Engine/Core/Text.h"
#include "Engine/Render/Bitmap.h"
#include "Engine/Ui/InputField.h"
#include "Engine/Ui/RawImage.h"
#include "Engine/Ui/Text/Font.h"
#include "Scripts/Core/Commerce/CommerceFareQuote.h"
#include "Scripts/Core/Commerce/PibboCommerceEngine.h"
#include "Scripts/Core/Commerce/PibboOrderUpdate.h"
#include "Scripts/Core/Commerce/PibboRidePoint.h"
#include "Scripts/Core/Commerce/PibboServiceType.h"
#include "Scripts/Core/Commerce/RoadRouteEstimate.h"
#include "Scripts/Network/Dtos/RideDtos.h"
#include "Scripts/UI/Commerce/PibboCourierHero.h"
#include "Scripts/UI/Toolkit/Modal.h"
#include "Scripts/UI/Toolkit/Widgets.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace ZuviQuest::Core
{
class PibboRideLive;
}

namespace ZuviQuest::UI
{
class PibboVehicleLoader;

/// The commerce hub: one screen on which the player books rides, drives, shops, sends parcels and follows the one
/// active order. It registers as "commerce_hub" and draws on its own layer at 166 (its sheets at 167).
///
/// The hub owns only its view state. It reads the engine's active order on every rebuild and changes it only through
/// the engine and the live ride bridge. Every change of the state ends in `RebuildAll`, which builds the whole screen
/// again; the state therefore lives in `HubState` and in the views' members, never in the built nodes. The open hub is
/// `Active()`.
///
/// Each view is a part of its own: a nested class declared in PibboCommerceHubModal.<name>.h and built in the .cpp
/// of that name. Home; Booking (the ride's Book tab, with the road route and local quote of every service in
/// Booking.Quote.cpp); Driver (the Driver and Helper tabs and the job offer popup); Order (the Order tab); LiveRide (a
/// live ride's actions and cancel sheet); Jastip (the personal-shopper Send and Buy forms); Jastip.Partner (the partner
/// store and its cart); Jastip.Live (the action rows of a live personal-shopper order); Jastip.Cards (its approval,
/// proposal, receipt, chat and dispute cards); Jastip.Evidence (the proof cameras and the receipt photo); Parcel (a
/// parcel's own screens and the tracking lookup). What the shell and several views share is one `HubState`
/// (PibboCommerceHubModal.State.h); each view holds a reference to it and to the hub, keeps what it alone uses in its
/// own members, and builds with the kit of Kit.cpp. The shell (the frame, tabs, toasts, sheets and event rebuilds) is
/// the class's own .cpp. Sizes are canvas units, colours gamma RGBA.
class PibboCommerceHubModal final : public Modal<PibboCommerceHubModal>
{
public:
    PibboCommerceHubModal();
    ~PibboCommerceHubModal() override;

    static constexpr ModalInfo Info{.id = "commerce_hub", .rootName = "PibboCommerceHubRoot", .sortingOrder = 166};
    static constexpr int SheetSortingOrder = 167;

    enum class RideTab
    {
        Book = 0,
        Driver = 1,
        Order = 2
    };
    enum class JastipTab
    {
        Send = 0,
        Buy = 1,
        Helper = 2,
        Order = 3
    };
    enum class JastipCameraPurpose
    {
        Receipt = 0,
        Dropoff = 1,
        Dispute = 2
    };

    // Sizes of the widget kit
    static constexpr float PinnedTopHeight = 350;
    static constexpr float TouchMin = 144;
    static constexpr float BtnFontMin = 36;
    static constexpr float TabFontSize = 38;
    static constexpr float BodyFontSize = 38;
    static constexpr float InputFontSize = 42;
    static constexpr float CtaFontSize = 44;
    static constexpr float HeaderTitleFontSize = 48;
    static constexpr float GapMin = 24;
    static constexpr float ToastHeight = 96;
    static constexpr float FooterHeight = 280;
    /// The footer's height when it holds only the toast line.
    static constexpr float ToastOnlyFooterHeight = 132;

    // Colours that the views share, one name each; the toast line is GoodGreen, or ToastErrorColor for an error.
    static constexpr Color ToastErrorColor{0.78f, 0.16f, 0.18f, 1};
    static constexpr Color DemoInk{0.68f, 0.36f, 0, 1};
    static constexpr Color AlertFill{1, 0.93f, 0.93f, 1};
    static constexpr Color CancelFill{1, 0.9f, 0.9f, 1};
    static constexpr Color OkInk{0.06f, 0.48f, 0.36f, 1};
    static constexpr Color LiveInk{0.05f, 0.48f, 0.36f, 1};
    static constexpr Color TealInk{0.14f, 0.36f, 0.44f, 1};
    static constexpr Color DeepTealInk{0.12f, 0.36f, 0.44f, 1};
    static constexpr Color IceFill{0.95f, 0.98f, 1, 1};
    static constexpr Color SkyFill{0.86f, 0.96f, 1, 1};
    static constexpr Color CashInk{0.62f, 0.34f, 0.02f, 1};

    using PibboServiceType = Core::PibboServiceType;
    using PibboVehicleType = Core::PibboVehicleType;

    // How other screens reach the hub

    /// Opens the hub on the service, replacing an open hub at once. A prefilled destination opens the ride booking.
    static void Show(PibboServiceType initialService = PibboServiceType::Ride, const std::string& prefill = {});
    /// Books a ride to a named point; a point at (0, 0) keeps the preset destination.
    static void ShowToDestination(const std::string& destinationName, double lat, double lon);
    static void ShowToDestination(const std::string& destinationName);
    /// The buy-for-me form at a partner store; a blank id chooses none.
    static void ShowJastipDeal(const std::string& partnerStoreId);
    /// Also the coordinator's close callback. A second call while closing does nothing.
    static void CloseActive();

    /// Unix seconds, UTC, of the world's clock.
    static std::int64_t Now();
    /// "--:--" for 0 or less, else the local "HH:mm".
    static std::string Clock(std::int64_t unix);

    // What the views call

    /// Destroys and builds the whole screen from the fields; the offer popup and camera overlay stay.
    void RebuildAll();
    /// Ends the busy state, then shows the message in the toast line until the next message or rebuild.
    void SetToast(const std::string& msg, bool error);
    /// The result of a live or escrow action; also the handler of the engine's escrow feedback.
    void LiveToast(bool ok, const std::string& msg);
    /// A busy message with the footer's hopping loader; it survives rebuilds until `ClearLoading`.
    void SetLoading(const std::string& msg);
    void ClearLoading();
    /// A centred card above the hub, closed by any rebuild; returns the card to fill.
    Node& OpenSheet(const std::string& name);
    void CloseSheet();
    void AddSheetClose(Node& card);
    /// Takes a sheet that a view built itself as the open sheet, which `CloseSheet` and any rebuild close.
    void AdoptSheet(Node& layer);
    /// The scroll view's content, in which the views build their sections; valid while the screen stands.
    Node& Body() const;
    /// The hub's root still stands, so overlays may be built on it.
    bool HasScreen() const;
    /// Leaves home for a service tile.
    void OpenService(PibboServiceType service, PibboVehicleType vehicle, JastipTab jastipTab);

    // The widget kit (Kit.cpp). Every text is at least 36 and every touch target at least 144.

    /// A plush button's outline width and lip depth.
    struct PlushStyle
    {
        float Outline = 3.2f;
        float Lip = -5;
    };
    static constexpr PlushStyle CtaPlush{3.5f, -6};
    static constexpr PlushStyle PrimaryPlush{3.2f, -5};
    static constexpr PlushStyle TilePlush{3, -5};
    static constexpr PlushStyle QuietPlush{2.8f, -4};
    static constexpr PlushStyle InactiveTabPlush{2.5f, -3};
    static constexpr PlushStyle ProblemPlush{2.5f, -4};

    static Node& MakeHRow(Ui::NodeArg parent, std::string name, float height, float spacing, bool expandHeight);
    Node& MakeRoundedPanel(Ui::NodeArg parent, std::string name, Color bgCol, Insets pad, float spacing);
    UiLabel& MakeFlexText(Ui::NodeArg parent, std::string name, std::string text, float size, const Font* font,
                          Color color, Align align);
    UiLabel& MakeBlockText(Ui::NodeArg parent, std::string name, std::string text, float size, const Font* font,
                           Color color, float height, Align align);
    static UiLabel& MakeStretchText(Ui::NodeArg parent, std::string text, float size, const Font* font, Color color,
                                    Align align);
    static UiLabel& MakeAnchoredText(Ui::NodeArg parent, std::string name, std::string text, float size,
                                     const Font* font, Color color, Vec2 anchor, Vec2 sizeDelta);
    /// Fills the free width, at least 144 by 144; the label is in the heading font.
    LabelledButton MakeFlexBtn(Ui::NodeArg parent, std::string name, std::string label, Color bg, Color fg,
                               float fontSize, float height, std::function<void()> onClick,
                               PlushStyle plush = PrimaryPlush);
    LabelledButton MakeFixedBtn(Ui::NodeArg parent, std::string name, std::string label, Color bg, Color fg,
                                float fontSize, float width, float height, std::function<void()> onClick,
                                PlushStyle plush = PrimaryPlush);
    /// "PrimaryCta", in the pinned footer when there is one, else in the body.
    Button& MakeFullCta(std::string label, Color bg, Color fg, std::function<void()> onClick);
    InputField& MakeTallInput(Ui::NodeArg parent, std::string name, std::string initial, std::string placeholder,
                              float height, bool whiteBg);
    /// Copies the input's trimmed text into the hub field when editing ends, so that it survives rebuilds.
    void KeepText(InputField& input, std::string& field);
    UiLabel& MakePill(Ui::NodeArg parent, std::string text, Color color, float width);
    /// A bar outside the layout from `fromX` to `toX` (fractions of the parent's width), never backwards.
    UiImage& MakeLineImage(Ui::NodeArg parent, std::string name, Color color, float fromX, float toX);
    Node& MakeTrueCircleDot(Ui::NodeArg parent, Color dotCol, bool hollowCenter);
    UiLabel& MakeWaitingLine(Ui::NodeArg parent, std::string name, std::string text);
    static void AddOutline(Ui::NodeArg node, Color color, float px);
    /// The animated courier banner, 380 high.
    Node& BuildHeroCard(Ui::NodeArg parent, PibboCourierHero::Pose pose, std::string caption, bool allowIntro);
    /// The five steps of an order, 0 to 4; `failed` marks an order in review.
    Node& BuildProgressLine(Ui::NodeArg parent, int step, bool failed, bool ride, std::string orderKey);

    /// Where the scooter of a progress line stands for a step: 0.1 to 0.9 of the width.
    static float ProgressX(int step);

    // Rules of the proof cameras (Jastip.Evidence.cpp)
    /// A picture whose longest side is at most `maxSide`: the picture itself when it already fits.
    static Bitmap DownscaleTo(Bitmap source, int maxSide);
    /// 64 lower-case hex digits of the SHA-256 of the bytes.
    static std::string ComputeSha256Hex(std::string_view data);
    /// The order id with every character outside A-Za-z0-9_- replaced, for a file name.
    static std::string FileSafeOrderId(const std::string& orderId);

private:
    friend class Modal<PibboCommerceHubModal>;

    /// What the shell and the views share (PibboCommerceHubModal.State.h).
    struct HubState;
    // The views, one per file; each works on the shared state, its own members and the hub's services above.
    class HomeView;
    class BookingView;
    class DriverView;
    class OrderView;
    class LiveRideView;
    class ShopFormsView;
    class PartnerStoreView;
    class LiveShopActionsView;
    class LiveShopCardsView;
    class EvidenceCameras;
    class ParcelView;

    using OrderPtr = Core::PibboCommerceEngine::OrderView;
    using OfferPtr = Core::PibboCommerceEngine::OfferPtr;

    void OnUpdate() override;
    void OnClosing() override;
    void OnModalDestroyed() override;

    /// Opens the hub and builds it once; `choose` adjusts the view state before that build.
    static PibboCommerceHubModal* OpenHub(PibboServiceType initialService, const std::string& prefill,
                                          const std::function<void(HubState&)>& choose = {});
    void ChooseStartView(PibboServiceType initialService, bool hasPrefill);
    void ChooseDefaultDestination(const std::string& prefill);
    void Init();
    void Subscribe();

    // The shell (PibboCommerceHubModal.cpp)
    void BuildFrame();
    float CardTopAnchor() const;
    void BuildHeaderRow(Node& top);
    void BuildTabRow(Node& top);
    void AddTabBtn(Node& row, const std::string& label, bool active, std::function<void()> onClick);
    void BuildBody();
    void FitFooter();
    void AttachFooterLoader();
    bool DemoPillIsLive() const;
    /// The personal-shopper Buy form is shown, the one view that lists the partner stores.
    bool ShowsBuyForm() const;
    /// The personal-shopper Helper tab is shown, the one view that lists the open jobs.
    bool ShowsHelperTab() const;

    /// A rebuild asked for by an engine or bridge event. While the order keeps its id, stage and server status, it
    /// waits until the player has finished typing, pressing or looking at a sheet, and keeps the scroll offset.
    void RebuildFromEvent();
    std::string OrderKey() const;
    /// Forgets what was typed for another server order.
    void ResetInputsForNewOrder();
    bool IsTyping() const;
    /// The player is typing, holding the pointer down or looking at a sheet.
    bool IsBusyWithScreen() const;
    /// Each is true when it ended this frame's work.
    bool UpdateStatusLine();
    bool UpdateOfferCountdown();
    void UpdateChatPoll();

    /// What the shown store's cart holds; items without an id never enter it.
    struct PartnerCartLines
    {
        std::vector<Network::JastipCartLineInput> Lines;
        std::int64_t SubtotalKusdUnits = 0;
        int TotalQuantity = 0;
        Core::JastipDimensionClass LargestSize = Core::JastipDimensionClass::Small_S;
        std::string Summary;
    };
    /// What the chosen partner store's cart comes to, for the buy form's quote; none without a partner.
    struct PartnerCart
    {
        std::int64_t SubtotalKusdUnits = 0;
        int TotalQuantity = 0;
        Core::JastipDimensionClass LargestSize = Core::JastipDimensionClass::Small_S;
        double StoreLat = 0;
        double StoreLon = 0;
    };
    // The shell
    Ref<UiRect> _rootRt;
    Ref<Node> _bodyParent;
    Ref<Node> _pinnedFooterParent;
    Ref<Node> _pinnedTop;
    Ref<ScrollView> _scroll;
    Ref<UiLabel> _toastText;
    Ref<PibboVehicleLoader> _footerLoader;
    std::string _loadingMsg;
    bool _building = false;
    bool _rebuildAgain = false;
    bool _rebuildDeferred = false;
    /// A toast set while a rebuild was building; it is shown again after the last pass.
    std::optional<std::pair<std::string, bool>> _pendingToast;
    /// The order's id, stage and server status at the last build.
    std::string _builtOrderKey;
    /// The server order whose typed inputs the state holds; another one resets them.
    std::string _orderInputsFor;
    float _nextChatPollTime = 0;
    /// The open sheet; every rebuild closes it.
    Ref<Node> _cancelSheetGo;

    /// The view state; made before the views, which keep a reference to it.
    std::unique_ptr<HubState> _state;

    // The views
    std::unique_ptr<HomeView> _homeView;
    std::unique_ptr<BookingView> _bookingView;
    std::unique_ptr<DriverView> _driverView;
    std::unique_ptr<OrderView> _orderView;
    std::unique_ptr<LiveRideView> _liveRideView;
    std::unique_ptr<ShopFormsView> _shopFormsView;
    std::unique_ptr<PartnerStoreView> _partnerStoreView;
    std::unique_ptr<LiveShopActionsView> _liveShopActionsView;
    std::unique_ptr<LiveShopCardsView> _liveShopCardsView;
    std::unique_ptr<EvidenceCameras> _evidenceCameras;
    std::unique_ptr<ParcelView> _parcelView;
};
} // namespace ZuviQuest::UI
