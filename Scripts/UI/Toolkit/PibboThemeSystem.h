#pragma once

#include "Scripts/Data/CharacterGender.h"
#include "Scripts/UI/Toolkit/Theme.h"

namespace ZuviQuest::UI
{
class MapHudPanels;

/// Dresses the authored views in the theme of Theme.h, again after every change of the app's state, and knows how
/// amounts and portraits look. Whatever is missing, a view or a picture, is skipped until the next pass.
class PibboThemeSystem final : public Singleton<PibboThemeSystem>
{
public:
    static void Bootstrap() { Ensure(); }

    /// Walks every text and button of the scene: not for every frame.
    void ApplyAllThemes();
    void RefreshWalletHudState();

    /// Rich text: the compact amount in ink, its unit in the token's colour.
    static std::string FormatColorfulKvnHud(std::int64_t velts);
    static std::string FormatColorfulPibboHud(std::int64_t atoms);

    /// The gender decides only for an empty id. Null when the picture is missing.
    static SpritePtr GetAvatarSpriteByCharacterId(std::string_view characterId,
                                                  CharacterGender fallbackGender = CharacterGender::Female);
    static SpritePtr GetCurrentCharacterAvatarSpriteStatic();
    /// Falls back to the profile icon.
    SpritePtr GetCurrentCharacterAvatarSprite() const;

private:
    void OnStart() override;
    void OnUpdate() override;

    void LoadAssets();
    Routine<> ApplyThemeRoutine();
    static void ApplyCartoonTypography();
    static void AttachBounceToAllButtons();
    static void StyleCartoonButton(Button& button, Color bgColor, Color textColor);
    static void SafeSetOutlineWidth(UiLabel* text, float width, std::optional<Color> color = {});

    void ApplyLoadingScreenTheme();
    void ApplyLoginScreenTheme();
    void ApplyCharacterCreationTheme();
    void ApplyWorldMapTheme();
    void ApplyBagModalTheme();

    void StyleLoginImages(const Component& login) const;
    static void StyleLoginButtons(const Component& login);
    void EnsureLoginLogo(Node& login);
    void FloatLoginLogo() const;
    void EnsureBuiltOnKorvaneBadge(Node& parent, Vec2 anchoredPos, bool anchorBottom) const;
    void StyleCreationImage(UiImage& image) const;

    SpritePtr _loginBgSprite;
    SpritePtr _stageBgSprite;
    SpritePtr _logoSprite;
    SpritePtr _iconShop;
    SpritePtr _iconProfile;
    SpritePtr _iconMap;
    SpritePtr _iconBag;
    SpritePtr _iconPhoto;
    SpritePtr _iconCoin;
    SpritePtr _korvaneLogo;

    Ref<UiRect> _loginLogoRect;
    Vec2 _loginLogoBasePos;

    // The map HUD's cardless look.
    /// Returns the avatar's rectangle, or null.
    Node* StyleIdentityCard(MapHudPanels& hud);
    void StyleWalletCard(MapHudPanels& hud);
    static void StyleLocationStrip(const MapHudPanels& hud);
    void StyleObjectiveAndTools(const MapHudPanels& hud) const;
    static void StyleSheetFrame(const MapHudPanels& hud);
    void SyncHudKvnText();
    void SyncDriverChipVisual(bool forceLayout = false);
    void UpdateHud();
    void EaseHudBars() const;
    UiRect* CreateCardlessHudLine(Node& parent, std::string name, float yOffset, float barHeight, Color fillStart,
                                  Color fillEnd, const std::string& fallbackTag, std::string_view iconResourcePath = {},
                                  bool useGoldBadge = false) const;
    static void EnsureCreamBackdrop(Node& target, const std::string& childName, Vec2 offsetMin, Vec2 offsetMax,
                                    int radius, float outlineWidth);
    void EnsureUnifiedInnerPtsStrip(Node& wallet);
    void EnsureTopRightDriverModePill(Node* layoutRoot);
    static void StyleStorybookRow(Node& row);

    Ref<UiImage> _hudAvatarImage;
    Ref<UiRect> _hudXpFillRt;
    Ref<UiRect> _hudHappyFillRt;
    Ref<UiRect> _hudFeedFillRt;
    Ref<UiLabel> _hudLvLabel;
    Ref<UiLabel> _hudKvnValueText;
    Ref<Node> _hudInnerDividerGo;
    Ref<UiRect> _hudPtsCardRt;
    Ref<UiLabel> _hudPtsValueText;
    int _lastShownPts = -1;
    int _lastWalletConnected = -1;
    Ref<Node> _hudDriverBadgeGo;
    Ref<UiLabel> _hudDriverBadgeTxt;
};
} // namespace ZuviQuest::UI
