#pragma once

#include "Scripts/UI/Toolkit/Widgets.h"

/// The stop card places every element by its top-left corner, measured down from its parent's.
namespace ZuviQuest::UI::StopCard
{
/// `w` by `h`, with its top-left corner `x` right of and `y` below the parent's.
inline Placement At(float x, float y, float w, float h)
{
    return Ui::Pinned(Anchor::TopLeft, {x, -y}, {w, h});
}

/// Never below the smallest font size, never read as markup.
inline UiLabel& Text(Ui::NodeArg parent, std::string name, std::string text, TextStyle style, const Placement& place)
{
    style.size = std::max(style.size, MinFontSize);
    return Ui::Label(parent, std::move(name), std::move(text), style, Ui::Floating(place));
}

/// A plush button of the card's shape, with a one-line label.
inline Button& Button(Ui::NodeArg parent, std::string name, std::string label, Color fill, float fontSize,
                      const Placement& place)
{
    return PlushButton(parent, std::move(name), std::move(label), fill,
                       {.fontSize = fontSize, .radius = 26, .outline = 3.5f}, Ui::Floating(place));
}
} // namespace ZuviQuest::UI::StopCard
