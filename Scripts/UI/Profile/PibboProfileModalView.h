#pragma once

#include "Scripts/Data/CharacterGender.h"
#include "Scripts/UI/Toolkit/Modal.h"

namespace Engine
{
class Button;
class UiImage;
class UiLabel;
} // namespace Engine

namespace ZuviQuest::UI
{
/// The player's profile hub: a header, the avatar, wallet and settings tabs, a scrolling body and a footer button that
/// belongs to the tab. It keeps no state of its own beyond the tab: every row reads and sets the service that owns it.
class PibboProfileModalView final : public Modal<PibboProfileModalView>
{
public:
    enum class ProfileTab
    {
        Avatar,
        Wallet,
        Settings
    };

    struct AvatarPreset
    {
        std::string_view Id;
        std::string_view Name;
        CharacterGender Gender;
    };

    /// In switcher order.
    static constexpr std::array<AvatarPreset, 6> Presets{{{"classic-female", "PIBBO", CharacterGender::Female},
                                                          {"classic-male", "BIBO", CharacterGender::Male},
                                                          {"trailblazer-boy", "SPROUT", CharacterGender::Male},
                                                          {"trailblazer-girl", "LUMI", CharacterGender::Female},
                                                          {"red-vanguard", "BLAZE", CharacterGender::Male},
                                                          {"kid-girl", "BERRY", CharacterGender::Female}}};

    static constexpr ModalInfo Info{.id = "profile", .rootName = "PibboProfileModalRoot", .sortingOrder = 162};

    /// Replaces an open hub at once, on `tab`.
    static void Show(ProfileTab tab = ProfileTab::Avatar);

    ProfileTab CurrentTab() const { return _tab; }
    /// The app's character id, else the avatar's, else "classic-female".
    static std::string ResolveActiveCharacterId();
    /// The JPEG files directly in the share folder; 0 when it cannot be listed.
    static int CountSavedSnaps();

private:
    void BuildUI();
    void SelectTab(ProfileTab tab);
    void RebuildTabBody();
    void HandleLanguageChanged();
    void RelabelShell();

    void BuildAvatarTab(Node& list);
    void BuildAvatarSwitcher(Node& list);
    void BuildBars(Node& list);
    void BuildStatsRow(Node& list);
    void ApplyAvatarSwitch(const AvatarPreset& preset);

    void BuildWalletTab(Node& list);
    void BuildWalletCard(Node& list);
    void BuildLandCard(Node& list);
    void BuildPhotoCard(Node& list);
    void OpenWalletScreen();
    void RefreshWalletCards();

    void BuildSettingsTab(Node& list);
    Node& CreateScrollSettingsRow(Node& list, std::string name, std::string title, std::string subtitle,
                                  std::string attribution = {});
    Button& RowButton(Node& row, std::string label, Color fill, float fontSize = 40);
    void BuildWeatherRow(Node& list);

    // Widgets that the three tabs share.
    UiImage& CreateBox(Ui::NodeArg parent, std::string name, Color color, float height);
    UiLabel& CreateText(Ui::NodeArg parent, std::string name, std::string text, float size, Color color,
                        const Placement& place, Align align = Align::Left, bool body = false);
    Button& CreateButton(Ui::NodeArg parent, std::string name, std::string label, Color fill, Color ink, float fontSize,
                         const Ui::Slot& slot);
    Node& CreateTabScrollContent();
    void BuildLargeBar(Node& box, std::string name, std::string label, float share, std::string value, Color fill,
                       float top);
    Button& BuildActionTile(Node& row, std::string name, std::string title, std::string value, Color color);
    Button& FooterButton(std::string label, Color fill, Color ink);
    void CloseThen(std::function<void()> next);

    ProfileTab _tab = ProfileTab::Avatar;
    Ref<Node> _card;
    Ref<Node> _body;
    Ref<Node> _footer;
    Ref<UiLabel> _headerTitle;
    std::array<Ref<UiImage>, 3> _tabBackgrounds;
    std::array<Ref<UiLabel>, 3> _tabLabels;
    Ref<UiLabel> _kvnText;
    Ref<UiLabel> _kusdText;
    Ref<UiLabel> _landSubline;
};
} // namespace ZuviQuest::UI
