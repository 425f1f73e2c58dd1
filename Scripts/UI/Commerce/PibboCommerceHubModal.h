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

#include <map>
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
/// the engine and the live ride bridge. Every change of a field ends in `RebuildAll`, which builds the whole screen
/// again; views therefore keep their state in the fields below, never in the built nodes. The open hub is `Active()`.
///
/// One file per view, named after the class: the shell (the frame, tabs, toasts, sheets and event rebuilds, in the
/// class's own .cpp), Home, Booking (the ride's Book tab and the local quote of every service), Driver (the Driver and
/// Helper tabs and the job offer popup), Order (the Order tab), LiveRide (a live ride's actions and cancel sheet),
/// Jastip (the personal-shopper Send and Buy forms), Jastip.Partner (the partner store and its cart), Jastip.Live (the
/// action rows of a live personal-shopper order), Jastip.Cards (its approval, proposal, receipt, chat and dispute
/// cards), Jastip.Evidence (the proof cameras and the receipt photo) and Parcel (a parcel's own screens and the
/// tracking lookup). Every view builds with Kit.cpp's builders; sizes are canvas units, colours gamma RGBA.
class PibboCommerceHubModal final : public Modal<PibboCommerceHubModal>
{
public:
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

    static constexpr Color ToastOkColor{0.06f, 0.52f, 0.42f, 1};
    static constexpr Color ToastErrorColor{0.78f, 0.16f, 0.18f, 1};
    static constexpr Color InkSoft{0.24f, 0.36f, 0.48f, 1};
    static constexpr Color GoodGreen{0.06f, 0.52f, 0.42f, 1};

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
    Button& MakeFlexBtn(Ui::NodeArg parent, std::string name, std::string label, Color bg, Color fg, float fontSize,
                        float height, std::function<void()> onClick, PlushStyle plush = PrimaryPlush);
    Button& MakeFixedBtn(Ui::NodeArg parent, std::string name, std::string label, Color bg, Color fg, float fontSize,
                         float width, float height, std::function<void()> onClick, PlushStyle plush = PrimaryPlush);
    /// "PrimaryCta", in the pinned footer when there is one, else in the body.
    Button& MakeFullCta(std::string label, Color bg, Color fg, std::function<void()> onClick);
    InputField& MakeTallInput(Ui::NodeArg parent, std::string name, std::string initial, std::string placeholder,
                              float height, bool whiteBg);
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

    using OrderPtr = Core::PibboCommerceEngine::OrderPtr;
    using OfferPtr = Core::PibboCommerceEngine::OfferPtr;

    void OnUpdate() override;
    void OnClosing() override;
    void OnModalDestroyed() override;

    static PibboCommerceHubModal* OpenHub(PibboServiceType initialService, const std::string& prefill);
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

    // Home (Home.cpp)
    void BuildHomeSection();
    void BuildActiveOrderCard(const OrderPtr& ord);
    void BuildServicesRow();
    void AddServiceButton(Node& row, const std::string& label, std::string_view icon, Color bg,
                          std::function<void()> open);
    /// The newest `max` updates of the order; the parcel view uses it too.
    void BuildRecentUpdates(const OrderPtr& ord, int max);
    void AddUpdateRow(Node& parent, const Core::PibboOrderUpdate& update, bool live);
    void ShowAllUpdatesSheet(const OrderPtr& ord);
    void BuildPlayCard();

