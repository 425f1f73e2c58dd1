#pragma once

namespace Engine
{
class World;
}

namespace Sandbox
{
class Server;
}

namespace Testing
{
/// Call it before each frame. It fires the sandbox's due timers, lets the sandbox serve the world's requests one by one
/// in the order in which they were made, and returns when every transfer, socket message and job has finished or is
/// held by the sandbox. The next frame then delivers all of them, so a seeded run repeats exactly. A request that was
/// aborted before this call is never served.
///
/// With nothing in flight it makes no system call. It throws when nothing moves for a minute.
void Settle(Engine::World& world, Sandbox::Server& server);
} // namespace Testing
