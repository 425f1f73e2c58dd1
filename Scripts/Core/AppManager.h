#pragma once

#include "Scripts/Data/InventoryItemData.h"
#include "Scripts/Data/PlayerData.h"

namespace ZuviQuest::Data
{
struct CharacterCreationData;
}

namespace ZuviQuest::Network
{
struct AuthSession;
struct RegisterRequest;
struct UserProfile;
template <class T>
struct ApiResult;
} // namespace ZuviQuest::Network

namespace ZuviQuest::Core
{
enum class AppState
{
    Login,
    CharacterCreation,
    MainMap,
    /// The bag over the map, which stays active.
    BagModal
};

/// The session: which screen the app is on, who is signed in, and the ways of signing in. Stored tokens never sign
/// anyone in by themselves; the app always starts at `Login`.
class AppManager : public Singleton<AppManager>
{
public:
    static constexpr auto GuestUsernameKey = "zq.guest.username";
    static constexpr auto GuestPasswordKey = "zq.guest.password";

    /// Also finds one that has not woken yet.
    static AppManager* Instance();

    /// Never null. A server profile replaces it.
    std::shared_ptr<PlayerData> Player = std::make_shared<PlayerData>();
    std::vector<InventoryItemData> InventoryItems;
    /// Null until the account's character is loaded or created.
    std::shared_ptr<CharacterCreationData> CharacterData;
    /// True only for the offline guest, not for a guest account on the server.
    bool IsGuest = false;
    /// Trimmed and in lower case when a wallet flow set it; as the server sent it when a profile did.
    std::string CurrentWalletAddress;
    /// "user:" and the profile's id, "kvn:" and a wallet address, "guest:" and the device id, or empty.
    std::string AccountKey;

    Event<AppState> OnStateChanged;
    /// After every sign-in, before it routes.
    Event<> OnLoginSuccess;
    Event<bool> OnBagToggled;
    Event<> OnCharacterCreated;

    AppState CurrentState() const { return _currentState; }
    /// What the account's character is saved under.
    const std::string& CharacterSaveKey() const
    {
        return CurrentWalletAddress.empty() ? AccountKey : CurrentWalletAddress;
    }

    /// Raises the event even for the current state. Entering the map refreshes the location.
    void SetState(AppState state);
    void OpenBag();
    void CloseBag();
    /// Adopts the character, saves it unless this is the offline guest, and enters the map.
    void CompleteCharacterCreation(std::shared_ptr<CharacterCreationData> data);
    void ApplyCharacterData(const std::shared_ptr<CharacterCreationData>& data);
    void ApplyAuthSession(const AuthSession& session);
    /// To the map when the account has a saved character, otherwise to character creation.
    void RouteAfterLogin();

    /// The flows that ask the server run on this object, so they outlive their caller, whose completion should be
    /// `Guarded`. It hears whether the player is signed in, after routing. The last flow to finish decides the state.
    using Completion = std::function<void(bool)>;

    /// Renews the stored session, or signs in to this device's guest account, or registers that.
    void PerformGuestLogin(Completion completion = {});
    /// Accepts the stored session if it belongs to that wallet; otherwise forgets both.
    void ResumeCachedWalletSession(std::string expectedAddress, Completion completion = {});
    void LoginWithApiAsync(std::string email, std::string password, Completion completion = {});
    void RegisterWithApiAsync(std::string displayName, std::string email, std::string password,
                              std::optional<std::string> platform, Completion completion = {});

    /// The offline guest, of whom nothing is saved.
    void PerformKorvaneGuestLogin();
    /// Refused for a session without an access token or a blank address.
    void PerformKorvaneWalletLogin(const AuthSession& session, std::string_view address, std::int64_t balanceVelts);
    /// After the server has bound a wallet to the signed-in account, which keeps its character. No state change.
    void ApplyBoundWalletProfile(const std::optional<UserProfile>& profile, std::string_view address,
                                 std::int64_t balanceVelts);
    /// The offline guest for a method that contains "Guest"; otherwise opens the wallet screen.
    void PerformLogin(std::string_view method);
    /// Keeps the guest account's credentials.
    void Logout();

    /// Whether a character or care record of the older on-device wallet exists.
    bool HasLegacyQuickWalletProgress(std::string_view legacyAddress) const;
    /// Carries its character and cosmetics over to the verified wallet. True when there was something to carry.
    bool MigrateLegacyQuickWalletProgress(std::string_view legacyAddress, std::string_view verifiedAddress);

    static std::string GuestEmail(std::string_view username);
    /// Both from the secure random source.
    static std::string RandomHex(int byteCount);
    static std::string RandomSecret();

protected:
    void OnStart() override;

private:
    void AnnounceState(AppState state);
    void ApplyProfile(const UserProfile& profile);
    void AdoptWallet(const std::string& address);
    bool AdoptSession(const ApiResult<AuthSession>& result, std::string_view flowName);
    void FinishSignIn();

    Routine<bool> GuestLoginRoutine();
    Routine<bool> RefreshSessionRoutine(std::string refreshToken);
    Routine<bool> LoginRoutine(std::string email, std::string password);
    Routine<bool> RegisterRoutine(RegisterRequest request);
    Routine<bool> ResumeWalletRoutine(std::string address);
    Routine<bool> AdoptStoredWalletSession(std::string address);

    AppState _currentState = AppState::Login;
};
} // namespace ZuviQuest::Core
