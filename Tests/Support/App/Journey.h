#pragma once

#include "Tests/Support/App/AppHarness.h"

namespace Testing
{
/// A test of the whole app, which has just started and shows its splash. A fixture derived from this may change
/// `Options`, the clock and the sandbox in its constructor; a test may change them and `Restart`.
class Journey : public testing::Test, public AppHarness
{
protected:
    void SetUp() override { Launch(); }
    /// Before the derived fixture's members go, which the app's callbacks may still use.
    void TearDown() override { Quit(); }
};
} // namespace Testing