    // Ride booking and the local quote of every service (Booking.cpp)
    void BuildRideBookSection();
    void RecomputeQuote();
    void RecomputeParcelQuote();
    void RecomputeBuyQuote();
    void RefreshRouteAndQuote();
    void RequestServerQuote();
    /// Seconds from now for which a server quote counts as fresh: 30 to 600.
    static float QuoteFreshSeconds(const RideQuoteDto& quote);
    Core::PibboRidePoint LivePickupPoint();
    /// The picked pickup, else the GPS point of the last route refresh, else the GPS point now.
    Core::PibboRidePoint CurrentPickupPoint();
    bool RouteMatchesPoints();
    std::string LiveQuoteKey();
    bool HasFreshServerQuote();
    void FollowPickupSource();
    static std::string FormatShortPrice(const std::optional<CommerceFareQuote>& quote);
    std::string FormatLiveRideQuoteForToken(const std::optional<RideQuoteDto>& quote) const;
    std::string VehiclePrice(PibboVehicleType vehicle, const CommerceFareQuote& estimate);
    std::string RouteMetaLine();
    static std::string RateLine(const std::optional<CommerceFareQuote>& quote);
    void BuildVisualRouteSpineCard(const std::string& pickupCaption, const std::string& pickupPlaceholder,
                                   const std::string& destCaption, const std::string& destPlaceholder);
    /// One end of the route card: its caption, then a row of its dot, its address field and its "Map" button. Returns
    /// the row.
    Node& BuildRouteEndRow(Node& card, bool isPickup, const std::string& caption, const std::string& placeholder);
    /// Copies the input's trimmed text into the hub field when editing ends, so that it survives rebuilds.
    void KeepText(InputField& input, std::string& field);
    void BuildCollapsibleNoteChip(const std::string& chipLabel, const std::string& placeholder);
    void BuildVehicleCards();
    void BuildVehicleChoiceCard(Node& parent, const std::string& title, std::string_view iconPath,
                                const std::string& price, const std::string& eta, bool active,
                                std::function<void()> onClick);
    void BuildAssetSelectorRow();
    void BuildRateLine();
    void BuildServerPriceCard();
    void BuildSafetyContactsRow();
    void NextPreset();
    void OpenMapPicker(bool forPickup);
    void OpenRoutePeek();
    void BookRide();
    void BookLiveRide(const Core::PibboRidePoint& to, const std::string& destLabel);
    void AfterLiveBooking(const Core::PibboRidePoint& to, const std::string& destLabel);
    void RequoteAfterExpiry();

    // Driver and helper mode and the job offer popup (Driver.cpp)
    void BuildDriverModeSection(bool isJastipHelper);
    void BuildOpenJobsList(PibboCommerceEngine& engine);
    /// One open job of the helper's list, with its accept button.
    void BuildOpenJobCard(const Network::JastipOrderDto& job, int index);
    void AcceptOpenJob(const std::string& jobId);
    void HandleIncomingOfferChanged(OfferPtr offer);
    void ShowIncomingOfferPopup(const OfferPtr& offer);
    void DismissIncomingOfferPopup();
    void DeclineShownOffer();
    void AcceptShownOffer();
    void AcceptLiveOffer(const OfferPtr& offer);

    // Order progress (Order.cpp)
    void BuildOrderProgressSection();
    void BuildEmptyOrderState(const PibboCommerceEngine* engine);
    void BuildFourNodeStepper(int active, bool frozen);
    void BuildDemoRoleRow(PibboCommerceEngine& engine, const OrderPtr& order, bool isBuyer);
    void BuildOrderSummaryAndActions(PibboCommerceEngine& engine, const OrderPtr& order, bool isBuyer, bool live);
    void BuildOrderSummaryPanel(PibboCommerceEngine& engine, const OrderPtr& order, bool isBuyer, bool live);
    void BuildLiveJastipSummaryLines(Node& panel, const PibboActiveOrder& order);
    void BuildDemoStageActions(PibboCommerceEngine& engine, const OrderPtr& order, bool isBuyer);
    void BuildEscrowStatusBlock(PibboCommerceEngine& engine, const OrderPtr& order, bool isBuyer);
    void BuildReleaseSecretRow(Node& panel, const std::string& secret);
    void BuildEscrowActionRows(Node& panel, const OrderPtr& order, bool isBuyer, const std::string& status);
    void ShowHandoverQr(const PibboActiveOrder& order, bool isBuyer, bool finalHandover);
    /// Makes a demonstration order from the local quote and follows it on the Order tab.
    void LockDemoOrder(const std::string& origin, const std::string& destination, const std::string& summary,
                       const std::string& merchant, Core::JastipServiceKind kind, const std::string& parcelItem);
    static bool IsEscrowGatePrompt(std::string_view message);

    // Live ride actions and cancel sheet (LiveRide.cpp)
    void BuildLiveRideActions(const OrderPtr& order, bool isRider);
    void BuildLiveRideStatusActions(const OrderPtr& order, bool isRider);
    void BuildRideCancelRow(PibboCommerceEngine& engine, const OrderPtr& order, bool isRider);
    void ShowCancelSheet(Core::PibboRideCancelActor actor, bool riderNoShow);
    void ConfirmCancel(Core::PibboRideCancelActor actor, bool riderNoShow);
    void BuildRidePlayPanel(const PibboActiveOrder& order);
    void BuildSafetyRow();
    static std::string StageLabel(Core::PibboRideCancelStage stage);
    std::string DriverStatusLine(const Core::PibboActiveOrder& order) const;
    void OnRideCoins(const std::vector<int>& indexes);

