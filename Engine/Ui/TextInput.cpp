#include "Engine/Ui/TextInput.h"

#include "Engine/Ui/RectClip.h"

namespace Engine::Ui
{
InputField& TextInput(NodeArg parent, std::string name, const TextInputOptions& options, const Slot& slot)
{
    Node& node = Image(parent, std::move(name), {.sprite = options.sprite, .color = options.color}, slot).GetNode();
    Node& area = Box(node, "Text Area", Fill(options.padding));
    area.Add<RectClip>();

    TextStyle hint = options.style;
    hint.font = options.placeholderFont ? options.placeholderFont : hint.font;
    hint.color = options.placeholderColor;
    UiLabel& placeholder = Label(area, "Placeholder", options.placeholder, hint);
    placeholder.SetSingleLine();

    InputField& field = node.Add<InputField>();
    field.SetKind(options.kind);
    field.SetCharacterLimit(options.limit);
    field.SetLabels(Label(area, "Text", {}, options.style), &placeholder);
    field.SetTextWithoutNotify(options.text);
    return field;
}
} // namespace Engine::Ui
