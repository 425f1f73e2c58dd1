#pragma once

#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"

namespace ZuviQuest::UI
{
/// The personal-shopper order forms: Send (a courier carries a parcel) and Buy (a helper shops at a partner store or
/// any mall), with the size, window and drop-off rows they share and their two calls-to-action.
class PibboCommerceHubModal::ShopFormsView
{
public:
    ShopFormsView(PibboCommerceHubModal& hub, HubState& state) : _hub(hub), _state(state) {}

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

private:
    PibboCommerceHubModal& _hub;
    HubState& _state;

    std::string _parcelItemName;
    std::string _mallStoreName;
    std::string _mallItemsList;
    std::string _budgetInputText = "8.00";
    std::string _dropNoteText;
    int _mallStorePresetIdx = 0;
    std::string _mallStoreLocLabel = "Mega Mall Batam Centre";
};
} // namespace ZuviQuest::UI
