#pragma once

#include "Engine/Render/Sprite.h"
#include "Engine/Ui/Clone.h"
#include "Scripts/Game.h"

namespace Engine
{
class UiImage;
class UiLabel;
} // namespace Engine

namespace ZuviQuest::UI
{
/// One row of the map HUD's bottom sheet: a title, a detail of one or two lines, a value on the right and an optional
/// round icon. The scene authors one as the template that the sheet clones for every row.
class HudPanelRow final : public Component, public Cloneable<HudPanelRow>
{
public:
    Ref<UiLabel> Title;
    Ref<UiLabel> Detail;
    Ref<UiLabel> Value;
    /// Its parent is the round holder, shown only with an icon.
    Ref<UiImage> Icon;

    /// A detail with a line feed shows the trimmed text after it as a green second line, and the row grows to 212.
    void Bind(const std::string& title, const std::string& detail, const std::string& value, const SpritePtr& icon);
    /// Mint when selected, else the soft row colour.
    void ApplyStorybookStyle(bool selected);
    /// The whole row becomes one button that runs `callback`. Needs an image on the row.
    void SetSelectable(std::function<void()> callback, bool selected);

    bool HasSecondLine() const;
    void CopyFrom(const HudPanelRow& original, const CloneMap& map);

private:
    Ref<UiLabel> _detailLine2;
};
} // namespace ZuviQuest::UI
