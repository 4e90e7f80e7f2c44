// Plain moves and scales step in packed lanes when nothing else runs; one tween with a
// callback sends every tween back through the full walk. The same tweens in both ways must
// give the same values to the last bit, frame by frame, through loops, ping-pongs, ends,
// cancels, destroyed objects and new tweens started in between.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fixed_step.h"
#include "engine/modules.h"
#include "engine/world.h"
#include "platform/tween.h"

namespace {

using eng::Ease;
using eng::Tween;
using eng::Vec3;

struct TweenedScene {
  eng::World world;
  std::vector<eng::GameObject*> objects;
  eng::TweenHandle cancelled;

  // withCallback: one more tween, on an object of its own, whose callback keeps the full walk.
  explicit TweenedScene(bool withCallback) {
    eng::InstallEngineModules(world);
    const Ease eases[] = {Ease::Linear, Ease::OutBack, Ease::InSine, Ease::OutQuad};
    for (int i = 0; i < 24; ++i) {
      eng::GameObject* g = world.CreateObject("o" + std::to_string(i));
      g->transform()->SetLocalPosition(Vec3(static_cast<float>(i), 0, 0));
      objects.push_back(g);
      const float seconds = 0.1f + 0.07f * static_cast<float>(i);
      const Ease ease = eases[i % 4];
      switch (i % 6) {
        case 0: Tween::MoveLocal(g, Vec3(0, 1, 2), seconds).Ease(ease).LoopForever(); break;
        case 1: Tween::Scale(g, 2.0f, seconds).Ease(ease).PingPongForever(); break;
        case 2: Tween::MoveLocal(g, Vec3(3, 0, 1), seconds).Ease(ease); break;  // ends
        case 3: Tween::Scale(g, 0.5f, seconds).Ease(ease).PingPong(2); break;
        case 4: Tween::MoveLocal(g, Vec3(-1, -1, 0), seconds).Loop(3); break;
        case 5: {
          auto h = Tween::MoveLocal(g, Vec3(5, 5, 5), seconds).Ease(ease).LoopForever();
          if (i == 5) cancelled = h;
          break;
        }
      }
    }
    if (withCallback) {
      eng::GameObject* g = world.CreateObject("timer");
      Tween::Value(g, 0, 1, 0.3f).LoopForever().OnUpdate([](float) {});
    }
  }

  void Frame(int frame) {
    if (frame == 40) cancelled.Cancel();
    if (frame == 60) eng::Destroy(objects[7]);
    if (frame == 90) Tween::Scale(objects[8], 3.0f, 0.5f);  // a new tween mid-way
    if (frame == 91) Tween::MoveLocal(objects[9], Vec3(9, 9, 9), 0.25f).Delay(0.1f);
    world.Step(eng::kFixedStep);
  }
};

TEST(TweenLanes, PackedLanesGiveTheFullWalksValuesExactly) {
  TweenedScene quick(false), full(true);
  for (int frame = 0; frame < 240; ++frame) {
    quick.Frame(frame);
    full.Frame(frame);
    for (size_t i = 0; i < quick.objects.size(); ++i) {
      if (i == 7 && frame >= 60) continue;  // destroyed
      const eng::Transform* a = quick.objects[i]->transform();
      const eng::Transform* b = full.objects[i]->transform();
      ASSERT_EQ(a->localPosition(), b->localPosition()) << "object " << i << ", frame " << frame;
      ASSERT_EQ(a->localScale(), b->localScale()) << "object " << i << ", frame " << frame;
    }
  }
}

// A frame of no time just as a ping-pong turns back: the tween stands at its end, written
// exactly (the start plus the way there is a rounding off it: 0.7 + (0.1 - 0.7) is not 0.1).
TEST(TweenLanes, AFrameOfNoTimeAtATurnWritesTheEndExactly) {
  for (bool withCallback : {false, true}) {
    SCOPED_TRACE(withCallback ? "full walk" : "packed lanes");
    eng::World world;
    eng::InstallEngineModules(world);
    eng::GameObject* g = world.CreateObject("o");
    g->transform()->SetLocalScale(Vec3(0.7f));
    Tween::Scale(g, 0.1f, 0.5f).PingPongForever();
    if (withCallback) Tween::Value(world.CreateObject("timer"), 0, 1, 0.3f).LoopForever().OnUpdate([](float) {});
    world.Step(0.25f);
    world.Step(0.25f);  // the turn
    world.Step(0.0f);
    EXPECT_EQ(g->transform()->localScale(), Vec3(0.1f));
  }
}

}  // namespace
