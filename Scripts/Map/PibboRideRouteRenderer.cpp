#include "Scripts/Map/PibboRideRouteRenderer.h"

namespace ZuviQuest::Map
{
void PibboRideRouteRenderer::ShowPreview(const Core::PibboRidePoint&, const Core::PibboRidePoint&, Core::PibboPath)
{
    // TODO
}

void PibboRideRouteRenderer::ClearPreview()
{
    // TODO
}
} // namespace ZuviQuest::Map
