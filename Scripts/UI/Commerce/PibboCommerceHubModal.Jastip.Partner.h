#pragma once

#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"

namespace ZuviQuest::UI
{
/// The partner store of the buy form: the store list (live, or built from the built-in catalogue), the chosen store,
/// its menu with quantity buttons, and the cart that the quote and the order are made from.
class PibboCommerceHubModal::PartnerStoreView
{
public:
    PartnerStoreView(PibboCommerceHubModal& hub, HubState& state) : _hub(hub), _state(state) {}

    /// The live stores when signed in and loaded, else stores built from the built-in catalogue.
    std::vector<Network::JastipPartnerDto> GetPartnerStores() const;
    /// The store with `_state.SelectedPartnerId`, else the one at the clamped `_partnerIdx`; it updates both.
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
    std::optional<PartnerCart> SelectedPartnerCart();

private:
    PibboCommerceHubModal& _hub;
    HubState& _state;

    int _partnerIdx = 0;
    std::map<std::string, int, Text::LessIgnoreCase> _partnerCartQty;
    bool _showAllPartnerItems = false;
};
} // namespace ZuviQuest::UI
