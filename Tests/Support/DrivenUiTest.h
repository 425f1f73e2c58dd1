#pragma once

#include "Tests/Support/UiDriver.h"
#include "Tests/Support/WorldTest.h"

namespace Testing
{
/// An empty world and a player to drive whatever UI the test builds in it.
class DrivenUiTest : public WorldTest
{
protected:
    DrivenUiTest()
    {
        Static<FrameRunner>().RunFrame = [this] { Step(); };
    }
};
} // namespace Testing
