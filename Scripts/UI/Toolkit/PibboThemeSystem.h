#pragma once

#include "Scripts/Data/CharacterGender.h"
#include "Scripts/UI/Toolkit/Theme.h"

namespace ZuviQuest::UI
{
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
    void ApplyMapHudTheme();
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
};
} // namespace ZuviQuest::UI
