#include <gtest/gtest.h>

#include "processor/execution.h"
#include "support/machine_fixture.h"

namespace tavelin::testing {
namespace {

TEST(Delay, PumpsOncePerMillionPlusOne)
{
    machine_fixture f;
    const long before = f.port.pumps;
    delay(f.m, f.port, 4);
    EXPECT_EQ(f.port.pumps - before, 1);
    delay(f.m, f.port, 10);
    EXPECT_EQ(f.port.pumps - before, 3);
    delay(f.m, f.port, 18);
    EXPECT_EQ(f.port.pumps - before, 5);
}

} // namespace
} // namespace tavelin::testing
