/*
 * Decides at the start of a level whether it has a key, saves the key when a tool touches it, and
 * lights the holder. LlaveGameplay and HolderLlavesUI share the saved count under llavesPref: the
 * touch writes the new count first, and OnAgarrarLlave follows when the key lands, so the holder
 * can read the count back and light the right image. The idle animation plays no part in the
 * count.
 */
#include "rewards/llaves.h"

#include <algorithm>

#include "grooming/senales.h"
#include "platform/camera.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/tween.h"
#include "state/capas.h"

namespace {
int Llaves(const std::string& clave) { return eng::PlayerPrefs::GetInt(clave, claves::llaves.defInt); }
}  // namespace

// ---------------------------------------------------------------------------------------------
// LlaveGameplay

void LlaveGameplay::Describe(eng::TypeBuilder<LlaveGameplay>& t) {
  t.Field("escala", &LlaveGameplay::escala).Field("UILLaves", &LlaveGameplay::UILLaves);
}

void LlaveGameplay::Awake() {
  _random = eng::Random::Range(0, 2);
  // The count is read here once, so the decision holds for the whole level. With 2 keys held and a
  // draw of 1 the key pops up; with 3 held it doesn't, whatever the draw.
  _nivelConLlave = Llaves(llavesPref) <= 2 && _random == 1;
  if (_nivelConLlave) Tweens().Scale(gameObject(), escala, 0.3f);
}

void LlaveGameplay::OnEnable() {
  Listen(senales::AfeitarMaquina::TareaTerminada, [this] { TareaTerminada(); });
}

eng::Vec3 LlaveGameplay::DestinoEnElMundo() const {
  // Without a holder the key has nowhere to go and shrinks where it is.
  if (!UILLaves) return transform()->position();
  // The holder is on screen: fly to the world point under it, at the key's own depth.
  const eng::Vec2 pantalla = eng::ScreenCenterOf(UILLaves.get());
  const eng::Camera* cam = eng::Camera::main();
  if (pantalla.x < 0 || !cam) return UILLaves->transform()->position();
  // The z of a screen point is its distance from the camera, which ScreenToWorldPoint needs to
  // choose one point along the line of sight.
  const float depth = cam->WorldToScreenPoint(transform()->position()).z;
  return cam->ScreenToWorldPoint(eng::Vec3(pantalla.x, pantalla.y, depth));
}

void LlaveGameplay::OnTriggerEnter(eng::Collider& other) {
  // A level without a key has nothing to collect, even if a tool passes where it would be.
  if (_llaveRecolectada || !_nivelConLlave) return;
  if (!other.gameObject() || other.gameObject()->layer != capas::kColectorLlave) return;
  // Set before the flight starts: another touch during the half second can't count the key twice,
  // and TareaTerminada leaves the moving key alone.
  _llaveRecolectada = true;
  const int a = Llaves(llavesPref);
  // Saved at the touch and not on landing, so leaving the level in mid-flight keeps the key. A
  // saved -2 becomes 1, 2 becomes 3, and a count already at 3 starts again from 0.
  eng::PlayerPrefs::SetInt(llavesPref, a >= kMaximoLlaves ? 0 : std::max(a, 0) + 1);
  // Tweens still running on the key would pull against the flight. This has to come before the new
  // ones are started, or it would stop those too.
  eng::Tween::Cancel(gameObject());
  Tweens().Move(gameObject(), DestinoEnElMundo(), 0.5f).OnComplete([this] {
    OnAgarrarLlave.Raise();
    gameObject()->SetActive(false);
  });
  Tweens().Scale(gameObject(), 0.0f, 0.5f);
}

void LlaveGameplay::TareaTerminada() {
  if (_llaveRecolectada) return;  // it is on its way to the holder
  if (_nivelConLlave && Llaves(llavesPref) <= 2) OnAgarrarLlave.Raise();
  gameObject()->SetActive(false);
}

// ---------------------------------------------------------------------------------------------
// TweeLlaveGamePlay

void TweeLlaveGamePlay::Describe(eng::TypeBuilder<TweeLlaveGamePlay>& t) {
  t.Field("escala", &TweeLlaveGamePlay::escala).Field("bajada", &TweeLlaveGamePlay::bajada);
}

void TweeLlaveGamePlay::OnEnable() {
  Tweens().Scale(gameObject(), escala, 0.3f).Ease(eng::Ease::OutBack);
  Tweens().MoveLocalY(gameObject(), bajada, 4.0f).Ease(eng::Ease::OutBack).PingPongForever();
}

// ---------------------------------------------------------------------------------------------
// HolderLlavesUI

void HolderLlavesUI::Describe(eng::TypeBuilder<HolderLlavesUI>& t) {
  t.Field("llaves", &HolderLlavesUI::llaves).Field("fondo", &HolderLlavesUI::fondo);
}

void HolderLlavesUI::Encender(int k, bool animar) {
  // For k = 0 the index wraps to a huge value, which does no harm because the next line returns
  // before it is used.
  const size_t i = static_cast<size_t>(k - 1);
  if (k < 1) return;
  if (i < llaves.size() && llaves[i]) {
    llaves[i]->SetEnabled(true);
    if (animar) Tweens().Scale(llaves[i]->gameObject(), 1.5f, 0.3f).PingPong(1);
  }
  if (i < fondo.size() && fondo[i]) fondo[i]->SetEnabled(false);
}

void HolderLlavesUI::OnEnable() {
  // Lights just the newest key; those collected earlier were lit by Start.
  Listen(LlaveGameplay::OnAgarrarLlave, [this] { Encender(Llaves(llavesPref), true); });
}

void HolderLlavesUI::Start() {
  // A saved count above the number of images is cut to fit, and a negative one leaves the loop
  // without a turn.
  const int n = std::min(Llaves(llavesPref), static_cast<int>(llaves.size()));
  for (int k = 1; k <= n; ++k) Encender(k, false);
}