    // Personal-shopper order forms (Jastip.cpp)
    void BuildJastipSendSection();
    void BuildJastipBuySection();
    void BuildParcelSizeRow();
    void BuildDeliveryWindowRow();
    void BuildBuyDropoffCard();
    void BuildNonPartnerMallBuyBody();
    void OpenMallStoreMapPicker();
    /// The typed destination, else the picked point's label, else the first preset's name.
    std::string JastipDropLabel() const;
    void PlaceSendOrder();
    void PlaceBuyOrder(const std::string& summary, const std::string& merchant,
                       const std::vector<Network::JastipCartLineInput>& lines, std::int64_t subtotalKusdUnits);
    /// The reply of a live create: follows the order on the Order tab when it was placed.
    void AfterLiveJastipCreate(bool ok, const std::string& message, const Core::PibboRidePoint& drop,
                               const std::string& dropLabel);

    // Partner store picker and cart (Jastip.Partner.cpp)
    /// What the shown store's cart holds; items without an id never enter it.
    struct PartnerCartLines
    {
        std::vector<Network::JastipCartLineInput> Lines;
        std::int64_t SubtotalKusdUnits = 0;
        int TotalQuantity = 0;
        Core::JastipDimensionClass LargestSize = Core::JastipDimensionClass::Small_S;
        std::string Summary;
    };
    /// The live stores when signed in and loaded, else stores built from the built-in catalogue.
    std::vector<Network::JastipPartnerDto> GetPartnerStores() const;
    /// The store with `_selectedPartnerId`, else the one at the clamped `_partnerIdx`; it updates both.
    const Network::JastipPartnerDto* GetSelectedPartner(const std::vector<Network::JastipPartnerDto>& stores);
    PartnerCartLines ComputePartnerCart(const Network::JastipPartnerDto* store) const;
    PartnerCartLines BuildPartnerStoreBuyBody(const std::vector<Network::JastipPartnerDto>& stores,
                                              const Network::JastipPartnerDto* store);
    void BuildPartnerStoreCard(const std::vector<Network::JastipPartnerDto>& stores,
                               const Network::JastipPartnerDto& store);
    void BuildPartnerItemCard(const Network::JastipCatalogItemDto& item, int index);
    void SwitchPartnerStore(const std::vector<Network::JastipPartnerDto>& stores);
    /// 3.50 KUSD for a missing item or one without a positive price.
    static std::int64_t ResolveCatalogItemPrice(const Network::JastipCatalogItemDto* item);
    static std::string ResolveCatalogItemName(const Network::JastipCatalogItemDto* item);
    static Core::JastipDimensionClass ParseJastipDim(const std::string& text);
    /// What the chosen partner store's cart comes to, for the buy form's quote; none without a partner.
    struct PartnerCart
    {
        std::int64_t SubtotalKusdUnits = 0;
        int TotalQuantity = 0;
        Core::JastipDimensionClass LargestSize = Core::JastipDimensionClass::Small_S;
        double StoreLat = 0;
        double StoreLon = 0;
    };
    std::optional<PartnerCart> SelectedPartnerCart();

    // Live personal-shopper action rows (Jastip.Live.cpp)
    void BuildLiveJastipActions(PibboCommerceEngine& engine, const OrderPtr& order, bool isBuyer);
    void BuildLiveJastipDisputeFrozen(const PibboActiveOrder& order);
    void BuildLiveJastipBuyerRows(PibboCommerceEngine& engine, const OrderPtr& order, const std::string& status);
    void BuildLiveJastipHelperRows(PibboCommerceEngine& engine, const OrderPtr& order, const std::string& status);
    void BuildLiveJastipPinRow(const std::string& rowName, const std::string& inputName, const std::string& placeholder,
                               const std::string& buttonName, const std::string& buttonLabel, float buttonWidth,
                               const std::string& orderId);
    void BuildLiveReceiptRows(const OrderPtr& order);
    void BuildMutualCancelRow(const PibboActiveOrder& order, bool isBuyer);

