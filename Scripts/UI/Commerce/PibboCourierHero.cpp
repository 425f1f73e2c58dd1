#include "Scripts/UI/Commerce/PibboCourierHero.h"

namespace ZuviQuest::UI
{
PibboCourierHero& PibboCourierHero::Build(UiRect& host, Pose, bool)
{
    // TODO
    return host.GetNode().GetOrAdd<PibboCourierHero>();
}
} // namespace ZuviQuest::UI
