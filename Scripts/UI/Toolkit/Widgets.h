#pragma once

#include "Engine/Ui/Button.h"
#include "Engine/Ui/InputField.h"
#include "Scripts/UI/Toolkit/Theme.h"

#include <optional>

/// The app's widgets, in the manner of Engine/Ui/Builders.h. A screen's own builders are thin calls on these.
namespace ZuviQuest::UI
{
struct PanelOptions
{
    Color color = SoftRowBg;
    int radius = 28;
    float outline = 0; ///< Its width; 0 is none.
    Color outlineColor = NavyInk;
    SpritePtr sprite{}; ///< In place of the plain rounded one, such as a gradient.
    bool hit = true;
    bool clip = false; ///< Cuts the children to the rounded rectangle.
};

/// A rounded rectangle.
UiImage& Panel(Ui::NodeArg parent, std::string_view name, const PanelOptions& options = {}, const Ui::Slot& slot = {});
/// The cream, ink-outlined card of a screen.
Node& ModalCard(Ui::NodeArg parent, std::string_view name, const Ui::Slot& slot);

struct CardOptions
{
    Color color = Color::White;
    int radius = 28;
    float outline = 2.8f;
    Color outlineColor = NavyInk;
    float spacing = 24;
    Insets padding{24};
};

/// A panel that stacks its children at its own width, and in a column is as high as they are.
Node& Card(Ui::NodeArg parent, std::string_view name, const CardOptions& options = {}, const Ui::Slot& slot = {});
/// A row of a fixed height whose children are 24 apart and fill that height. Buttons share its width equally.
Node& ButtonRow(Ui::NodeArg parent, std::string_view name, float height = MinTouchSize);

struct ButtonOptions
{
    Color textColor = NavyInk;
    float fontSize = 38;
    bool bold = false;
    int radius = 28;
    float outline = 3.2f; ///< 0 is none.
    Color outlineColor = NavyInk;
    float lip = -5;     ///< 0 is none.
    bool bounce = true; ///< The squash and the tap sound on press.
    std::string_view labelName = "Label";
    float labelInset = 8;  ///< Between the label and each side of the button.
    float labelInsetY = 0; ///< Between the label and the top and the bottom.
    /// The label's whole style, in place of the one that the options above make, for a caption they cannot give: one
    /// below the smallest font size, in another font, or on one line.
    std::optional<TextStyle> labelStyle{};
    bool emptyLabel = false; ///< Builds the label for an empty text too, for a caller that writes it later.
    SpritePtr sprite{};      ///< In place of the plain rounded one, such as a gradient.
};

/// A button and the label it was built with, for a caller that changes the text or the label's place later. It stands
/// in for the button wherever one is wanted.
struct LabelledButton
{
    Button& button;
    UiLabel* label = nullptr; ///< Null for a button built without a text.

    operator Button&() const { return button; }
};

/// A rounded button with a centred heading-font label, or none for an empty text unless `emptyLabel` asks for one. In a
/// row or column it is 144 high, at least 144 wide and shares the free width, unless the slot says otherwise. Its click
/// makes no sound; see OnTap.
LabelledButton PlushButton(Ui::NodeArg parent, std::string_view name, std::string label, Color fill,
                           const ButtonOptions& options = {}, const Ui::Slot& slot = {});
/// The button's first label, or null.
UiLabel* LabelOf(const Button& button);
/// Gives a button's image another colour, and its lip the shade that goes with it.
void SetButtonColor(Button& button, Color fill);

/// Runs `action` on a click, for as long as the button lives, after the tap sound.
Button& OnTap(Button& button, std::function<void()> action);
/// The same without the sound.
Button& OnClick(Button& button, std::function<void()> action);

/// A square of 144 in a card's top-right corner: 0 is the close button's, 1 the one left of it.
Placement HeaderCorner(int index = 0);
/// The coral "X"; a tap plays the tap sound and calls `onClose`.
Button& CloseButton(Ui::NodeArg parent, std::string_view name, std::function<void()> onClose,
                    const Ui::Slot& slot = Ui::Floating(HeaderCorner()));

struct HeaderOptions
{
    std::string subtitle{};
    float titleSize = 48;
    int cornerButtons = 1; ///< How many squares the texts stay clear of; 2 leaves room for an info button.
    std::string closeName = "CloseBtn";
};

/// What the top of a card with a header must keep free.
inline constexpr float HeaderHeight = 192;

/// "Title", an optional "Subtitle" and the close button along the top of a card. Returns the title.
UiLabel& CardHeader(Ui::NodeArg card, std::string title, std::function<void()> onClose,
                    const HeaderOptions& options = {});

struct FieldOptions
{
    std::string text{};
    std::string placeholder{};
    Color color = Color::White;
    int radius = 24;
    float outline = 2.5f;
    Color outlineColor = NavyInk;
    float fontSize = MinFontSize;
    InputKind kind = InputKind::Text;
    int limit = 0; ///< In characters; 0 is none.
};

/// A rounded one-line input in the body font, sized like a PlushButton.
InputField& TextField(Ui::NodeArg parent, std::string_view name, const FieldOptions& options,
                      const Ui::Slot& slot = {});

struct PillOptions
{
    Color textColor = NavyInk;
    float fontSize = MinFontSize;
    int radius = 30;
    float outline = 2.4f;
    Color outlineColor = NavyInk;
};

/// A badge that takes no hits. In a row it is 64 high and as wide as its text, unless the slot says otherwise.
/// Returns its label.
UiLabel& Pill(Ui::NodeArg parent, std::string_view name, std::string text, Color fill, const PillOptions& options = {},
              const Ui::Slot& slot = {});
} // namespace ZuviQuest::UI
