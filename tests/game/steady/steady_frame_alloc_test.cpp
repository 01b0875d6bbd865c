// A steady level frame allocates nothing. This binary replaces operator new to count: keep it
// alone here, so no other test pays for the counting.
#include <gtest/gtest.h>

#include "support/CountingNew.h"
#include "support/GameHarness.h"
#include "support/SteadyLevel.h"

namespace nk {
namespace {

class SteadyLevelFrame : public ::testing::Test {
protected:
    SteadyLevelFrame() { steady::BuildSteadyLevel(); }

    GameHarness game;
};

TEST_F(SteadyLevelFrame, AllocatesNothing) {
    // Long enough for every agent to walk its way both ways and every buffer to reach its size.
    game.Advance(40);
    const long long before = AllocationsSoFar();
    game.Advance(20);
    const long long allocations = AllocationsSoFar() - before;
    EXPECT_EQ(allocations, 0) << "allocations in 1000 steady frames";
    int moving = 0;
    for (auto* agent : GameObject::FindObjectsOfType<NavMeshAgent>())
        if (agent->Velocity().SqrLength() > 0) ++moving;
    EXPECT_GT(moving, 0) << "the agents still walk";
}

}  // namespace
}  // namespace nk
