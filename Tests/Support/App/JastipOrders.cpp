/*
 * Writes an order straight into the sandbox's state and has the app fetch it, so that a test can
 * begin at any stage of an order. Failures are reported as test expectations, and the order is
 * returned all the same.
 */
#include "Tests/Support/App/JastipOrders.h"
#include "Scripts/Core/Commerce/PibboCommerceEngine.h"
#include "Tests/Support/App/AppHarness.h"

#include <gtest/gtest.h>

namespace Testing
{
Sandbox::JastipJob& GiveServerJastipOrder(AppHarness& app, const std::string& playerId, const std::string& status,
                                          bool asHelper, const std::function<void(Sandbox::JastipJob&)>& shape)
{
    Sandbox::JastipState& state = app.Server().State<Sandbox::JastipState>();
    state.Scripted = false;
    // A second call finds the same entry and overwrites the fields set here.
    Sandbox::JastipJob& job = state.Orders["jst-1"];
    job.Id = "jst-1";
    job.BuyerId = asHelper ? "buyer-x" : playerId;
    job.HelperId = asHelper ? playerId : "helper-x";
    job.Status = status;
    job.StoreName = "Kopi Pibbo Square";
    job.DropLabel = "Harbour Bay";
    job.ItemsSummary = "2x Iced Palm Sugar Latte";
    job.ItemCeilingKusdUnits = 5'000'000;
    job.DeliveryFeeKusdUnits = 600'000;
    job.Funded = true;
    job.Bonded = true;
    job.Pin = "4821";
    job.CreatedAt = DateTime::UtcNow();
    job.ChangedAt = job.CreatedAt;
    // After the defaults, so that `shape` can override each of them, and before the refresh that
    // shows the app the result.
    if (shape)
        shape(job);
    bool loaded = false;
    // The flag says only that an answer came, whatever its result; the check for an active order
    // tells whether it worked.
    Core::PibboCommerceEngine::Instance()->RefreshJastipActive([&loaded](bool, const std::string&) { loaded = true; });
    EXPECT_TRUE(app.RunUntil([&] { return loaded; }));
    EXPECT_NE(Core::PibboCommerceEngine::Instance()->ActiveOrder(), nullptr);
    return job;
}
} // namespace Testing
