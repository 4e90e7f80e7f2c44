// A transform's world matrix and the points it places are glm's translate * rotate * scale
// products down the parent chain, to the bit (signed zeros and negative scales included).
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "engine/world.h"
#include "platform/math.h"

namespace {

using eng::Mat4;
using eng::Vec3;
using eng::Vec4;

template <class T>
bool SameBits(const T& x, const T& y) {
  return std::memcmp(&x, &y, sizeof(T)) == 0;
}

Mat4 GlmLocal(const eng::Transform& t) {
  return glm::translate(Mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
         glm::scale(Mat4(1.0f), t.localScale());
}

// A zero of either sign now and then (kind 0 and 1), else a value of `u`.
float ValueOrZero(std::mt19937& random, std::uniform_real_distribution<float>& u,
                  std::uniform_int_distribution<int>& kind) {
  switch (kind(random)) {
    case 0: return 0.f;
    case 1: return -0.f;
    default: return u(random);
  }
}

TEST(TransformMatrix, IsGlmsProductDownTheChainToTheBit) {
  eng::World world;
  eng::GameObject* root = world.CreateObject("root");
  eng::GameObject* mid = world.CreateObject("mid", root->transform());
  eng::GameObject* leaf = world.CreateObject("leaf", mid->transform());
  eng::Transform* chain[] = {root->transform(), mid->transform(), leaf->transform()};

  std::mt19937 random(11);
  std::uniform_real_distribution<float> u(-2.f, 2.f);
  std::uniform_int_distribution<int> kind(0, 3);
  // Now and then exact zeros of either sign, and whole turns, where signs of zero show.
  auto value = [&] { return ValueOrZero(random, u, kind); };
  auto vec = [&] { return Vec3(value(), value(), value()); };
  for (int round = 0; round < 300; ++round) {
    for (eng::Transform* t : chain) {
      t->SetLocalPosition(vec());
      t->SetLocalRotation(round % 4 == 0 ? eng::QuatFromEuler(Vec3(90.f * static_cast<float>(kind(random)), 0, -90.f))
                                         : eng::QuatFromEuler(vec() * 90.f));
      Vec3 s = vec();
      if (round % 3 == 0) s = Vec3(1, -1, 2);
      t->SetLocalScale(s);
    }
    Mat4 expected = GlmLocal(*chain[0]);
    for (int k = 0; k < 3; ++k) {
      if (k > 0) expected = expected * GlmLocal(*chain[k]);
      ASSERT_TRUE(SameBits(chain[k]->localToWorldMatrix(), expected)) << "round " << round << ", depth " << k;
      const Vec3 p = vec();
      ASSERT_TRUE(SameBits(chain[k]->TransformPoint(p), Vec3(expected * Vec4(p, 1)))) << "round " << round;
    }
  }
}

// A root that only moves keeps the rest of its matrix: still glm's product to the bit, whatever
// the signs its place takes on the way (zeros of either sign included), and below it too. A
// scale with zeros is where a flipped sign of the place shows in the other columns.
TEST(TransformMatrix, AMoveAloneKeepsGlmsBits) {
  eng::World world;
  eng::GameObject* root = world.CreateObject("root");
  eng::GameObject* leaf = world.CreateObject("leaf", root->transform());
  leaf->transform()->SetLocalPosition(Vec3(0.5f, -0.f, 1));
  std::mt19937 random(5);
  std::uniform_real_distribution<float> u(-2.f, 2.f);
  std::uniform_int_distribution<int> kind(0, 5);
  auto value = [&] { return ValueOrZero(random, u, kind); };
  const struct {
    eng::Quat rotation;
    Vec3 scale;
  } poses[] = {{eng::QuatFromEuler(Vec3(90.f, 0, -90.f)), Vec3(1, -1, 2)},
               {eng::Quat(0, 0, 0, 1), Vec3(0, -0.f, -1)},
               {eng::Quat(1, 0, 0, 0), Vec3(1)}};
  for (const auto& pose : poses) {
    root->transform()->SetLocalRotation(pose.rotation);
    root->transform()->SetLocalScale(pose.scale);
    for (int round = 0; round < 300; ++round) {
      // Mostly small steps, as a tool's; now and then a sign flipped, or a jump anywhere.
      Vec3 at = root->transform()->localPosition() + Vec3(u(random), u(random), u(random)) * 0.01f;
      if (round % 5 == 0) at[round % 3] = -at[round % 3];
      if (round % 7 == 0) at = Vec3(value(), value(), value());
      root->transform()->SetLocalPosition(at);
      const Mat4 expected = GlmLocal(*root->transform());
      ASSERT_TRUE(SameBits(root->transform()->localToWorldMatrix(), expected)) << "round " << round;
      ASSERT_TRUE(SameBits(leaf->transform()->localToWorldMatrix(), expected * GlmLocal(*leaf->transform())))
          << "round " << round;
      const Vec3 p(value(), value(), value());
      ASSERT_TRUE(SameBits(root->transform()->TransformPoint(p), Vec3(expected * Vec4(p, 1)))) << "round " << round;
    }
  }
}

}  // namespace
