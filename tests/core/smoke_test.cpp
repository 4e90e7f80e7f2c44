#include <gtest/gtest.h>
#include "engine/world.h"
TEST(Smoke, WorldSteps) { eng::World w; w.Step(1/60.f); EXPECT_EQ(w.frameCount(), 1); }
