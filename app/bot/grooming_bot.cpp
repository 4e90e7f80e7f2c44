#include "app/bot/grooming_bot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/bot/key_bot.h"
#include "app/game.h"
#include "engine/input_state.h"
#include "engine/world.h"
#include "flow/tutorial_uno.h"
#include "grooming/afeitar_maquina.h"
#include "grooming/cambiar_de_herramienta.h"
#include "grooming/manipular_afeitadora.h"
#include "platform/camera.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "state/capas.h"

namespace app {

namespace {

constexpr float kFingerPixelsPerFrame = 28.0f;  // about as fast as a quick thumb
// Where the clipper is held across the screen: left of the middle fifth, so the camera turns
// the head round at about 30 degrees a second while the clipper sweeps up and down.
constexpr float kHoldAcross = 0.36f;
constexpr float kSweepMargin = 0.015f;          // past the highest and lowest hair, metres

template <class T>
T* FirstActive(eng::World& world) {
  for (eng::GameObject* g : world.AllObjects(false))
    for (T* c : g->GetComponents<T>())
      if (c->isActiveAndEnabled()) return c;
  return nullptr;
}

// Where the clipper reaches along the camera's view: from its own depth to the far end of its
// trigger volume once tilted.
float Reach(ManipularAfeitadora& handle) {
  auto* box = handle.gameObject()->GetComponent<eng::BoxCollider>();
  if (!box) return 0.05f;
  const float scale = handle.transform()->lossyScale().y;
  return (box->center.get().y + box->size.get().y * 0.5f) * scale;
}

}  // namespace

bool IsGroomingStage(eng::World& world) { return FirstActive<CambiarDeHerramienta>(world) != nullptr; }

std::string GroomingStep(eng::World& world) {
  auto* secuencia = FirstActive<CambiarDeHerramienta>(world);
  if (!secuencia) return "no tool sequence";
  const int total = static_cast<int>(secuencia->Herramientas.size());
  // The peel is played while the index still reads the mask painting before it.
  int i = secuencia->_herramientaActual + (secuencia->_seUsoLaMascara ? 1 : 0);
  if (i >= total) return fmt::format("after the last of {} steps", total);
  const auto& paso = secuencia->Herramientas[static_cast<size_t>(i)];
  return fmt::format("step {} of {} ({})", i + 1, total, paso ? paso->name : "missing");
}

namespace bot {

eng::Vec2 GroomingPlayer::FreePoint(eng::Vec2 wanted) const {
  // A press on a button would work the button too (the back button leaves the level).
  if (!eng::UiRaycast(wanted)) return wanted;
  const float w = static_cast<float>(input_.width()), h = static_cast<float>(input_.height());
  for (float y = 0.2f; y < 0.9f; y += 0.05f)
    for (float x = 0.2f; x < 0.9f; x += 0.1f)
      if (!eng::UiRaycast({x * w, y * h})) return {x * w, y * h};
  return wanted;
}

void GroomingPlayer::Tap(eng::Vec2 at) {
  at = FreePoint(at);
  input_.PointerMove(at);
  input_.PointerDown(0, at);
  Frame();
  input_.PointerUp(0, at);
  Frame();
}

bool GroomingPlayer::HairSpan(ManipularAfeitadora& handle, eng::Camera& cam, float& low, float& high) {
  auto* work = handle.gameObject()->GetComponent<AfeitarMaquina>();
  if (!work) return false;
  eng::Transform* camT = cam.transform();
  const eng::Vec3 tool = camT->InverseTransformPoint(handle.transform()->position());
  const float reach = Reach(handle);

  std::vector<eng::GameObject*> hairs;
  if (work->Cabello && work->Cabello->activeInHierarchy())
    for (eng::Transform* t : work->Cabello->transform()->children()) hairs.push_back(t->gameObject());
  // Hairs an earlier step prepared must all go too.
  for (eng::GameObject* g : world_.AllObjects(false))
    if (g->layer == capas::kPeloPreparado && g->GetComponent<eng::Collider>()) hairs.push_back(g);

  bool any = false;
  for (eng::GameObject* g : hairs) {
    if (!g->activeInHierarchy() || g->destroyed()) continue;
    const eng::Vec3 c = camT->InverseTransformPoint(g->transform()->position());
    if (c.z < tool.z || c.z > tool.z + reach) continue;
    if (!any) low = high = c.y;
    low = std::min(low, c.y);
    high = std::max(high, c.y);
    any = true;
  }
  return any;
}

void GroomingPlayer::PlayClipper(ManipularAfeitadora& handle) {
  eng::Camera* cam = eng::Camera::main();
  if (!cam) {
    Frame();
    return;
  }
  eng::GameObject* tool = handle.gameObject();
  // Press where the finger's point lands on the clipper itself, so it keeps close to the finger.
  const eng::Vec3 start = cam->WorldToScreenPoint(tool->transform()->position());
  const float vertical = ManipularAfeitadora::Fila().factorVertical;
  eng::Vec2 finger = FreePoint({start.x, start.y / vertical});
  input_.PointerMove(finger);
  input_.PointerDown(0, finger);
  Frame();

  const float width = static_cast<float>(cam->pixelWidth());
  const float height = static_cast<float>(cam->pixelHeight());
  float low = -0.1f, high = 0.1f;  // the last span seen, kept while the head turns
  bool goingUp = true;
  while (tool->activeInHierarchy() && !finished_ && !TimeUp()) {
    eng::Transform* camT = cam->transform();
    const eng::Vec3 toolCam = camT->InverseTransformPoint(tool->transform()->position());
    HairSpan(handle, *cam, low, high);
    // The blade points along the view, so the clipper sweeps the hairs' heights in its own plane.
    const float top = high + kSweepMargin, bottom = low - kSweepMargin;
    if (goingUp && toolCam.y >= top) goingUp = false;
    else if (!goingUp && toolCam.y <= bottom) goingUp = true;
    const eng::Vec3 aim =
        cam->WorldToScreenPoint(camT->TransformPoint(eng::Vec3(toolCam.x, goingUp ? top : bottom, toolCam.z)));
    const eng::Vec3 now = cam->WorldToScreenPoint(tool->transform()->position());

    eng::Vec2 delta(kHoldAcross * width - now.x, (aim.y - now.y) / vertical);
    // A floating key is taken first: the clipper goes over it.
    if (auto key = KeyOnScreen(world_, *cam)) delta = eng::Vec2(key->x - now.x, (key->y - now.y) / vertical);
    const float len = glm::length(delta);
    if (len > kFingerPixelsPerFrame) delta *= kFingerPixelsPerFrame / len;
    finger += delta;
    finger.x = std::clamp(finger.x, 1.0f, width - 1.0f);
    finger.y = std::clamp(finger.y, 1.0f, height - 1.0f);
    // At the edge of the screen the clipper cannot go further: turn back.
    if (finger.y <= 1.0f) goingUp = true;
    if (finger.y >= height - 1.0f) goingUp = false;
    input_.PointerMove(finger);

    auto* work = tool->GetComponent<AfeitarMaquina>();
    const int before = work ? work->_pelosCortados : 0;
    Frame();
    if (work && tool->activeInHierarchy()) hairsCut_ += work->_pelosCortados - before;
  }
  input_.PointerUp(0, finger);
  Frame();
}

bool GroomingPlayer::Play(double timeoutSeconds) {
  SetDeadline(timeoutSeconds);
  finished_ = false;
  const auto id = CambiarDeHerramienta::UltimaTareaTerminada.Add([this] { finished_ = true; });
  struct Unsubscribe {
    eng::HandlerId id;
    ~Unsubscribe() { CambiarDeHerramienta::UltimaTareaTerminada.Remove(id); }
  } unsubscribe{id};

  const eng::Vec2 middle(input_.width() * 0.5f, input_.height() * 0.35f);
  while (!finished_) {
    if (TimeUp()) return false;
    if (auto* clipper = FirstActive<ManipularAfeitadora>(world_)) {
      PlayClipper(*clipper);
      continue;
    }
    if (PlayOtherTools()) continue;
    if (FirstActive<TutorialUNO>(world_)) {
      // The first-time tutorial: one tap, then it closes by itself.
      Tap(middle);
      const double until = world_.time() + TutorialUNO::kSegundosParaCerrar + 0.1;
      while (world_.time() < until && !TimeUp()) Frame();
      continue;
    }
    Frame();  // the completion shine, or a step this player has no hand for
  }
  return true;
}

}  // namespace bot

bool PlayGroomingStage(Game& game, double timeoutSeconds, std::ostream& out) {
  (void)out;
  bot::GroomingPlayer player(game.world(), [stepper = game.Stepper()]() mutable { stepper.Frame(); });
  return player.Play(timeoutSeconds);
}

}  // namespace app