    // Live personal-shopper cards (Jastip.Cards.cpp)
    void BuildBuyerApprovalAlertCard(PibboCommerceEngine& engine, const OrderPtr& order);
    void BuildHelperProposeChangeSection(PibboCommerceEngine& engine, const OrderPtr& order);
    void BuildBuyerReceiptProofCard(PibboCommerceEngine& engine, const OrderPtr& order);
    void BuildJastipChatSection(PibboCommerceEngine& engine, const OrderPtr& order);
    void BuildStructuredDisputeSection(PibboCommerceEngine& engine, const OrderPtr& order);
    void SendProposal(const std::string& orderId, const std::string& proposalText, const std::string& priceText);
    void SubmitDispute(const std::string& orderId, const std::string& reasonText);
    /// A typed KUSD amount in base units; none unless it parses and is above 0. A comma counts as the decimal point.
    static std::optional<std::int64_t> ParseProposedPriceUnits(const std::string& text);

    // Proof cameras and the receipt photo (Jastip.Evidence.cpp)
    void OpenLiveReceiptCameraOverlay(const OrderPtr& ord);
    void CloseLiveReceiptCameraOverlay();
    void OpenLiveEvidenceCameraOverlay(const OrderPtr& order, JastipCameraPurpose purpose);
    /// The full-screen scrim of a camera overlay, above the hub and taking every tap, with its dark preview; opening
    /// it closes the open one. Null without the hub's root.
    Node* OpenCameraOverlayBase(std::string name, Vec2 previewSize, Vec2 previewAnchor, bool clipPreview);
    /// Lights the preview and unlocks capture once the camera delivers frames; an empty tag leaves the status line.
    Routine<> WatchReceiptCameraReady(std::string gpsTag);
    void CaptureAndUploadLiveEvidence(const OrderPtr& order, const std::string& gpsTag);
    void UploadLiveEvidence(const OrderPtr& order, std::string jpeg, std::string digest, std::int64_t actualUnits,
                            const std::string& gpsTag);
    void FinishLiveEvidenceAction(bool ok, const std::string& message);
    void ShowCameraStatus(const std::string& text, Color color);
    void CaptureParcelProof(const OrderPtr& order, bool pickup);
    /// The service exists, reports ready and has a frame at least 64 wide.
    static bool IsCameraReady();
    /// The current frame, upright; throws when there is none.
    static Bitmap CaptureUprightFrame();
    /// "GPS ±12m • 09:05 UTC" with a real fix, else "LIVE CAM • 09:05 UTC".
    static std::string LiveGpsTag();
    void StartLoadReceiptPhoto(PibboCommerceEngine& engine, const std::string& orderId, const std::string& evidenceId);

    // Parcel screens (Parcel.cpp)
    void BuildParcelOrderSection(PibboCommerceEngine& eng, const OrderPtr& ord, bool isSender);
    /// The tracking-code lookup of the home view.
    void BuildHomeTrackRow();
    static std::string StepCaption(int step, bool sender);
    static PibboCourierHero::Pose PoseFor(int step);
    static std::string PhotoLine(const PibboActiveOrder& o);
    static std::string HandoverQr(const PibboActiveOrder& ord, bool pickup);
    /// "car" when the parcel's size needs one or the vehicle is a car, else "motorbike".
    static std::string VehicleWord(const PibboActiveOrder& o);
    void BuildParcelStageActions(PibboCommerceEngine& eng, const OrderPtr& ord, bool isSender);
    void BuildShowQrButton(const PibboActiveOrder& ord, bool pickup);
    void BuildCourierHandover(PibboCommerceEngine& eng, const OrderPtr& ord, bool pickup);
    void SubmitParcelPin(PibboCommerceEngine* eng, bool pickup, const std::string& pin);
    void BuildShareButton();
    void ShowShareSheet();
    void ShareText(const std::string& text);
    void LookupTrackCode(const std::string& input);
    /// The parcel proof camera of one hand-over point.
    void OpenParcelProofCamera(const OrderPtr& ord, bool pickup);

    // The view
    PibboServiceType _service = PibboServiceType::Ride;
    RideTab _rideTab = RideTab::Book;
    JastipTab _jastipTab = JastipTab::Send;
    bool _home = false;

    // Ride booking
    int _destIndex = 0;
    std::string _pickupText;
    std::string _destText;
    std::string _noteText;
    bool _noteExpanded = false;
    PibboVehicleType _vehicle = PibboVehicleType::Motor;
    std::optional<Network::RideQuoteDto> _serverQuote;
    std::string _serverQuoteKey;
    std::string _quotingKey;
    std::string _serverQuoteError;
    /// On the real-time clock.
    float _serverQuoteUntil = 0;
    Core::KorvaneSettlementToken _token = Core::KorvaneSettlementToken::KVN;
    std::optional<Core::PibboRidePoint> _pickupPoint;
    std::optional<Core::PibboRidePoint> _gpsSnapshot;
    std::optional<Core::PibboRidePoint> _destPoint;
    std::string _routeKey;
    Core::RoadRouteEstimate _route{.RoadDistanceKm = 2.6f, .EtaMinutes = 8, .SourceLabel = "Route Estimate"};
    std::optional<Core::CommerceFareQuote> _currentQuote;
    /// The pickup text as the hub last set it, so that a typed one is told apart.
    std::string _autoPickupText;
    bool _booking = false;

