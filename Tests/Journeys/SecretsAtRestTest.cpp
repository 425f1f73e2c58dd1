// No token, PIN or release secret can be read in the data folder or the log.

#include "Engine/Core/Crypto.h"
#include "Engine/Core/Text.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/Folders.h"
#include "Platform/Desktop/SimulatedWalletApp.h"
#include "Sandbox/Services/Rides.h"
#include "Scripts/Core/Commerce/PibboCommerceEngine.h"
#include "Scripts/Core/PibboSafetyLive.h"
#include "Scripts/Network/ApiClient.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/LiveRides.h"
#include "Tests/Support/App/SignIn.h"
#include "Tests/Support/App/Wallet.h"

#include <filesystem>

namespace Testing
{
namespace
{
using namespace ZuviQuest::Core;
using ZuviQuest::Network::ApiClient;

// Collects secrets under a readable name while the app is used, so that they can be searched for
// after it has quit. The steps that create an order also record its secrets, because the order may
// be replaced later. A failed ASSERT in a helper leaves that helper, not the test.
class SecretsAtRest : public Journey
{
protected:
    static PibboCommerceEngine& Commerce() { return *PibboCommerceEngine::Instance(); }

    /// A text worth hiding, by what it is.
    void Keep(std::string what, const std::string& secret)
    {
        // Searching for an empty text would prove nothing, so a secret that was not made is a
        // failure here.
        ASSERT_FALSE(secret.empty()) << what << " was never made";
        Secrets.emplace_back(std::move(what), secret);
    }

    // Called again after later steps, because tokens may have been renewed by then; old and new
    // ones are all searched for.
    void KeepSession()
    {
        Keep("access token", ApiClient::Instance()->AccessToken());
        Keep("refresh token", ApiClient::Instance()->RefreshToken());
    }

    /// A PIN is short, so it is looked for beside its field's name, the way a saved record would hold it in the clear.
    void KeepPin(const std::string& field, const std::string& pin)
    {
        // For a PIN of 1234 in DropoffPin the text kept is "DropoffPin":"1234", quotes included.
        // The bare PIN goes to Pins for the check of the log.
        Keep(field, '"' + field + R"(":")" + pin + '"');
        Pins.emplace_back(field, pin);
    }

    void BookRideAndLockItsFare()
    {
        auto& rides = Server().State<Sandbox::RidesState>();
        rides.ScriptedDriver = rides.ScriptedRider = false;
        const auto [booked, message] = BookLiveMotorRide(*this);
        ASSERT_TRUE(booked) << message;
        // The balance and the wallet's answer must be set before the escrow action starts, as the
        // action depends on both.
        WalletBalances()["KVN"] = 1'000'000'000'000;
        WalletApp().Answer = Platform::SimulatedWalletApp::Behaviour::Approve;
        Commerce().LaunchEscrowActionForOrder(false, "create_and_fund_order", -1);
        // The release secret is empty until the escrow action has gone through, so the app is run
        // until it appears.
        ASSERT_TRUE(RunUntil([&] { return !Commerce().ActiveOrder()->ReleaseSecret.empty(); }));
        const PibboActiveOrder& ride = *Commerce().ActiveOrder();
        Keep("release secret", ride.ReleaseSecret);
        KeepPin("PickupOrHandoverPin", ride.PickupOrHandoverPin);
        // A ride may have no drop-off PIN, and then there is nothing to look for.
        if (!ride.DropoffPin.empty())
            KeepPin("DropoffPin", ride.DropoffPin);
    }

    void PlaceShopperOrder()
    {
        // With the ride cleared first, the active order read below is the shopper's, and so is its
        // PIN.
        Commerce().ClearActiveOrder();
        bool placed = false;
        Commerce().CreateLiveJastipOrder("ptn-kopi", "Kopi Pibbo Square", "Home", "2x Latte", PibboVehicleType::Motor,
                                         1400, 5'600'000, 1.127, 104.047, 1.125, 104.045, 1'200'000, 300'000, "KUSD",
                                         std::vector<ZuviQuest::Network::JastipCartLineInput>{{"kopi-susu", 2, ""}},
                                         "Ring twice", [&](bool ok, const std::string&) { placed = ok; });
        // The callback sets the flag to its ok value, so a refused order fails here. The wait also
        // keeps the captured local alive until the answer comes.
        ASSERT_TRUE(RunUntil([&] { return placed; }));
        KeepPin("PickupOrHandoverPin", Commerce().ActiveOrder()->PickupOrHandoverPin);
    }

    void RaiseSos()
    {
        // Unlike the order above, a refusal counts as an answer too: the point is that the request
        // was made and dealt with.
        bool answered = false;
        PibboSafetyLive::Instance()->TriggerSos([&](bool, const std::string&) { answered = true; });
        ASSERT_TRUE(RunUntil([&] { return answered; }));
    }

    /// Every file under the folder, with what it holds.
    static std::vector<std::pair<std::string, std::string>> FilesIn(const std::string& folder)
    {
        std::vector<std::pair<std::string, std::string>> files;
        // A file that cannot be read is listed with empty contents.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                files.emplace_back(entry.path(), Files::Read(entry.path()).value_or(""));
        return files;
    }

    std::vector<std::pair<std::string, std::string>> Secrets;
    std::vector<std::pair<std::string, std::string>> Pins;
};
} // namespace

TEST_F(SecretsAtRest, NoSecretIsReadableInTheDataFolderOrTheLog)
{
    EnterMap();
    const std::string folder = Folders::Data();
    KeepSession();
    LinkWallet();
    KeepSession();
    BookRideAndLockItsFare();
    PlaceShopperOrder();
    RaiseSos();
    KeepSession();
    // Quitting comes before the files are read, so that whatever is saved on the way out is
    // searched as well.
    Quit();

    const auto files = FilesIn(folder);
    // An empty list would let the loops below pass without checking anything.
    ASSERT_FALSE(files.empty());
    for (const auto& [what, secret] : Secrets)
    {
        // Base64 hides nothing, so a secret in either alphabet counts as readable.
        for (const std::string& form : {secret, ToBase64(secret), ToBase64Url(secret)})
        {
            for (const auto& [path, bytes] : files)
                EXPECT_FALSE(Text::Contains(bytes, form)) << "the " << what << " is readable in " << path;
            EXPECT_EQ(Logged.Count(form), 0) << "the " << what << " is in the log";
        }
    }
    // A few digits can turn up in a log line by chance, in a time or an amount for example. A line
    // therefore fails only if it holds the PIN and also mentions "pin" in any letter case.
    for (const auto& [field, pin] : Pins)
        for (const std::string& line : Logged.Lines)
            EXPECT_FALSE(Text::ContainsIgnoreCase(line, "pin") && Text::Contains(line, pin))
                << "the " << field << " is in the log: " << line;
}
} // namespace Testing
