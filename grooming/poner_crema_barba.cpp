/*
 * Replaces beard hairs with blobs of cream on contact and finishes the beard in one go once the
 * goal is met. Awake counts the hairs and sets the goal, and a second after Start the centres to
 * cover are recorded in _centros. OnTriggerEnter strikes a centre from that list when its hair is
 * creamed, so Terminar can cover just what is left. The flag agarrandoLata and the progress circle
 * decide whether a contact counts.
 */
#include "grooming/poner_crema_barba.h"

#include <algorithm>

#include "grooming/centros.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/system.h"
#include "platform/timing.h"
#include "platform/ui.h"
#include "presentation/sound_fx.h"
#include "state/capas.h"
#include "state/variables_estaticas.h"

void PonerCremaBarba::Describe(eng::TypeBuilder<PonerCremaBarba>& t) {
  t.Field("barba", &PonerCremaBarba::barba)
      .Field("crema", &PonerCremaBarba::crema)
      .Field("particulaSpray", &PonerCremaBarba::particulaSpray)
      .Field("renderers", &PonerCremaBarba::renderers)
      .Field("espuma", &PonerCremaBarba::espuma)
      .Field("_pelosTotales", &PonerCremaBarba::_pelosTotales)
      .Field("_cantidadPelosObjetivo", &PonerCremaBarba::_cantidadPelosObjetivo)
      .Field("_pelosConCrema", &PonerCremaBarba::_pelosConCrema)
      .Field("agarrandoLata", &PonerCremaBarba::agarrandoLata)
      .Field("primerContacto", &PonerCremaBarba::primerContacto)
      .Field("circuloDeCarga", &PonerCremaBarba::circuloDeCarga)
      .Handler("CargarCentros", &PonerCremaBarba::CargarCentros)
      .Handler("LlenarCirculo", &PonerCremaBarba::LlenarCirculo)
      .Handler("ApagarCirculo", &PonerCremaBarba::ApagarCirculo)
      .Handler("EsoncerHerramienta", &PonerCremaBarba::EsoncerHerramienta);
}

void PonerCremaBarba::Awake() {
  VariablesEstaticas::CheckAfeitando = false;
  _pelosTotales = barba ? barba->transform()->childCount() : 0;
  _pelosConCrema = 0;
  // The cast drops the fraction: 12 hairs give 9.6 and so a goal of 9.
  _cantidadPelosObjetivo = static_cast<int>(kPorcentaje * static_cast<float>(_pelosTotales));
}

namespace {
eng::Sequence EsperarYCargar(PonerCremaBarba* crema) {
  co_await eng::Wait(PonerCremaBarba::kSegundosAntesDeCentros);
  crema->CargarCentros();
}
}  // namespace

void PonerCremaBarba::Start() { RunSequence(EsperarYCargar(this)); }

// Adds to _centros without clearing it, so it has to run once per step: a second call would list
// places twice, and Terminar would put two blobs on them.
void PonerCremaBarba::CargarCentros() {
  for (auto& r : renderers)
    if (r) _centros.push_back(CentroDeLimites(*r));
  // A beard grown for the level has no list of its own: its hairs are the places.
  if (renderers.empty() && barba)
    for (eng::Transform* t : barba->transform()->children())
      if (auto* r = t->gameObject()->GetComponent<eng::Renderer>()) _centros.push_back(CentroDeLimites(*r));
}

void PonerCremaBarba::PonerBlob(const eng::TemplateRef& blob, const eng::Vec3& donde) {
  if (espuma) eng::Instantiate(blob, donde, eng::Quat(1, 0, 0, 0), espuma->transform());
  else eng::Instantiate(blob, donde, eng::Quat(1, 0, 0, 0));
}

// The pointer leads into crema and holds only while that list is unchanged. Null means no look is
// set or the drawn entry is empty; the hair is then still removed and counted, without a blob.
const eng::TemplateRef* PonerCremaBarba::Blob() {
  // Two looks of blob at equal odds; with one look set, that one.
  const int n = std::min<int>(2, static_cast<int>(crema.size()));
  if (n == 0) return nullptr;
  const eng::TemplateRef& t = crema[eng::Random::Range(0, n)];
  return t ? &t : nullptr;
}

void PonerCremaBarba::OnTriggerEnter(eng::Collider& otro) {
  // The step may have ended earlier in this same physics pass.
  if (!isActiveAndEnabled() || terminada_) return;
  eng::GameObject* pelo = otro.gameObject();
  if (pelo->layer != capas::kPiezaBarba || pelo->transform()->childCount() > 0 || !agarrandoLata) return;
  // A hair already creamed in this frame is on its way out.
  if (pelo->destroyed()) return;

  // The first valid contact of a grab starts the circle, and the flag keeps later contacts from
  // starting it over.
  if (!primerContacto) {
    circulo_.Empezar(this, circuloDeCarga.get(), nullptr);
    primerContacto = true;
  }
  // A hair entered while the circle is still filling is passed over and needs a new entry to be
  // creamed.
  if (circulo_.Lleno()) {
    eng::Haptics::LightPulse();
    VariablesEstaticas::CheckAfeitando = true;
    const eng::TemplateRef* blob = Blob();
    if (particulaSpray) particulaSpray->Play();
    const eng::Vec3 centro = CentroDeLimites(otro);
    // The list holds positions and no link to the hairs, so the place is found by comparing
    // centres. Left in, it would get a second blob in Terminar.
    auto it = std::find_if(_centros.begin(), _centros.end(), [&](const eng::Vec3& c) { return MismoLugar(c, centro); });
    if (it != _centros.end()) _centros.erase(it);
    if (blob) PonerBlob(*blob, centro);
    eng::Destroy(pelo);
    _pelosConCrema += 1;
    // Measured against the whole beard, not the goal: with 10 hairs the eighth reports 80, and
    // Terminar then jumps to 100.
    ProgresoCrema.Raise(ValorDeProgreso(_pelosConCrema, _pelosTotales));
    PelosConCrema.Raise(_pelosConCrema);
  }
  if (_pelosConCrema >= _cantidadPelosObjetivo) Terminar();
}

void PonerCremaBarba::Terminar() {
  // Set first, so further contacts of the same physics pass return early and the step cannot end
  // twice.
  terminada_ = true;
  // The rest of the beard is covered at once.
  for (const eng::Vec3& c : _centros)
    if (const eng::TemplateRef* blob = Blob()) PonerBlob(*blob, c);
  _centros.clear();
  eng::Haptics::LightPulse();
  _pelosConCrema = _pelosTotales;
  VariablesEstaticas::pelosBlancos = _pelosTotales;
  ProgresoCrema.Raise(100);
  TareaTerminada.Raise();
  if (SoundFX* s = SoundFX::Instance()) s->PlayStepCompleted();
  if (barba) barba->SetActive(false);
  gameObject()->SetActive(false);
}

// Values of 1 or more make the circle full at once, with no wait.
void PonerCremaBarba::LlenarCirculo(float valor) { circulo_.Llenar(valor, circuloDeCarga.get()); }

// Hides the image only; the fill stays, so a full circle keeps letting hairs be creamed.
void PonerCremaBarba::ApagarCirculo() {
  if (circuloDeCarga) circuloDeCarga->SetEnabled(false);
}

void PonerCremaBarba::ReiniciarCirculo() {
  circulo_.Reiniciar(circuloDeCarga.get());
  // Lets the next contact start the circle again; otherwise it would stay empty and no more hairs
  // would be creamed.
  primerContacto = false;
}

void PonerCremaBarba::EsoncerHerramienta() { gameObject()->SetActive(false); }
