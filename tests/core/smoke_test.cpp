/*
 * Steps an empty world once and expects one counted frame.
 */
#include <gtest/gtest.h>
#include "engine/world.h"
TEST(Smoke, WorldSteps) { eng::World w; w.Step(eng::kFixedStep); EXPECT_EQ(w.frameCount(), 1); }
