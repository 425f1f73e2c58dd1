#pragma once

#include "Engine/Core/Math.h"

#include <cstdint>
#include <string>
#include <variant>

namespace Engine
{
enum class MouseButton : std::uint8_t
{
    Left,
    Right
};

// clang-format off
enum class Key : std::uint8_t
{
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Escape,  ///< Also the back key.
    Enter, Tab, Space, Backspace, Delete,
    Left, Right, Up, Down, Home, End,
    Shift, Control, Alt,
    Count
};
// clang-format on

// What the window (or a test) tells Input. Positions are virtual-screen pixels, y up.

struct MouseMoved
{
    Vec2 Position;
};

struct MouseButtonChanged
{
    MouseButton Button;
    bool IsDown;
    Vec2 Position;
};

/// Notches of the wheel; positive y is away from the user.
struct WheelTurned
{
    Vec2 Amount;
};

enum class TouchPhase : std::uint8_t
{
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled
};

struct TouchChanged
{
    int Id; ///< Zero or more, and the same from Began to Ended.
    TouchPhase Phase;
    Vec2 Position;
};

/// A further "down" for a key that is held is a repeat.
struct KeyChanged
{
    Engine::Key Key;
    bool IsDown;
};

struct TextTyped
{
    std::string Text; ///< UTF-8.
};

/// Releases every key and button and cancels every touch: their real releases go to another window.
struct InputLost
{};

using InputEvent =
    std::variant<MouseMoved, MouseButtonChanged, WheelTurned, TouchChanged, KeyChanged, TextTyped, InputLost>;
} // namespace Engine
