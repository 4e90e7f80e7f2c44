// The built-in player's hand for the grooming tools other than the clipper. Each tool is played
// through the pointer alone: press anywhere (the tool keeps its distance from the finger), move
// the finger so the tool's working point lies over the next piece in the camera's view, and let
// go when the step is over.
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/bot/grooming_bot.h"
#include "engine/input_state.h"
#include "engine/world.h"
#include "grooming/aplicar_crema.h"
#include "grooming/manipular_cuchilla.h"
#include "grooming/manipular_pinsa.h"
#include "grooming/mascara_blendshape.h"
#include "grooming/mover_crema_de_afeitar.h"
#include "grooming/mover_crema_facial.h"
#include "grooming/mover_lata_jinx.h"
#include "grooming/mover_latas_pintura.h"
#include "grooming/pintar_cabelllo_jinx.h"
#include "grooming/poner_crema_barba.h"
#include "grooming/usar_cuchilla.h"
#include "grooming/usar_lata_de_pintura.h"
#include "grooming/usar_pinza.h"
#include "platform/camera.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "state/capas.h"

namespace app::bot {

namespace {

constexpr float kFingerPixelsPerFrame = 28.0f;
constexpr float kCloseEnough = 2.0f;    // pixels
constexpr int kFramesPerPiece = 90;     // give up on a piece the tool cannot reach
constexpr float kRowStep = 0.012f;      // metres between the rows a painting tool sweeps

template <class T>
T* FirstActive(eng::World& world) {
  for (eng::GameObject* g : world.AllObjects(false))
    for (T* c : g->GetComponents<T>())
      if (c->isActiveAndEnabled()) return c;
  return nullptr;
}

std::vector<eng::Vec3> Hijos(eng::GameObject* padre, const std::function<bool(eng::GameObject*)>& vale) {
  std::vector<eng::Vec3> out;
  if (!padre || !padre->activeInHierarchy()) return out;
  for (eng::Transform* t : padre->transform()->children()) {
    eng::GameObject* g = t->gameObject();
    if (g->activeInHierarchy() && !g->destroyed() && vale(g)) out.push_back(t->position());
  }
  return out;
}

// The tool's working point: the centre of its trigger volume.
eng::GameObject* Volumen(ManijaHerramienta& handle) { return handle.gameObject(); }

eng::Vec3 CentroDeTrabajo(eng::GameObject* punto) {
  if (auto* box = punto->GetComponent<eng::BoxCollider>()) return box->bounds().center();
  return punto->transform()->position();
}

// Rows across the front of a surface, as the camera sees it: points in world space at the
// surface's depth.
std::vector<eng::Vec3> Filas(eng::Camera& cam, eng::GameObject* superficie, float paso) {
  std::vector<eng::Vec3> out;
  auto* col = superficie ? superficie->GetComponent<eng::Collider>() : nullptr;
  if (!col || !superficie->activeInHierarchy()) return out;
  const eng::Bounds b = col->bounds();
  eng::Transform* camT = cam.transform();
  eng::Vec3 lo(1e9f), hi(-1e9f);
  for (int i = 0; i < 8; ++i) {
    const eng::Vec3 c((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z);
    const eng::Vec3 l = camT->InverseTransformPoint(c);
    lo = glm::min(lo, l);
    hi = glm::max(hi, l);
  }
  bool derecha = true;
  for (float y = hi.y; y >= lo.y; y -= paso) {
    for (int k = 0; k <= static_cast<int>((hi.x - lo.x) / paso); ++k) {
      const float x = derecha ? lo.x + k * paso : hi.x - k * paso;
      out.push_back(camT->TransformPoint(eng::Vec3(x, y, lo.z)));
    }
    derecha = !derecha;
  }
  return out;
}

}  // namespace

void GroomingPlayer::PlayHeldTool(ManijaHerramienta& handle, eng::GameObject* puntoDeTrabajo,
                                  const std::function<std::vector<eng::Vec3>()>& objetivos, bool esperarCirculo) {
  eng::Camera* cam = eng::Camera::main();
  eng::GameObject* tool = handle.gameObject();
  if (!cam || !puntoDeTrabajo) {
    Frame();
    return;
  }
  const float vertical = handle.fila().factorVertical;
  const eng::Vec3 start = cam->WorldToScreenPoint(tool->transform()->position());
  eng::Vec2 finger = FreePoint({start.x, start.y / vertical});
  input_.PointerMove(finger);
  input_.PointerDown(0, finger);
  Frame();
  // Let a tool that turns upright finish its turn.
  for (int i = 0; i < 36 && tool->activeInHierarchy(); ++i) Frame();

  const float width = static_cast<float>(cam->pixelWidth());
  const float height = static_cast<float>(cam->pixelHeight());
  bool circuloListo = !esperarCirculo;
  while (tool->activeInHierarchy() && !finished_ && !TimeUp()) {
    const std::vector<eng::Vec3> piezas = objetivos();
    if (piezas.empty()) {
      Frame();
      continue;
    }
    const double pasada = world_.time();
    for (const eng::Vec3& pieza : piezas) {
      if (!tool->activeInHierarchy() || finished_ || TimeUp()) break;
      bool fuera = false;
      for (int f = 0; f < kFramesPerPiece && tool->activeInHierarchy(); ++f) {
        // Line the working point up with the piece along the camera's view.
        eng::Transform* camT = cam->transform();
        const eng::Vec3 trabajo = CentroDeTrabajo(puntoDeTrabajo);
        const eng::Vec3 enCam = camT->InverseTransformPoint(trabajo);
        const eng::Vec3 piezaCam = camT->InverseTransformPoint(pieza);
        const eng::Vec3 quiero = cam->WorldToScreenPoint(camT->TransformPoint(eng::Vec3(piezaCam.x, piezaCam.y, enCam.z)));
        // A piece the working point cannot be brought over on screen (the finger would have to
        // leave it) waits for the camera to turn it into view.
        if (quiero.x < 0 || quiero.x > width || quiero.y < 0 || quiero.y > height) {
          fuera = true;
          break;
        }
        const eng::Vec3 ahora = cam->WorldToScreenPoint(trabajo);
        eng::Vec2 delta(quiero.x - ahora.x, (quiero.y - ahora.y) / vertical);
        const float len = glm::length(delta);
        if (len < kCloseEnough) {
          Frame();  // the contact is heard on this frame
          break;
        }
        if (len > kFingerPixelsPerFrame) delta *= kFingerPixelsPerFrame / len;
        finger += delta;
        finger.x = std::clamp(finger.x, 1.0f, width - 1.0f);
        finger.y = std::clamp(finger.y, 1.0f, height - 1.0f);
        input_.PointerMove(finger);
        Frame();
      }
      if (fuera) continue;
      if (!circuloListo) {
        // The first piece starts the grab's circle: hold on it until the circle is full.
        for (int i = 0; i < 36 && tool->activeInHierarchy(); ++i) Frame();
        circuloListo = true;
        break;  // the piece was only touched: go round again
      }
    }
    // Nothing was within reach on screen: let the camera turn.
    if (world_.time() == pasada) Frame();
  }
  input_.PointerUp(0, finger);
  Frame();
}

void GroomingPlayer::PlayCream() {
  auto* h = FirstActive<MoverCremaDeAfeitar>(world_);
  auto* work = h ? h->gameObject()->GetComponent<PonerCremaBarba>() : nullptr;
  if (!work) return Frame();
  PlayHeldTool(*h, Volumen(*h), [work] {
    return Hijos(work->barba.get(), [](eng::GameObject* g) {
      return g->layer == capas::kPiezaBarba && g->transform()->childCount() == 0;
    });
  }, true);
}

void GroomingPlayer::PlayRazor() {
  auto* h = FirstActive<ManipularCuchilla>(world_);
  auto* work = h ? h->gameObject()->GetComponent<UsarCuchilla>() : nullptr;
  if (!work) return Frame();
  PlayHeldTool(*h, Volumen(*h), [work] {
    return Hijos(work->barba.get(), [](eng::GameObject* g) { return g->layer == capas::kPiezaBarba; });
  }, true);
}

void GroomingPlayer::PlayPaintCan() {
  auto* h = FirstActive<MoverLatasPintura>(world_);
  if (!h) return Frame();
  eng::GameObject* tool = h->gameObject();
  LataDePintura* lata = tool->GetComponent<UsarLataDePintura>();
  if (!lata) lata = tool->GetComponent<UsarLataLila>();
  if (!lata) return Frame();
  eng::Color color(1, 0, 1, 1);
  if (auto* de = tool->GetComponent<UsarLataDePintura>()) color = UsarLataDePintura::FilaDeColor(de->color).color;
  PlayHeldTool(*h, Volumen(*h), [lata, color] {
    return Hijos(lata->barba.get(), [color](eng::GameObject* g) {
      auto* r = g->GetComponent<eng::Renderer>();
      return g->transform()->childCount() == 0 && (!r || !eng::ColorsEqual(r->GetColor(), color));
    });
  }, true);
}

void GroomingPlayer::PlayTweezers() {
  auto* h = FirstActive<ManipularPinsa>(world_);
  auto* work = h ? h->gameObject()->GetComponent<UsarPinza>() : nullptr;
  if (!work || !work->spawnRaycast) return Frame();
  eng::World& w = world_;
  PlayHeldTool(*h, work->spawnRaycast.get(), [&w] {
    std::vector<eng::Vec3> out;
    for (eng::GameObject* g : w.AllObjects(false))
      if (g->layer == capas::kPeloCeja && !g->destroyed() && g->GetComponent<eng::Collider>())
        out.push_back(g->transform()->position());
    return out;
  }, true);
}

void GroomingPlayer::PlayFaceMask() {
  auto* h = FirstActive<MoverCremaFacial>(world_);
  auto* work = h ? h->gameObject()->GetComponent<AplicarCrema>() : nullptr;
  eng::Camera* cam = eng::Camera::main();
  if (!work || !work->origenPintura || !cam) return Frame();
  eng::GameObject* cara = nullptr;
  for (eng::GameObject* g : world_.AllObjects(false))
    if (g->layer == capas::kCaraMascara && g->GetComponent<eng::Collider>()) cara = g;
  PlayHeldTool(*h, work->origenPintura.get(), [cam, cara] { return Filas(*cam, cara, kRowStep); }, false);
}

void GroomingPlayer::PlaySpray() {
  auto* h = FirstActive<MoverLataJinx>(world_);
  PintarCabellloJinx* work = h ? h->gameObject()->GetComponent<PintarCabellloJinx>() : nullptr;
  if (!work) work = FirstActive<PintarCabellloJinx>(world_);
  eng::Camera* cam = eng::Camera::main();
  if (!h || !work || !work->origenPintura || !cam) return Frame();
  eng::GameObject* cabello = nullptr;
  for (eng::GameObject* g : world_.AllObjects(false))
    if (g->layer == capas::kPeloPintable && g->GetComponent<eng::Collider>()) cabello = g;
  PlayHeldTool(*h, work->origenPintura.get(), [cam, cabello] { return Filas(*cam, cabello, kRowStep * 2); }, false);
}

void GroomingPlayer::PlayPeel() {
  auto* mascara = FirstActive<MascaraBlendshape>(world_);
  eng::Camera* cam = eng::Camera::main();
  if (!mascara || !cam) return Frame();
  eng::GameObject* g = mascara->gameObject();
  // A short drag that begins on the mask.
  const eng::Vec3 p = cam->WorldToScreenPoint(CentroDeTrabajo(g));
  eng::Vec2 finger(p.x, p.y);
  input_.PointerMove(finger);
  input_.PointerDown(0, finger);
  Frame();
  for (int i = 0; i < 10; ++i) {
    finger.y += 8.0f;
    input_.PointerMove(finger);
    Frame();
  }
  input_.PointerUp(0, finger);
  Frame();
  while (g->activeInHierarchy() && !finished_ && !TimeUp()) Frame();
}

bool GroomingPlayer::PlayOtherTools() {
  if (FirstActive<MoverCremaDeAfeitar>(world_)) PlayCream();
  else if (FirstActive<ManipularCuchilla>(world_)) PlayRazor();
  else if (FirstActive<MoverLatasPintura>(world_)) PlayPaintCan();
  else if (FirstActive<ManipularPinsa>(world_)) PlayTweezers();
  else if (FirstActive<MoverCremaFacial>(world_)) PlayFaceMask();
  else if (FirstActive<MoverLataJinx>(world_)) PlaySpray();
  else if (FirstActive<MascaraBlendshape>(world_)) PlayPeel();
  else return false;
  return true;
}

}  // namespace app::bot
