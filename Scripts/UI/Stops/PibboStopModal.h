#pragma once

#include "Scripts/UI/Toolkit/Modal.h"

namespace Engine
{
class Button;
class ScrollView;
class UiLabel;
} // namespace Engine

namespace ZuviQuest::Character
{
class PlayerMovement;
}

namespace ZuviQuest::UI
{
/// The card of a Pibbo stop: the social aura strip, the free spin wheel, the day's points of the Zuvi point behind the
/// stop, and the stall of rare relics bought with care PTS. It opens from a monument, the radar, a location card or the
/// explore list, and has no closing animation.
///
/// The spin's cooldown belongs to the stop's name and this device: two stops of one name share it, and it survives
/// closing the card and restarting the app.
class PibboStopModal final : public Modal<PibboStopModal>
{
public:
    static constexpr ModalInfo Info{
        .id = "pibbo_stop", .rootName = "PibboStopModalRoot", .sortingOrder = 178, .closeSeconds = 0};

    // Canvas units.
    static constexpr float CardW = 1008;
    static constexpr float CardDesignH = 2072;
    static constexpr float CardMinH = 990;
    static constexpr float CardTopGap = 24;
    static constexpr float CardBottomReserve = 160;
    static constexpr float HeaderH = 286;
    static constexpr float FooterH = 104;
    static constexpr float Pad = 36;
    static constexpr float InnerW = 936;
    static constexpr float Gap = 24;
    static constexpr float BodyTopPad = 8;
    static constexpr float AuraH = 96;
    static constexpr float SpinCardY = 128;
    static constexpr float SpinCardH = 624;
    static constexpr float DailyCardY = 776;
    static constexpr float DailyFullH = 386;
    static constexpr float DailyShortH = 218;
    static constexpr float RelicGroupH = 480;
    static constexpr float RelicRowH = 192;
    static constexpr float MinFont = 36;

    static constexpr int SpinCooldownSeconds = 120;
    static constexpr float MaxSpinDistanceMeters = 45;
    static constexpr float MaxFixAccuracyMeters = 50;
    static constexpr float SpinSeconds = 1.45f;
    /// A roll below this gives the sunset food, else the strawberry one.
    static constexpr float SunsetFoodChance = 0.45f;
    static constexpr float RefreshSeconds = 0.25f;

    static constexpr auto DefaultStopName = "PibboStop Plaza";

    /// The state of the daily points card, from the Zuvi point's check-in attempt.
    enum class DailyKind
    {
        NoPoint,
        Guest,
        CheckIn,
        Busy,
        Claim,
        Claimed,
        Refresh,
        Retry
    };

    struct DailyView
    {
        DailyKind Kind = DailyKind::NoPoint;
        std::string Message;
        /// Empty shows no button.
        std::string ButtonLabel;
    };

    /// Replaces an open card. An empty name becomes "PibboStop Plaza". Without `worldPosition` the spin skips its
    /// distance test; without `zuviPointId` the daily card only says where points can be claimed.
    static void Show(std::string stopName, bool isHub, std::optional<Vec3> worldPosition = {},
                     std::optional<std::string> zuviPointId = {});

    /// The spin's XP: 45 at a hub, 35 at a stop, a quarter more with the social aura, rounded half to even.
    static int SpinXp(bool isHub, bool aura);
    /// The preference that holds, as Unix seconds, when the stop of that name may spin again.
    static std::string GetCooldownPrefKey(std::string_view stopName);
    /// The part of a relic's description after its first " • ".
    static std::string RelicStats(std::string_view description);
    /// A check-in message of the attempt in the current language; unknown ones stay English.
    static std::string LocalizeCheckinMessage(const std::string& english);

    /// Whole seconds until the next spin; 0 when it may spin.
    float GetCooldownRemaining() const;
    /// Whether the fix and the avatar's distance allow a spin, and if not, why.
    std::pair<bool, std::string> IsWithinGeofence();
    DailyView ResolveDaily() const;

private:
    struct RelicRow
    {
        std::string ItemId;
        Ref<UiLabel> Title;
        Ref<Button> BuyButton;
    };

    void OnUpdate() override;

    void BuildUI();
    void BuildHeader(Node& header);
    void BuildBody(Node& body);
    void BuildFooter(Node& footer);
    void BuildAuraStrip(Node& content);
    void BuildRelicGroup(Node& content);
    void BuildRelicRow(Node& group, std::string_view itemId, float y);
    void SetCardSectionsVisible(bool visible);
    void RefreshRelicRows();
    void RefreshFooter();
    void OnBuyClicked(const std::string& itemId);

    // The spin wheel.
    void BuildSpinCard(Node& content);
    void RefreshSpinState();
    void SetSpinButton(bool ready, const std::string& label);
    void SetStatus(const std::string& text, Color color);
    void OnSpinClicked();
    Routine<> SpinWheelRoutine();
    void ShowSpinRewardPopup(int xp, const std::string& foodName, bool aura);
    int SpinXp(bool aura) const { return SpinXp(_isHub, aura); }

    // The daily points card.
    void BuildDailyCard(Node& content);
    void RefreshDailyCard(bool force);
    void OnDailyClicked();

    std::string _stopName;
    bool _isHub = false;
    std::optional<Vec3> _stopWorldPos;
    std::optional<std::string> _zuviPointId;

    bool _spinning = false;
    bool _popupOpen = false;
    std::string _lastWinText;
    Ref<PlayerMovement> _player;
    std::string _dailySignature;
    double _nextTick = 0;
    std::vector<RelicRow> _relicRows;

    Ref<Node> _card;
    Ref<Node> _header;
    Ref<Node> _body;
    Ref<Node> _footer;
    Ref<UiRect> _content;
    Ref<UiRect> _relicGroup;
    Ref<UiLabel> _footerText;

    Ref<UiRect> _wheel;
    Ref<UiRect> _pointer;
    Ref<UiLabel> _spinStatus;
    Ref<Button> _spinButton;
    Ref<Node> _rewardPopup;

    Ref<UiRect> _dailyCard;
    Ref<UiLabel> _dailyMessage;
    Ref<Button> _dailyButton;
};
} // namespace ZuviQuest::UI
