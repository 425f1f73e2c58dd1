#include "Engine/Ui/TextInput.h"

#include "Engine/Ui/RectClip.h"

namespace Engine::Ui
{
InputField& TextInput(NodeArg parent, std::string_view name, const TextInputOptions& options, const Slot& slot)
{
    Node& node = ImageWith(parent, name, options.sprite, {.color = options.color}, slot).GetNode();
    Node& area = Box(node, "Text Area", Fill(options.padding));
    area.Add<RectClip>();

    // Each label gets its whole style at once: the hint on one line with an ellipsis, the text as the field wants it,
    // the text's only once there is a value or the keyboard.
    TextStyle hint = options.style;
    hint.font = options.placeholderFont ? options.placeholderFont : hint.font;
    hint.color = options.placeholderColor;
    hint.wrap = false;
    hint.ellipsis = true;
    UiLabel& placeholder = Label(area, "Placeholder", options.placeholder, hint);

    InputField& field = node.Add<InputField>();
    field.SetKind(options.kind);
    field.SetCharacterLimit(options.limit);
    // A field is made, or taken over, empty, so only a value needs setting.
    if (!options.text.empty())
        field.SetTextWithoutNotify(options.text);
    field.SetLabels(area, options.style, &placeholder);
    return field;
}
} // namespace Engine::Ui
