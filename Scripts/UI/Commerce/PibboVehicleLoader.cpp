#include "Scripts/UI/Commerce/PibboVehicleLoader.h"

namespace ZuviQuest::UI
{
PibboVehicleLoader& PibboVehicleLoader::Attach(UiRect& host, float)
{
    // TODO
    return host.GetNode().GetOrAdd<PibboVehicleLoader>();
}

void PibboVehicleLoader::Begin()
{
    // TODO
    if (_since < 0)
        _since = 0;
}

void PibboVehicleLoader::End()
{
    // TODO
    _since = -1;
}
} // namespace ZuviQuest::UI
