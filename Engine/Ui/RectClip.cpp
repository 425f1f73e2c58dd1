#include "Engine/Ui/RectClip.h"

#include "Engine/Ui/UiSystem.h"

namespace Engine
{
void RectClip::OnEnable()
{
    Rect().Enabled.Clip = this;
    UiSystem::Get().MarkDirty();
}

void RectClip::OnDisable()
{
    Rect().Enabled.Clip = nullptr;
    UiSystem::Get().MarkDirty();
}
} // namespace Engine
