#pragma once

#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"

namespace ZuviQuest::UI
{
/// A demonstration parcel's own screens: its view with the courier's hand-over steps and the sender's QR codes and
/// share sheet, and the tracking-code lookup of the home view.
class PibboCommerceHubModal::ParcelView
{
public:
    ParcelView(PibboCommerceHubModal& hub, HubState& state) : _hub(hub), _state(state) {}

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

private:
    PibboCommerceHubModal& _hub;
    HubState& _state;

    std::string _trackInputText;
    std::string _parcelPinText;
};
} // namespace ZuviQuest::UI
