#include "Sandbox/Services/Jastip.h"
#include "Scripts/Core/Commerce/PibboCommerceEngine.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"
#include "Tests/Support/UiDriver.h"
#include "Tools/Tour/Tour.h"

namespace Testing
{
namespace
{
using Hub = PibboCommerceHubModal;

/// A live order of the player on the server, loaded into the app.
void GiveServerOrder(Journey& journey, const std::string& me, const std::string& status, bool asHelper)
{
    Sandbox::JastipState& state = journey.Server().State<Sandbox::JastipState>();
    state.Scripted = false;
    Sandbox::JastipJob& job = state.Orders["jst-tour"];
    job.Id = "jst-tour";
    job.BuyerId = asHelper ? "buyer-tour" : me;
    job.HelperId = asHelper ? me : "helper-tour";
    job.Status = status;
    job.StoreName = "Kopi Pibbo Square";
    job.DropLabel = "Harbour Bay";
    job.ItemsSummary = "2x Iced Palm Sugar Latte";
    job.ItemCeilingKusdUnits = 6'160'000;
    job.DeliveryFeeKusdUnits = 600'000;
    job.Funded = true;
    job.Bonded = true;
    job.Pin = "4821";
    job.BuyerApprovalState = asHelper ? "" : "pending";
    job.ProposalSummary = asHelper ? "" : "Oat milk latte instead";
    job.ProposalUnits = asHelper ? std::nullopt : std::optional<std::int64_t>(6'400'000);
    job.CreatedAt = DateTime::UtcNow();
    job.ChangedAt = job.CreatedAt;
    bool loaded = false;
    PibboCommerceEngine::Instance()->RefreshJastipActive([&loaded](bool, const std::string&) { loaded = true; });
    (void)journey.RunUntil([&] { return loaded; });
}
} // namespace

TEST_P(Tour, CommerceShop)
{
    const std::string me = EnterTown().Id;
    Hub::Show(PibboServiceType::Jastip);
    Tap(Named{"Svc_PibboSend"});
    RunFor(1);
    Shot("hub-jastip-send");

    Tap(Named{"Tab_" + T("Buy", "Titip")});
    RunFor(0.5);
    Tap(Named{"ItemBottom/Plus"});
    Tap(Named{"ItemBottom/Plus"});
    Shot("hub-jastip-partner");
    Reach(Named{"OrderNoteIn"});
    Shot("hub-jastip-cart");

    Tap(T("Mall / Any Store", "Mall / Bebas"));
    Shot("hub-jastip-mall");
    Reach(Named{"DropNoteIn"});
    Shot("hub-jastip-dropoff");
    Hub::CloseActive();
    RunFor(0.5);

    GiveServerOrder(*this, me, "accepted", false);
    Hub::Show(PibboServiceType::Jastip);
    RunFor(1);
    Reach(Named{"ApprovalMutualCancelBtn"});
    Shot("hub-jastip-live-approval");
    Tap(Named{"ChatToggle"});
    Reach(Named{"ChatSendBtn"});
    Shot("hub-jastip-live-chat");
    Tap(Named{"DisputeToggle"});
    Reach(Named{"SubmitDisputeBtn"});
    Shot("hub-jastip-live-dispute");
    Hub::CloseActive();
    RunFor(0.5);

    GiveServerOrder(*this, me, "accepted", true);
    Hub::Show(PibboServiceType::Jastip);
    RunFor(1);
    Tap(Named{"ProposeToggle"});
    Reach(Named{"SendProposalBtn"});
    Shot("hub-jastip-live-helper");
}
} // namespace Testing
