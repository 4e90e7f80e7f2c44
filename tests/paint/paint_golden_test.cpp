// Strokes and counters against values recorded from the first painting kit: the same strokes
// must lay exactly the same bytes, touch the same number of texels and leave the counters at
// the same totals, however the kit does its work inside. Covers plain and speckled strokes,
// priorities, pressure, strokes over the edge, previews, decals pressed onto a turned and
// scaled sphere, and counters with a rectangle, a picture mask and a reference picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/modules.h"
#include "engine/world.h"
#include "platform/paint.h"
#include "platform/render.h"
#include "tests/support/dado.h"

namespace {

using eng::Color;
using eng::DecalBrush;
using eng::PaintableTexture;
using eng::Vec2;
using eng::Vec3;

using test_support::Dice;

// Folds the four bytes of each of n texels, in memory order, one xor and one wrapping multiply per
// byte, so a swapped pair of texels shows as well as a changed one. Both constants are baked into
// the recorded hashes: change either and both golden texts fail.
uint64_t Hash(const eng::Rgba8* px, size_t n) {
  uint64_t h = 1469598103934665603ull;
  const auto* b = reinterpret_cast<const unsigned char*>(px);
  for (size_t i = 0; i < 4 * n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  return h;
}

// What a run of strokes leaves: a line per texture and counter, compared as text.
struct Result {
  std::string text;
  // Ends every entry with a newline, the last included, which is why the golden texts close their
  // raw string on a line of its own.
  void Add(const std::string& what, uint64_t v) { text += what + "=" + std::to_string(v) + "\n"; }
};

// Takes ten draws whatever their values. The dice is a single stream, so an added, dropped or
// moved draw changes every later stroke and the recorded values with it.
DecalBrush RandomBrush(Dice& d) {
  DecalBrush b;
  b.shape = d.Next() < 0.5f ? eng::DecalShape::Circle : eng::DecalShape::Square;
  b.color = Color(d.Next(), d.Next(), d.Next(), d.Next());
  b.size = Vec2(0.02f + 0.3f * d.Next(), 0.02f + 0.3f * d.Next());
  b.hardness = d.Next();
  b.opacity = 0.2f + 0.8f * d.Next();
  b.angleDeg = 360.0f * d.Next();
  return b;
}

eng::StrokeOptions RandomOptions(Dice& d, int i) {
  eng::StrokeOptions o;
  o.pressure = 0.3f + 0.7f * d.Next();
  // For draws from 0 up to 1 this gives -1, 0 or 1: a draw of 0.5 becomes 1.5, is cut to 1 and
  // ends as 0.
  o.priority = static_cast<int>(d.Next() * 3.0f) - 1;
  // Every third stroke has seed 0, which means no speckle, and then takes no draw at all; the + 1
  // keeps the other seeds away from 0.
  o.seed = i % 3 == 0 ? 0 : static_cast<int>(d.Next() * 1000.0f) + 1;
  // Strokes 10, 21, 32 and so on are previews, the numbers seen in the golden keys.
  o.preview = i % 11 == 10;
  return o;
}

// Recorded from the first kit.
const std::string kUvGolden = R"(texels9=17873317412507215441
counts9=1665512850893838109
changed9=1666447313944
pictured9=17656610558589
preview10=15964418025353217859
texels19=1172860308563992567
counts19=1665512764994492185
changed19=2649994824728
pictured19=17648020623997
preview21=13874097564771736755
texels29=11131540738920855170
counts29=1665512764994492185
changed29=2723009268760
pictured29=17652315591293
preview32=12041030058861617425
texels39=17031913486226344044
counts39=1665512464345995033
changed39=2920577764376
pictured39=17673790427773
preview43=3651704197197362081
texels49=4628957457247995858
counts49=1664948556615587606
changed49=3586297695256
pictured49=17751099839101
preview54=15322106660446224440
texels59=493091461846598616
counts59=1664948552320423701
changed59=4539780434968
pictured59=17781164610173
preview65=7935655074132704402
texels69=12846833586710351926
counts69=1662133789668284171
changed69=4750233832472
pictured69=17819819315837
preview76=12827213720311537756
texels79=14950090000237313313
counts79=1662133789668284171
changed79=5007931870232
pictured79=17798344479357
touched=12191420951552624349
)";
const std::string kSphereGolden = R"(texels9=12052880091344118831
counts9=1309965025664
changed9=3305
preview10=7855908473066971046
texels19=1088622129111497364
counts19=1571958030762
changed19=4507
preview21=16181269824763294435
texels29=15720062891334297614
counts29=2611340116394
changed29=5189
preview32=13844974422745542832
texels39=1763379642903555617
counts39=3032246911343
changed39=6347
preview43=42454310075004644
texels49=4233930218124425434
counts49=5342939316600
changed49=7200
preview54=3126183027184112625
texels59=16098261245810564141
counts59=5965709575123
changed59=7814
touched=8861908345357103664
)";

