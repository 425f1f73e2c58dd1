/*
 * Pictures the start screens, pressing back again before it signs in.
 */
#include "Tools/Tour/Tour.h"

namespace Testing
{
TEST_P(Tour, Start)
{
    Shot("start-splash", 0.2);
    Shot("start-login", 1.5);
    PressBack();
    Shot("start-exit");
    PressBack();
    EnterTown();
    Shot("map", 2);
}
} // namespace Testing
