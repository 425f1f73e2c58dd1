// Added to Precompiled.h for the tests.
#define GTEST_HAS_PTHREAD 1 // as the library was built
#include <gmock/gmock.h>
#include <gtest/gtest.h>
