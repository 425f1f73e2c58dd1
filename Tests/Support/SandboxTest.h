#pragma once

#include "Sandbox/Server.h"
#include "Tests/Support/WorldTest.h"

namespace Testing
{
/// An empty world whose settings point at a sandbox on the same clock. Every frame first settles the network.
class SandboxTest : public WorldTest
{
protected:
    SandboxTest();

    Sandbox::Server& Server() { return _server; }
    void WaitForWork() override;

private:
    Sandbox::Server _server;
};
} // namespace Testing