    // Personal-shopper forms
    std::string _parcelItemName;
    std::string _mallStoreName;
    std::string _mallItemsList;
    std::string _budgetInputText = "8.00";
    Core::JastipStoreMode _storeMode = Core::JastipStoreMode::PartnerPibboShop;
    int _partnerIdx = 0;
    std::string _selectedPartnerId;
    std::map<std::string, int, Text::LessIgnoreCase> _partnerCartQty;
    bool _showAllPartnerItems = false;
    std::string _buyOrderNote;
    std::string _dropNoteText;
    int _mallStorePresetIdx = 0;
    double _mallStoreLat = 1.12919;
    double _mallStoreLon = 104.05599;
    std::string _mallStoreLocLabel = "Mega Mall Batam Centre";
    std::int64_t _nonPartnerEstKusdUnits = 8'000'000;
    Core::JastipDimensionClass _dimension = Core::JastipDimensionClass::Small_S;
    Core::JastipDeliveryWindow _window = Core::JastipDeliveryWindow::ExpressNow;

    // Order view
    std::string _liveReceiptAmountStr;
    std::string _liveReceiptNoteStr;
    std::string _livePinInputStr;
    std::string _escrowGateBanner;
    bool _chatExpanded = false;
    std::string _chatInputText;
    std::string _chatFetchedOrderId;
    float _nextChatPollTime = 0;
    bool _proposeChangeExpanded = false;
    std::string _proposeIssueType = "out_of_stock";
    std::string _proposeSummaryStr;
    std::string _proposePriceStr;
    bool _disputePanelExpanded = false;
    std::string _disputeCategory = "missing_item";
    std::string _disputeReasonStr;
    std::string _disputeEvidenceId;
    std::string _disputeEvidenceHash;
    TexturePtr _loadedReceiptTex;
    std::string _loadedReceiptEvidenceId;
    bool _loadingReceiptPhoto = false;
    /// The PIN the driver types at the pickup.
    std::string _driverPinText;
    /// The server order whose typed inputs these are; another one resets them.
    std::string _orderInputsFor;

    // Parcel screens
    std::string _trackInputText;
    std::string _parcelPinText;

    // The shell
    const Font* _fredoka = nullptr;
    const Font* _nunito = nullptr;
    Ref<UiRect> _rootRt;
    Ref<Node> _bodyParent;
    Ref<Node> _pinnedFooterParent;
    Ref<Node> _pinnedTop;
    Ref<ScrollView> _scroll;
    Ref<UiLabel> _toastText;
    Ref<PibboVehicleLoader> _footerLoader;
    std::string _loadingMsg;
    Ref<Core::PibboRideLive> _playLive;
    bool _building = false;
    bool _rebuildAgain = false;
    bool _rebuildDeferred = false;
    /// A toast set while a rebuild was building; it is shown again after the last pass.
    std::optional<std::pair<std::string, bool>> _pendingToast;
    /// The order's id, stage and server status at the last build.
    std::string _builtOrderKey;

    // The ride status line
    float _nextStatusTick = 0;
    Core::PibboRideCancelStage _shownStage = Core::PibboRideCancelStage::Finished;

    // Cleared by every rebuild
    Ref<Node> _cancelSheetGo;
    Ref<UiLabel> _driverStatusText;
    Ref<UiLabel> _escrowGateBannerText;

    // Overlays that survive rebuilds
    Ref<Node> _offerPopupGo;
    Ref<UiRect> _offerTimerFill;
    Ref<UiLabel> _offerTimerTxt;
    OfferPtr _shownOffer;
    JastipCameraPurpose _camPurpose = JastipCameraPurpose::Receipt;
    Ref<Node> _receiptCamGo;
    Ref<RawImage> _receiptCamPreview;
    Ref<InputField> _receiptAmountInput;
    Ref<UiLabel> _receiptCamStatus;
    Ref<Button> _receiptCapBtn;
    RoutineHandle _receiptCamWatchRoutine;
};
} // namespace ZuviQuest::UI
