#pragma once

#include "Scripts/Network/PibboVoiceManager.h"
#include "Scripts/UI/Toolkit/Modal.h"
#include "Scripts/UI/Toolkit/Theme.h"

#include <map>

namespace Engine
{
class Button;
class InputField;
class ScrollView;
} // namespace Engine

namespace ZuviQuest::UI
{
/// The voice hub: where the player finds, joins and uses voice rooms. A header, five tabs, a scrolling body and a
/// bottom action bar. The body shows the voice service's last notice, the status card of the room the player is in
/// and the selected tab, or while a seminar is shown full screen only that seminar.
///
/// It holds no voice logic: everything it shows is read from the voice manager when the body is built, and each
/// control calls one operation of the manager, the wallet client or the commerce hub. The body is rebuilt on every
/// state change of the manager, but never under a finger: while a field has the focus or the pointer is down, the
/// rebuild waits. Closing the hub never leaves the room.
class PibboVoiceModal final : public Modal<PibboVoiceModal>
{
public:
    static constexpr ModalInfo Info{
        .id = "voice_hub", .rootName = "PibboVoiceModalRoot", .sortingOrder = 166, .closeSeconds = 0};

    enum class VoiceTab
    {
        Nearby,
        Seminar,
        TenantCs,
        TeamDm,
        Global
    };

    // The hub's own colours; the theme's palette serves for the rest.
    static constexpr Color SoftLavender{0.89f, 0.84f, 1, 1};
    static constexpr Color SoftGoldCard{1, 0.97f, 0.85f, 1};
    static constexpr Color SoftShopCard{1, 0.94f, 0.96f, 1};
    static constexpr Color ZoomScreenNavy{0.08f, 0.14f, 0.27f, 1};
    static constexpr Color ZoomScreenBorder{0.24f, 0.78f, 0.96f, 1};
    static constexpr Color ZoomTextLight{0.92f, 0.96f, 1, 1};
    static constexpr Color ZoomSubLight{0.68f, 0.82f, 0.95f, 1};

    static constexpr auto GlobalRoomId = "global_world";
    static constexpr int DefaultMegaphoneSeconds = 20;
    static constexpr auto DefaultTeamId = "team_pibbogo_squad";

    /// Replaces an open hub, which starts again from the initial typed values.
    static void Show(VoiceTab initialTab = VoiceTab::Seminar);

    /// Opens what a pinned deal points to: the personal-shopper deal of a partner store (closing the hub first), the
    /// NFT market, or the presale page. Without a wallet client the page opens in the system browser, but only on
    /// the maker's https domain.
    static void LaunchPinnedQvcDeal(const std::optional<QvcPinnedDealDto>& deal, const std::string& roomId);
    /// "dd MMM HH:mm" in local time for an ISO 8601 time (UTC without an offset); "-" for none; otherwise the text
    /// cut to 16 characters.
    static std::string FormatIsoShort(std::string_view iso);

    VoiceTab SelectedTab() const { return _tab; }
    bool IsFullscreen() const { return _zoomFullscreen; }

private:
    using Manager = Network::PibboVoiceManager;

    void OnUpdate() override;
    void OnModalDestroyed() override;

    // Frame.
    void BuildFrame();
    void BuildTabStrip(Node& card);
    void SelectTab(VoiceTab tab);
    void ColourTabs();
    void HandleStateChanged();
    bool IsTyping() const;
    void RebuildBodyNow();
    void BuildBottomBar(const Manager& manager);
    void BuildConnectedBar(const Manager& manager);
    void BuildTabBar(const Manager& manager);
    void BuildNotice(const std::string& notice);
    void SetFullscreen(bool on);
    void BuildBody();
    void RestoreScroll(float offset);

    /// The controls exist only while the manager does.
    static Manager& Voice() { return *Manager::Instance(); }

    // Widget kit.
    Node& CreateSectionCard(Ui::NodeArg parent, Color background, Color border);
    UiLabel& AddFlowText(Ui::NodeArg parent, std::string text, float size, bool heading, Color colour,
                         bool flexWidth = false);
    Node& CreateHorizontalRow(Ui::NodeArg parent, float height = MinTouchSize);
    Button& AddRowButton(Ui::NodeArg parent, std::string label, std::function<void()> onClick, Color background,
                         Color foreground, float fixedWidth = 0, float fontSize = 40);
    InputField& AddInputField(Ui::NodeArg parent, std::string placeholder, const std::string& initialValue,
                              std::function<void(const std::string&)> onChanged);
    /// The field's current text while it lives, else the stored value.
    static std::string TextOr(const Ref<InputField>& field, const std::string& stored);

    // Room status card and seminar screen.
    void BuildActiveSessionCard(Ui::NodeArg parent, const Manager& manager);
    void BuildHostControls(Node& card, const Manager& manager);
    void BuildParticipants(Node& card, const Manager& manager);
    void BuildRaisedHands(Node& card, const Manager& manager);
    void BuildPresentationScreen(Ui::NodeArg parent, const Manager& manager, bool expanded);
    void BuildZoomFullscreenView(Ui::NodeArg parent, const Manager& manager);

    // Live commerce, seminar quest and chat.
    void BuildQvcLiveCommercePanel(Ui::NodeArg parent, const Manager& manager);
    void BuildPinnedDeal(Ui::NodeArg parent, const Manager& manager, const QvcPinnedDealDto& deal);
    void BuildLiveDrop(Ui::NodeArg parent, const Manager& manager, const QvcLiveDropDto& drop);
    void BuildSeminarQuestPanel(Ui::NodeArg parent, const Manager& manager);
    void BuildLiveChatPanel(Ui::NodeArg parent, const Manager& manager, bool isSeminar);
    void SendChat(const Ref<InputField>& field, bool isQuestion);

    // Tabs.
    void BuildSeminarTab(Ui::NodeArg parent, const Manager& manager);
    void BuildScheduleCard(Ui::NodeArg parent, const Manager& manager);
    void BuildScheduledSeminar(Ui::NodeArg parent, const Manager& manager, const ScheduledSeminarDto& seminar);
    void BuildCreateSeminarCard(Ui::NodeArg parent);
    void BuildNearbyTab(Ui::NodeArg parent, const Manager& manager);
    void BuildTenantCsTab(Ui::NodeArg parent, const Manager& manager);
    void BuildTeamDmTab(Ui::NodeArg parent, const Manager& manager);
    void BuildGlobalTab(Ui::NodeArg parent, const Manager& manager);

    VoiceTab _tab = VoiceTab::Seminar;
    bool _zoomFullscreen = false;
    bool _pendingRebuild = false;
    int _globalSec = DefaultMegaphoneSeconds;
    std::string _teamInputVal = DefaultTeamId;
    std::string _dmWalletVal;
    std::string _chatInputVal;
    std::string _questCodeVal;
    std::string _cityFilterVal;
    std::string _newSemTitleVal;
    std::string _newSemTopicVal;

    Ref<Node> _bodyContent;
    Ref<ScrollView> _scroll;
    Ref<UiRect> _scrollRt;
    Ref<Node> _bottomBar;
    Ref<Node> _tabsRowGo;
    std::map<VoiceTab, Ref<Button>> _tabBgs;
    std::vector<Ref<InputField>> _liveInputs;
    bool _subscribed = false;
};
} // namespace ZuviQuest::UI
