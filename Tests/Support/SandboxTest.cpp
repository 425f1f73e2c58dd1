/*
 * Builds the server as a member, so that its host is known when the constructor's body stores it.
 */
#include "Tests/Support/SandboxTest.h"

#include "Engine/Core/Settings.h"
#include "Tests/Support/Settle.h"

namespace Testing
{
SandboxTest::SandboxTest() : _server({.Clock = TestClock})
{
    Settings::Current().Set("sandbox.host", _server.Host());
}

void SandboxTest::WaitForWork()
{
    Settle(*TestWorld, _server);
}
} // namespace Testing
