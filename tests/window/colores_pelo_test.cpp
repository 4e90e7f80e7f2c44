// Dyed hair is drawn as it is dyed without losing instancing: hundreds of hairs of one mesh,
// each with its own colour, stay one batch whose instances carry each hair's colour; the spray
// beam is a line from the nozzle to the hair.
#include <gtest/gtest.h>

#include "engine/modules.h"
#include "engine/register_engine.h"
#include "engine/render/draw_list.h"
#include "engine/world.h"
#include "platform/render.h"
#include "platform/tween.h"

namespace eng {
namespace {

TEST(ColoresDePelo, HundredsOfDyedHairsAreOneBatchWithTheirOwnColours) {
  RegisterEngineComponents();
  World world;
  InstallEngineModules(world);
  std::vector<MeshRenderer*> pelos;
  for (int i = 0; i < 400; ++i) {
    auto* r = world.CreateObject("pelo")->AddComponent<MeshRenderer>();
    r->primitive = PrimitiveType::Capsule;
    r->material.color = {0.27f, 0.17f, 0.1f, 1};
    pelos.push_back(r);
  }
  // Every third hair dyed green, one pulsing towards half brightness.
  for (size_t i = 0; i < pelos.size(); i += 3) pelos[i]->SetColor({0, 1, 0, 1});
  Tween::Color(pelos[1]->gameObject(), Color(0.5f, 0.5f, 0.5f, 1), 1.0f).PingPongForever();
  auto* haz = world.CreateObject("haz")->AddComponent<LineRenderer>();
  haz->positions = {Vec3(0, 0, 0), Vec3(0, 0, 0.4f)};
  world.Step(0.5f);

  const DrawList list = BuildDrawList(world);
  ASSERT_EQ(list.batches.size(), 1u);
  ASSERT_EQ(list.batches[0].instances.size(), 400u);
  int verdes = 0;
  for (const MeshInstance& m : list.batches[0].instances) verdes += ColorsEqual(m.color, {0, 1, 0, 1});
  EXPECT_EQ(verdes, 134);
  EXPECT_NEAR(list.batches[0].instances[1].color.r, 0.385f, 0.03f);  // mid-pulse, on its own instance
  ASSERT_EQ(list.lines.size(), 1u);
  EXPECT_EQ(list.lines[0].to, Vec3(0, 0, 0.4f));
}

}  // namespace
}  // namespace eng
