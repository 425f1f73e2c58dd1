#pragma once

#include "Engine/Ui/Geometry.h"

#include <optional>
#include <string>
#include <vector>

namespace Testing
{
/// Something on the screen that a player might aim at, on a canvas or in immediate mode.
struct Target
{
    Engine::Vec2 Point; ///< Where to press, in virtual-screen pixels.
    /// Why a press there would not reach it; empty if it would.
    std::string Obstacle;
    /// Set when it has been scrolled out of sight: the middle of its viewport.
    std::optional<Engine::Vec2> Viewport;
    /// For a control: the part of the screen that a press reaches it in, so that a backdrop tells itself apart.
    Engine::Box2 Box{};
};

/// Every text that is drawn, or would be after scrolling, back to front and without tags. That includes what
/// lies under a modal, but nothing inactive, faded out or off the screen.
std::vector<std::string> VisibleTexts();

/// The texts that equal `text`, or if there are none, those that contain it; back to front.
std::vector<Target> TargetsWithText(std::string_view text);
/// Every control that a press would reach now: the canvas's buttons, fields and toggles that are enabled and uncovered,
/// and the immediate-mode ones; back to front.
std::vector<Target> LiveControls();
/// Where a shown text that equals `text` is drawn, in virtual-screen pixels: the box of its glyphs as laid out, and
/// the box of the node that holds its label, such as a button, or of the immediate-mode control; canvas texts back to
/// front, then immediate-mode ones.
struct TextPlace
{
    Engine::Box2 Glyphs;
    Engine::Box2 Holder;
};
std::vector<TextPlace> PlacesOfText(std::string_view text);
/// The shown canvas texts whose glyphs, as laid out, run more than `tolerance` pixels past their label's rectangle,
/// or past the clip around them where nothing scrolls, each with that box and the label's path; back to front.
struct OverflowingText
{
    std::string Text;
    std::string Path;
    Engine::Box2 Glyphs;
    Engine::Box2 Box;
};
std::vector<OverflowingText> TextsOutOfTheirBoxes(float tolerance = 3);
/// The shown nodes of a name, or at the end of a path such as "InfoCard/OkBtn"; back to front.
std::vector<Target> TargetsNamed(std::string_view path);
} // namespace Testing