class PaintGolden : public ::testing::Test {
 protected:
  void SetUp() override { eng::InstallEngineModules(world); }
  eng::World world;
};

TEST_F(PaintGolden, UvStrokesLayTheRecordedTexels) {
  eng::GameObject* g = world.CreateObject("Cara");
  auto* tex = g->AddComponent<PaintableTexture>();
  tex->width = 97;
  tex->height = 61;
  tex->baseColor = Color(0.9f, 0.7f, 0.6f, 1);
  auto* channels = g->AddComponent<eng::ChannelCounter>();
  channels->threshold = 0.45f;
  auto* changes = g->AddComponent<eng::ChangeCounter>();
  changes->reference = Color(0.9f, 0.7f, 0.6f, 1);
  changes->tolerance = 0.07f;
  // Left, top, right and bottom in uv, tested at texel centres: columns 10 to 81 and rows 12 to 54
  // here, so 72 * 43 = 3096 texels are counted.
  changes->maskRect = eng::Vec4(0.1f, 0.2f, 0.85f, 0.9f);
  // A second change counter with a picture as reference and a picture as mask.
  auto* pictured = g->AddComponent<eng::ChangeCounter>();
  std::vector<eng::Rgba8> reference(97 * 61);
  std::vector<uint8_t> mask(97 * 61);
  for (size_t i = 0; i < reference.size(); ++i) {
    // The casts wrap at 256: texel 40 gets red 280 - 256 = 24, green 520 - 512 = 8 and blue 240.
    reference[i] = {static_cast<uint8_t>(i * 7), static_cast<uint8_t>(i * 13), static_cast<uint8_t>(200 + i % 50), 255};
    // Leaves out every fifth texel: 1184 of the 5917, so 4733 remain in the total.
    mask[i] = (i % 5) != 0;
  }
  pictured->SetReference(reference);
  pictured->SetMask(mask);
  pictured->tolerance = 0.3f;
  // The counters take their first measure in this step, so their settings, reference and mask must
  // be in place before it.
  world.Step(eng::kFixedStep);

  Dice d{12345};
  Result r;
  uint64_t touched = 0;
  for (int i = 0; i < 80; ++i) {
    const DecalBrush b = RandomBrush(d);
    const eng::StrokeOptions o = RandomOptions(d, i);
    // Multiplying by 31 before adding makes the sum depend on which stroke touched how many
    // texels, not just on the grand total. Positions run from -0.15 to 1.15, past every edge.
    touched = touched * 31 + static_cast<uint64_t>(eng::PaintDecalUv(*tex, Vec2(d.Next() * 1.3f - 0.15f, d.Next() * 1.3f - 0.15f), b, o));
    // No step runs inside this loop, so previews are not dropped between strokes: the picture
    // hashed at stroke 21 builds on the one begun at stroke 10.
    if (o.preview) r.Add("preview" + std::to_string(i), Hash(tex->displayPixels(), tex->pixels().size()));
    if (i % 10 == 9) {
      r.Add("texels" + std::to_string(i), Hash(tex->pixels().data(), tex->pixels().size()));
      // Four counts in 16 bits each, red highest; 5917 texels fit well below 65536. counts9
      // unpacks to red 5917, green 5917, blue 5728 and alpha 5917.
      r.Add("counts" + std::to_string(i),
            static_cast<uint64_t>(channels->countR()) << 48 | static_cast<uint64_t>(channels->countG()) << 32 |
                static_cast<uint64_t>(channels->countB()) << 16 | static_cast<uint64_t>(channels->countA()));
      // Count in the high half, total in the low half: changed9 is 388 * 2^32 + 3096, so 388
      // texels of the 3096 under the mask had changed.
      r.Add("changed" + std::to_string(i), static_cast<uint64_t>(changes->count()) << 32 | static_cast<uint64_t>(changes->total()));
      r.Add("pictured" + std::to_string(i), static_cast<uint64_t>(pictured->count()) << 32 | static_cast<uint64_t>(pictured->total()));
    }
  }
  r.Add("touched", touched);
  // Measured afresh, the counters say what they said while following the strokes.
  const int g0 = channels->countG(), c0 = changes->count(), p0 = pictured->count();
  channels->Remeasure();
  changes->Remeasure();
  pictured->Remeasure();
  EXPECT_EQ(channels->countG(), g0);
  EXPECT_EQ(changes->count(), c0);
  EXPECT_EQ(pictured->count(), p0);
  // On a mismatch the whole text is printed, so the first differing line tells which stretch of
  // ten strokes to look at.
  EXPECT_EQ(r.text, kUvGolden) << r.text;
}

