#pragma once

#include "Engine/Ui/Builders.h"
#include "Engine/Ui/Text/TextStyle.h"
#include "Scripts/Game.h"

/// The palette, fonts and styling operations that every screen shares. PibboThemeSystem applies them to the
/// authored views.
namespace ZuviQuest::UI
{
inline constexpr Color NavyInk{0.10f, 0.15f, 0.25f, 1};    ///< Texts and outlines.
inline constexpr Color CreamCard{1, 0.985f, 0.95f, 0.98f}; ///< Cards, panels and secondary buttons.
inline constexpr Color SoftRowBg{0.93f, 0.96f, 0.98f, 1};  ///< List rows, tabs and inputs.
inline constexpr Color SkyPrimary{0.24f, 0.76f, 0.98f, 1};
inline constexpr Color MintAccent{0.18f, 0.88f, 0.72f, 1}; ///< Main actions, progress and active states.
inline constexpr Color CoralPop{1, 0.42f, 0.45f, 1};       ///< Close buttons and alerts.
inline constexpr Color SunnyGold{1, 0.82f, 0.26f, 1};
inline constexpr Color NavyGlass{0.10f, 0.16f, 0.26f, 0.92f};
inline constexpr Color SlateInk{0.24f, 0.36f, 0.48f, 1}; ///< Quieter texts: hints, notes and sub-lines.
inline constexpr Color MintInk{0.06f, 0.56f, 0.44f, 1};  ///< Texts of a win, a gain or good news.
// Colours that several screens share; each value has this one name.
inline constexpr Color GoodGreen{0.06f, 0.52f, 0.42f, 1}; ///< Good news and done states in quieter places than MintInk.
inline constexpr Color JadeInk{0.06f, 0.54f, 0.42f, 1};   ///< Scores, connections and notes that went well.
inline constexpr Color SeaInk{0.06f, 0.5f, 0.4f, 1};      ///< Captions, prices and footers in green.
inline constexpr Color DetailInk{0.22f, 0.34f, 0.46f, 1}; ///< The details under a title.
inline constexpr Color SteelInk{0.18f, 0.32f, 0.46f, 1};  ///< Meta lines: stages, prizes and route facts.
inline constexpr Color DeepSlateInk{0.18f, 0.3f, 0.44f, 1};   ///< Introductions and values beside a label.
inline constexpr Color MutedInk{0.28f, 0.38f, 0.5f, 1};       ///< Empty states and notes.
inline constexpr Color CaptionInk{0.24f, 0.38f, 0.52f, 1};    ///< Subtitles under a card's title.
inline constexpr Color DenimInk{0.24f, 0.38f, 0.5f, 1};       ///< Status lines and the small print under a secret.
inline constexpr Color FogInk{0.32f, 0.44f, 0.56f, 1};        ///< Hints and a row's second line.
inline constexpr Color MistOutline{0.76f, 0.85f, 0.92f, 1};   ///< Outlines of rows and quiet cards.
inline constexpr Color SoftBorder{0.74f, 0.84f, 0.92f, 1};    ///< Borders of panels and relic tiles.
inline constexpr Color SoftSkyCard{0.91f, 0.97f, 1, 1};       ///< Light sky cards and arenas.
inline constexpr Color DimScrim{0.05f, 0.1f, 0.2f, 0.62f};    ///< The scrim behind a sheet.
inline constexpr Color ButterFill{1, 0.96f, 0.86f, 1};        ///< Warm cards: proposals, land and owned toys.
inline constexpr Color DeepScrim{0.05f, 0.11f, 0.21f, 0.76f}; ///< Behind a stop, the music player and the radar.
inline constexpr Color PopupScrim{0.05f, 0.1f, 0.2f, 0.68f};  ///< Behind a popup over a sheet and the language picker.
inline constexpr Color GameScrim{0.05f, 0.1f, 0.2f, 0.78f};   ///< Behind the games.
inline constexpr Color CameraDark{0.04f, 0.08f, 0.14f, 1};    ///< Behind a camera's picture.
inline constexpr Color DuskInk{0.26f, 0.38f, 0.5f, 1};        ///< Hints, status lines and the line under a name.
inline constexpr Color PebbleInk{0.28f, 0.4f, 0.52f, 1};      ///< Quiet lines of the spin and the language picker.
inline constexpr Color HazeInk{0.36f, 0.46f, 0.56f, 1};       ///< Tips and the note of an empty schedule.
inline constexpr Color PlaceholderGrey{0.45f, 0.55f, 0.65f, 1}; ///< Placeholders of the safety and commerce inputs.
inline constexpr Color ShaleInk{0.24f, 0.34f, 0.44f, 1};        ///< Quiet lines of the wallets.
inline constexpr Color CoveInk{0.2f, 0.34f, 0.46f, 1};          ///< Descriptions of items and addresses.
inline constexpr Color StoneInk{0.2f, 0.32f, 0.44f, 1};         ///< A stop's messages and stats.
inline constexpr Color HarborInk{0.18f, 0.34f, 0.48f, 1};       ///< Perks and a game's feedback.
inline constexpr Color LagoonInk{0.14f, 0.34f, 0.44f, 1};       ///< Rewards and the quest being watched.
inline constexpr Color PineInk{0.06f, 0.5f, 0.38f, 1};          ///< One's own name in a chat and a receipt's lines.
inline constexpr Color FernInk{0.08f, 0.48f, 0.4f, 1};          ///< A row's green second line and the radar's aura.
inline constexpr Color ActionInk{0.02f, 0.09f, 0.09f, 1};       ///< Texts on green action buttons.
inline constexpr Color InkOutline{0.1f, 0.15f, 0.25f, 0.65f};   ///< NavyInk at 65%: soft outlines of cards.
inline constexpr Color PaleBorder{0.75f, 0.85f, 0.94f, 1};      ///< Outlines of quiet voice cards.
inline constexpr Color ArenaOutline{0.7f, 0.84f, 0.94f, 1};     ///< Outlines of a game's arena and the spin card.
inline constexpr Color LilacBorder{0.68f, 0.56f, 0.96f, 1};     ///< Outlines of private and new voice rooms.
inline constexpr Color MintCard{0.91f, 0.98f, 0.96f, 1};        ///< Light mint cards.
inline constexpr Color OwnedTile{0.92f, 0.98f, 0.96f, 1};       ///< Tiles of what the player owns or has unlocked.
inline constexpr Color MintHighlight{0.84f, 0.99f, 0.93f, 1};   ///< One's own chat bubble and the chosen vehicle.
inline constexpr Color LiveMint{0.84f, 0.99f, 0.92f, 1};        ///< What is live or playing now.
inline constexpr Color SeafoamFill{0.82f, 0.98f, 0.9f, 1};      ///< A matched card and the foot of a place's frame.
inline constexpr Color WellFill{0.9f, 0.99f, 0.95f, 1};         ///< Wells that hold a code or an amount.
inline constexpr Color HudRowFill{1, 0.985f, 0.95f, 0.96f};     ///< Rows and cards of the map's quest and nearby lists.
inline constexpr Color HudRowSelected{0.9f, 0.98f, 0.95f, 0.98f}; ///< A selected row of those lists, and its button.
inline constexpr Color SkyTint{0.9f, 0.97f, 1, 1};                ///< Sky tiles and cards.
inline constexpr Color HoneyTint{1, 0.96f, 0.84f, 1};             ///< Honey tiles and vouchers.
inline constexpr Color PeachTint{1, 0.94f, 0.86f, 1};             ///< Peach tiles and what two players share.
inline constexpr Color LavenderTint{0.95f, 0.92f, 1, 1};     ///< Lavender choices: seminars and importing a wallet.
inline constexpr Color DoneFill{0.88f, 0.99f, 0.94f, 1};     ///< Done states and mint tiles.
inline constexpr Color SoftMintCard{0.88f, 0.99f, 0.95f, 1}; ///< Mint section cards and tiles.
inline constexpr Color PlayCardFill{1, 0.97f, 0.86f, 1};     ///< Cards of play points and games.
inline constexpr Color PearlTop{1, 0.995f, 0.97f, 0.98f};    ///< The top of the HUD strips' pearl gradients.

/// The smallest side of a button or input, and the smallest font size, in canvas units.
inline constexpr float MinTouchSize = 144;
inline constexpr float MinFontSize = 36;

/// Fredoka and Nunito. A missing one is stood in for by the other; null, the default font, when both are missing.
const Font* HeadingFont();
const Font* BodyFont();

/// Wrapping text in either font. The functions below amend a style: `Bold(SingleLine(HeadingStyle(48)))`.
TextStyle HeadingStyle(float size, Color color = NavyInk, Align align = Align::Left);
TextStyle BodyStyle(float size = MinFontSize, Color color = NavyInk, Align align = Align::Left);
// In line, so that a style amended in turn is built once in place rather than copied at each step.
inline TextStyle Bold(TextStyle style)
{
    style.bold = true;
    return style;
}
/// Still wraps, and ends with "…" where the box does.
inline TextStyle Ellipsis(TextStyle style)
{
    style.ellipsis = true;
    return style;
}
/// One line, cut with "…".
inline TextStyle SingleLine(TextStyle style)
{
    style.wrap = false;
    style.ellipsis = true;
    return style;
}

/// Shows a picture in its own colours; a missing one leaves the image as it is.
void ShowArtwork(UiImage& image, const SpritePtr& sprite, bool keepAspect);

// Each of these reuses the effect that the node already has, so styling twice adds nothing.

void EnsureCartoonOutline(Ui::NodeArg node, Color color, float thickness);
void EnsureCartoonBevelShadow(Ui::NodeArg node, float yOffset);
void AddCartoonTextShadow(Ui::NodeArg node);

/// A deeper, darker shade of the same hue.
Color GetPlushLipColor(Color bgColor);
/// The colour of that drop shadow: the shade, nearly opaque.
Color PlushLipShadowColor(Color bgColor);
/// A drop shadow in that shade.
void SetPlushLip(Ui::NodeArg node, Color bgColor, float lipDepth);
/// An ink outline, a lip in the shade of `bgColor` and the press bounce. It does not colour the image.
void StylePlushButton(Ui::NodeArg node, Color bgColor, float outlineWidth = 3.2f, float lipDepth = -6);
} // namespace ZuviQuest::UI
