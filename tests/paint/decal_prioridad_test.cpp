// Strokes that order themselves and strokes that speckle: a texel painted by a stroke of higher
// priority keeps its paint under a lower one, and a seeded stroke lays the same speckle every
// time it is given the same seed. The counters follow both exactly.
#include <gtest/gtest.h>

#include "engine/modules.h"
#include "engine/world.h"
#include "platform/paint.h"

namespace {

using eng::Color;
using eng::DecalBrush;
using eng::PaintableTexture;
using eng::Rgba8;
using eng::StrokeOptions;
using eng::Vec2;

class DecalOpciones : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::InstallEngineModules(world);
    auto* g = world.CreateObject("Lienzo");
    tex = g->AddComponent<PaintableTexture>();
    tex->width = tex->height = 48;
    tex->baseColor = Color::Black();
    canal = g->AddComponent<eng::ChannelCounter>();
    world.Step(1 / 60.f);
    canal->MeasureNow();
    brocha.shape = eng::DecalShape::Square;
    brocha.size = Vec2(0.5f);
    brocha.hardness = 1;
  }
  int Pintar(Color c, int prioridad, int semilla = 0, bool preview = false) {
    brocha.color = c;
    StrokeOptions o;
    o.priority = prioridad;
    o.seed = semilla;
    o.preview = preview;
    return eng::PaintDecalUv(*tex, Vec2(0.5f), brocha, o);
  }
  std::vector<Rgba8> Texeles() const { return {tex->pixels().begin(), tex->pixels().end()}; }
  int ContarDeVerdad(eng::PaintChannel c) const {
    int n = 0;
    for (const Rgba8& p : tex->pixels()) n += (c == eng::PaintChannel::Red ? p.r : p.b) > 127;
    return n;
  }

  eng::World world;
  PaintableTexture* tex = nullptr;
  eng::ChannelCounter* canal = nullptr;
  DecalBrush brocha;
};

TEST_F(DecalOpciones, APaintOfHigherPriorityStaysUnderALowerStroke) {
  EXPECT_EQ(Pintar(Color::Red(), 2), 24 * 24);
  EXPECT_EQ(Pintar(Color(0, 0, 1, 1), 1), 0);  // nothing it may change
  EXPECT_EQ(tex->GetPixel(24, 24).r, 255);
  // A preview of lower priority does not show over it either.
  Pintar(Color(0, 0, 1, 1), 0, 0, /*preview=*/true);
  EXPECT_EQ(tex->displayPixels()[24 * 48 + 24].r, 255);
  // Equal or higher priority paints over.
  EXPECT_EQ(Pintar(Color(0, 0, 1, 1), 2), 24 * 24);
  EXPECT_EQ(tex->GetPixel(24, 24).b, 255);
  EXPECT_EQ(canal->countB(), ContarDeVerdad(eng::PaintChannel::Blue));
  EXPECT_EQ(canal->countR(), 0);
  // A texture filled afresh takes any stroke again.
  tex->Fill(Color::Black());
  EXPECT_EQ(Pintar(Color::Red(), -5), 24 * 24);
}

TEST_F(DecalOpciones, TheSameSeedLaysTheSameSpeckleAndSeedZeroThePlainShape) {
  Pintar(Color::Red(), 0, /*semilla=*/7);
  const std::vector<Rgba8> una = Texeles();
  const int rojos = canal->countR();
  EXPECT_EQ(rojos, ContarDeVerdad(eng::PaintChannel::Red));
  EXPECT_GT(rojos, 0);
  EXPECT_LT(rojos, 24 * 24);  // speckled: some cells keep too little to count

  tex->Fill(Color::Black());
  Pintar(Color::Red(), 0, 7);
  EXPECT_EQ(Texeles(), una);

  tex->Fill(Color::Black());
  Pintar(Color::Red(), 0, 8);
  EXPECT_NE(Texeles(), una);

  tex->Fill(Color::Black());
  Pintar(Color::Red(), 0, 0);
  EXPECT_EQ(canal->countR(), 24 * 24);
}

}  // namespace
