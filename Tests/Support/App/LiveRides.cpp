/*
 * Turns the callbacks of `PibboRideLive` into plain return values by running frames until the
 * answer has come. Booking needs a quote, so `BookLiveMotorRide` asks for a new one each time.
 */
#include "Tests/Support/App/LiveRides.h"
#include "Scripts/Core/Commerce/PibboRideLive.h"
#include "Tests/Support/App/AppHarness.h"

#include <optional>

namespace Testing
{
using Core::PibboRideLive;
using Core::PibboRidePointSource;

std::optional<Network::RideQuoteDto> QuoteLiveMotorRide(AppHarness& app)
{
    std::optional<Network::RideQuoteDto> quote;
    // Kept apart from `quote`, since an answer may carry no quote; waiting for the quote itself
    // would then use up the whole time limit.
    bool quoted = false;
    PibboRideLive::Instance()->GetQuote(
        {1.1262, 104.0464, "Home", PibboRidePointSource::Gps}, {1.1400, 104.0300, "Mall", PibboRidePointSource::Preset},
        "Home", "Mall", Core::PibboVehicleType::Motor,
        [&quote, &quoted](bool, const std::string&, const std::optional<Network::RideQuoteDto>& answer) {
            quote = answer;
            quoted = true;
        });
    (void)app.RunUntil([&quoted] { return quoted; });
    return quote;
}

std::pair<bool, std::string> BookLiveMotorRide(AppHarness& app, Core::KorvaneSettlementToken asset)
{
    // Without a quote the bridge refuses the booking and says why.
    const std::optional<Network::RideQuoteDto> quote = QuoteLiveMotorRide(app);
    std::optional<std::pair<bool, std::string>> answer;
    PibboRideLive::Instance()->Book(quote, asset,
                                    [&answer](bool ok, const std::string& message) { answer.emplace(ok, message); });
    // A refusal by the bridge comes back with its own message; "no answer" means that its callback
    // did not come in time.
    if (!app.RunUntil([&answer] { return answer.has_value(); }))
        return {false, "no answer"};
    return *answer;
}
} // namespace Testing
