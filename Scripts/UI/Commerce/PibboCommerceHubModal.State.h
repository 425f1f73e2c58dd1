#pragma once

#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"

namespace ZuviQuest::UI
{
/// What more than one part of the hub reads or writes: the shell and the views keep it here between rebuilds, never in
/// the built nodes. A field that one view alone uses is that view's own member instead.
struct PibboCommerceHubModal::HubState
{
    // Which screen is shown: home, or a service on one of its tabs.
    PibboServiceType Service = PibboServiceType::Ride;
    bool Home = false;
    RideTab ActiveRideTab = RideTab::Book;
    JastipTab ActiveJastipTab = JastipTab::Send;

    // The trip that the ride booking and the personal-shopper forms price: its points, vehicle, asset, road route and
    // local quote.
    std::string PickupText;
    /// The pickup text as the hub last set it, so that a typed one is told apart.
    std::string AutoPickupText;
    std::string DestText;
    std::optional<Core::PibboRidePoint> DestPoint;
    std::string NoteText;
    PibboVehicleType Vehicle = PibboVehicleType::Motor;
    Core::KorvaneSettlementToken Token = Core::KorvaneSettlementToken::KVN;
    Core::RoadRouteEstimate Route{.RoadDistanceKm = 2.6f, .EtaMinutes = 8, .SourceLabel = "Route Estimate"};
    std::optional<Core::CommerceFareQuote> CurrentQuote;

    // The personal-shopper order being filled in, which the booking view prices.
    Core::JastipStoreMode StoreMode = Core::JastipStoreMode::PartnerPibboShop;
    std::string SelectedPartnerId;
    std::string BuyOrderNote;
    Core::JastipDimensionClass Dimension = Core::JastipDimensionClass::Small_S;
    Core::JastipDeliveryWindow Window = Core::JastipDeliveryWindow::ExpressNow;
    double MallStoreLat = 1.12919;
    double MallStoreLon = 104.05599;
    std::int64_t NonPartnerEstKusdUnits = 8'000'000;

    // What was typed for the active server order; the shell clears it for another order.
    std::string LivePinInput;
    std::string LiveReceiptAmount;
    std::string LiveReceiptNote;
    /// The PIN the driver types at the pickup.
    std::string DriverPin;
    std::string DisputeEvidenceId;
    std::string DisputeEvidenceHash;
    /// The chat card is open; the shell polls the chat while it is.
    bool ChatExpanded = false;

    // The receipt photo of a live personal-shopper order, loaded by the cameras and shown on its card.
    TexturePtr LoadedReceiptTex;
    std::string LoadedReceiptEvidenceId;
    bool LoadingReceiptPhoto = false;

    // The order view's lines that the shell updates between rebuilds; every rebuild clears the labels.
    Ref<UiLabel> DriverStatusText;
    std::string EscrowGateBanner;
    Ref<UiLabel> EscrowGateBannerText;
    float NextStatusTick = 0;
    Core::PibboRideCancelStage ShownStage = Core::PibboRideCancelStage::Finished;

    // Overlays that survive rebuilds: the driver's job offer with its countdown, and the open camera.
    Ref<Node> OfferPopup;
    Ref<UiRect> OfferTimerFill;
    Ref<UiLabel> OfferTimerText;
    OfferPtr ShownOffer;
    Ref<Node> ReceiptCamera;

    /// The ride bridge whose play updates rebuild the hub; the home view shows its progress.
    Ref<Core::PibboRideLive> PlayLive;
};
} // namespace ZuviQuest::UI
