#pragma once

#include "Engine/Ui/Builders.h"
#include "Engine/Ui/InputField.h"
#include "Engine/Ui/UiLabel.h"

namespace Engine::Ui
{
struct TextInputOptions
{
    std::string text{};
    std::string placeholder{};
    SpritePtr sprite{}; ///< The background and its colour.
    Color color = Color::White;
    Insets padding{20, 8};
    TextStyle style{.color = Color::Black};
    Color placeholderColor{0.5f, 0.58f, 0.68f, 1};
    const Font* placeholderFont = nullptr; ///< Null is that of the text.
    InputKind kind = InputKind::Text;
    int limit = 0;
};

/// A background image whose clipping "Text Area" holds the labels "Placeholder" and "Text", the last made once the
/// field has a value or the keyboard, or is asked for it (InputField::TextLabel).
InputField& TextInput(NodeArg parent, std::string_view name, const TextInputOptions& options, const Slot& slot = {});
} // namespace Engine::Ui