TEST_F(PaintGolden, StrokesOnATurnedSphereLayTheRecordedTexels) {
  eng::GameObject* head = world.CreateObject("Cabeza");
  head->AddComponent<eng::MeshRenderer>()->primitive = eng::PrimitiveType::Sphere;
  // Three different scales make an ellipsoid, so normals cannot simply be turned along with the
  // positions.
  head->transform()->SetLocalScale(Vec3(0.3f, 0.33f, 0.28f));
  head->transform()->SetLocalEulerAngles(Vec3(10, 35, -5));
  head->transform()->SetLocalPosition(Vec3(0.02f, 0.01f, 0));
  auto* tex = head->AddComponent<PaintableTexture>();
  tex->width = 256;
  tex->height = 192;
  tex->baseColor = Color(0.2f, 0.2f, 0.2f, 1);
  auto* channels = head->AddComponent<eng::ChannelCounter>();
  auto* changes = head->AddComponent<eng::ChangeCounter>();
  changes->reference = Color(0.2f, 0.2f, 0.2f, 1);
  world.Step(eng::kFixedStep);

  Dice d{777};
  Result r;
  uint64_t touched = 0;
  for (int i = 0; i < 60; ++i) {
    DecalBrush b = RandomBrush(d);
    // Replaces the size RandomBrush drew, which would be large beside a head about 0.3 across. The
    // draws it spent still count in the sequence.
    b.size = Vec2(0.02f + 0.12f * d.Next(), 0.02f + 0.12f * d.Next());
    // A depth of 0 lets the decal take its longer side as depth. The second draw happens only when
    // the first is 0.5 or more.
    b.depth = d.Next() < 0.5f ? 0.0f : 0.05f + 0.3f * d.Next();
    const eng::StrokeOptions o = RandomOptions(d, i);
    // Pressed in towards the centre from a point around the head.
    const float a = 6.2831853f * d.Next(), e = 1.2f * d.Next() - 0.6f;
    const Vec3 dir(std::cos(e) * std::sin(a), std::sin(e), std::cos(e) * std::cos(a));
    const Vec3 point = Vec3(0.02f, 0.01f, 0) + dir * 0.15f;
    // The up vector must not run along the view direction, or the look rotation has no defined
    // roll; hence X as up for a nearly vertical direction.
    const eng::Quat rot = glm::quatLookAt(-dir, std::fabs(dir.y) > 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0));
    // quatLookAt looks along -Z; the decal presses along +Z: turn it round.
    const eng::Quat press = rot * glm::angleAxis(glm::pi<float>(), Vec3(0, 1, 0));
    touched = touched * 31 + static_cast<uint64_t>(eng::PaintDecalAt(point, press, b, o));
    if (o.preview) r.Add("preview" + std::to_string(i), Hash(tex->displayPixels(), tex->pixels().size()));
    if (i % 10 == 9) {
      r.Add("texels" + std::to_string(i), Hash(tex->pixels().data(), tex->pixels().size()));
      // Only red and green here, 32 bits each: counts9 is red 305 and green 384.
      r.Add("counts" + std::to_string(i),
            static_cast<uint64_t>(channels->countR()) << 32 | static_cast<uint64_t>(channels->countG()));
      r.Add("changed" + std::to_string(i), static_cast<uint64_t>(changes->count()));
    }
  }
  r.Add("touched", touched);
  // Shows that the strokes really reached the head, apart from the comparison with the recorded
  // text.
  EXPECT_GT(changes->count(), 1000);
  EXPECT_EQ(r.text, kSphereGolden) << r.text;
}

}  // namespace
