#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Ui/Geometry.h"

namespace Engine
{
class Font;

/// How a text looks and fills its box. Lengths are in the box's units.
struct TextStyle
{
    bool operator==(const TextStyle&) const = default;

    const Font* font = nullptr; ///< Null is the default font.
    float size = 36;            ///< The height of an em.
    Color color{1, 1, 1, 1};
    Align align = Align::Left; ///< Capitals are centred on the box's midline by Left, Center and Right.
    bool bold = false;
    bool wrap = true;
    /// Ends what does not fit with "…"; otherwise it spills over. The first line is drawn however low the box is.
    bool ellipsis = false;
    int maxLines = 0;      ///< 0 is no limit.
    float lineSpacing = 0; ///< Added between lines, in hundredths of the size.
    Insets margin{};
    bool richText = false; ///< Reads <b> and <color=#RRGGBB>. Never for text from outside.
    bool strikeThrough = false;
    float outlineWidth = 0; ///< 0 to 1; 0.2 is a twentieth of the size.
    Color outlineColor{0, 0, 0, 1};
    /// When above 0, the text shrinks from `size` down to this to fit its box.
    float autoSizeMin = 0;
};
} // namespace Engine
