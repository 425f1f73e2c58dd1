#pragma once

#include "Engine/Input/InputEvent.h"
#include "Tests/Support/ScreenReader.h"

#include <functional>
#include <source_location>

namespace Testing
{
/// Names a node, or the end of its path, where an action would otherwise take a drawn text: `Tap(Named{"CloseX"})`.
struct Named
{
    std::string Path;
};

/// What an action aims at: a drawn text (whole if any text equals it, else a part of one) or a named node.
struct Aim
{
    /// `nth` counts the matches that can be reached, in drawing order.
    Aim(const char* text, int nth = 0) : Text(text), Nth(nth) {}
    Aim(std::string text, int nth = 0) : Text(std::move(text)), Nth(nth) {}
    Aim(Named node, int nth = 0) : Text(std::move(node.Path)), Nth(nth), IsName(true) {}

    std::string Text;
    int Nth;
    bool IsName = false;
};

/// How the functions below run a frame: a service that the fixture gives its world.
struct FrameRunner
{
    std::function<void()> RunFrame;
};

// A player's eyes and hands. Everything goes through the real input path.
//
// An action waits up to three seconds for its target to appear, come to rest and be uncovered, and scrolls to it.
// If it stays hidden, covered or disabled, the test fails there and then, listing what the screen shows.

using Here = std::source_location;

void Tap(const Aim& aim, Here here = Here::current());
void Hold(const Aim& aim, double seconds, Here here = Here::current());
/// `by` is in virtual-screen pixels, y up.
void Drag(const Aim& aim, Engine::Vec2 by, Here here = Here::current());
/// Taps a field, found by its placeholder, value or name, and replaces its text. The field keeps the focus.
void TypeInto(const Aim& field, std::string_view text, Here here = Here::current());
/// Where a press would reach the target, after waiting and scrolling as the actions do.
Engine::Vec2 Reach(const Aim& aim, Here here = Here::current());
/// Whether the target is enabled and uncovered now, or merely scrolled away. Takes no time.
bool CanTap(const Aim& aim);

void TapAt(Engine::Vec2 point);
void HoldAt(Engine::Vec2 point, double seconds);
void DragBetween(Engine::Vec2 from, Engine::Vec2 to);
void PointerDown(Engine::Vec2 point);
void PointerUp(Engine::Vec2 point);
/// Positive notches scroll up.
void TurnWheel(Engine::Vec2 point, float notches);

/// Into the field that has the focus.
void Type(std::string_view text);
void PressKey(Engine::Key key);
void PressWithControl(Engine::Key key);

/// Whether one of `VisibleTexts` contains `text` now.
bool Shows(std::string_view text);
/// These two wait up to `seconds` for the screen to agree, and let the test go on if it does not.
void ExpectText(std::string_view text, double seconds = 1, Here here = Here::current());
void ExpectNoText(std::string_view text, double seconds = 0.5, Here here = Here::current());
} // namespace Testing
