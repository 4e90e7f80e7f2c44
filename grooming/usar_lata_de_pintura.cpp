/*
 * Dyes hairs on contact and ends the can's step once enough of them are counted. The shared base
 * does the work: Awake sets the target, Update draws the beam, and OnTriggerEnter filters
 * contacts, waits for the progress circle, paints and counts, then calls Terminar. The two cans
 * differ only through the virtual methods, which supply the accepted layers, the colour row and
 * the values reported at the end, and through the events they hand to the base constructor.
 */
#include "grooming/usar_lata_de_pintura.h"

#include <string>

#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/system.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "presentation/sound_fx.h"
#include "state/capas.h"
#include "state/variables_estaticas.h"

namespace {
constexpr eng::Color kVerde{0, 1, 0, 1};
constexpr eng::Color kMagenta{1, 0, 1, 1};
constexpr eng::Color kRojo{1, 0, 0, 1};
constexpr eng::Color kAzul{0, 0, 1, 1};
}  // namespace

// Dyeing and counting are separate flags: green and magenta also colour beard pieces but count
// only head hair, while red leaves head hair alone. An unknown number yields the default row,
// whose `pinta` is false.
ColorDeLata UsarLataDePintura::FilaDeColor(int color) {
  switch (color) {
    case 0: return {.pinta = true, .color = kVerde, .pintaPelo = true, .cuentaPelo = true, .pintaBarba = true};
    case 1: return {.pinta = true, .color = kMagenta, .pintaPelo = true, .cuentaPelo = true, .pintaBarba = true};
    case 2: return {.pinta = true, .color = kRojo, .pintaBarba = true, .cuentaBarba = true};
    case 3:
      return {.pinta = true, .color = kAzul, .pintaPelo = true, .cuentaPelo = true, .pintaBarba = true,
              .cuentaBarba = true};
    default: return {};
  }
}

bool UsarLataDePintura::Acepta(int capa) const { return capa == capas::kPelo || capa == capas::kPiezaBarba; }

void UsarLataDePintura::Describe(eng::TypeBuilder<UsarLataDePintura>& t) {
  DescribirLata(t);
  t.Field("color", &UsarLataDePintura::color);
}

void UsarLataLila::Describe(eng::TypeBuilder<UsarLataLila>& t) { DescribirLata(t); }

void UsarLataLila::Awake() {
  // The base must run first, because it is what fills `_pelosTotales`.
  LataDePintura::Awake();
  eng::Log(std::to_string(_pelosTotales));
}

ColorDeLata UsarLataLila::Fila() const {
  return {.pinta = true, .color = kMagenta, .pintaPelo = true, .cuentaPelo = true};
}

bool UsarLataLila::Acepta(int capa) const { return capa == capas::kPelo; }

void LataDePintura::Awake() {
  _pelosTotales = barba ? barba->transform()->childCount() : 0;
  _pelosConCrema = 0;
  // Truncated, so 25 hairs give 22.5 and a target of 22. Without `barba` both the total and the
  // target are 0.
  _cantidadPelosObjetivo = static_cast<int>(kPorcentaje * static_cast<float>(_pelosTotales));
}

// The beam: from the nozzle to the head hair the can points at. Pointing at nothing leaves it
// as it was.
void LataDePintura::Update() {
  if (!spawnRaycast) return;
  const eng::Vec3 origen = spawnRaycast->transform()->position();
  eng::RaycastHit hit;
  // The ray starts at the nozzle but follows the can's own forward axis, not the nozzle's.
  if (!eng::Physics::Raycast(eng::Ray(origen, transform()->forward()), hit)) return;
  if (!lineRend) return;
  if (hit.gameObject()->layer == capas::kPelo) {
    lineRend->SetEnabled(true);
    // Both end points are world positions, so the line must not be read relative to the can.
    lineRend->useWorldSpace = true;
    lineRend->SetPositionCount(2);
    lineRend->SetPosition(0, origen);
    lineRend->SetPosition(1, hit.point);
  } else {
    lineRend->SetEnabled(false);
  }
}

void LataDePintura::OnTriggerEnter(eng::Collider& otro) {
  if (!isActiveAndEnabled() || terminado_) return;
  eng::GameObject* pelo = otro.gameObject();
  const int capa = pelo->layer;
  // Refused contacts leave before the circle is touched, so an object with children, or a can not
  // held upright, cannot start it.
  if (!Acepta(capa) || pelo->transform()->childCount() > 0 || !agarrandoLata) return;

  if (!primerContacto) {
    circulo_.Empezar(this, circuloDeCarga.get(), nullptr);
    primerContacto = true;
  }
  if (circulo_.Lleno()) {
    eng::Haptics::LightPulse();
    const ColorDeLata fila = Fila();
    auto* color = pelo->GetComponent<eng::Renderer>();
    // A hair that already has the can's colour is neither painted nor counted again.
    if (fila.pinta && color && !eng::ColorsEqual(color->GetColor(), fila.color)) {
      const bool esPelo = capa == capas::kPelo, esBarba = capa == capas::kPiezaBarba;
      if ((esPelo && fila.pintaPelo) || (esBarba && fila.pintaBarba)) {
        color->SetColor(fila.color);
        // A hair can change colour here without adding to the count or showing the spray effect,
        // as a beard piece does under the green can.
        if ((esPelo && fila.cuentaPelo) || (esBarba && fila.cuentaBarba)) {
          if (particulaSpray && spawnSpray)
            eng::Instantiate(particulaSpray, spawnSpray->transform()->position(), spawnSpray->transform()->rotation());
          _pelosConCrema += 1;
        }
      }
    }
    // Measured against all the hairs, although the step ends at the target: with 25 hairs the last
    // regular report is 22 of 25. That gap is why a can may announce 100 in Terminar.
    progreso_.Raise(ValorDeProgreso(_pelosConCrema, _pelosTotales));
  }
  if (_pelosConCrema >= _cantidadPelosObjetivo) Terminar();
}

void LataDePintura::Terminar() {
  terminado_ = true;
  // Stored before the completion event, so listeners already read the new value: 0 after the
  // four-colour can, the painted count after the lilac one.
  VariablesEstaticas::pelosBlancos = PelosPreparados();
  if (AnunciaCien()) progreso_.Raise(100);
  if (peloPintado) peloPintado->SetActive(true);
  terminada_.Raise();
  if (SoundFX* s = SoundFX::Instance()) s->PlayStepCompleted();
  if (barba) barba->SetActive(false);
  gameObject()->SetActive(false);
}

void LataDePintura::LlenarCirculo(float valor) { circulo_.Llenar(valor, circuloDeCarga.get()); }

void LataDePintura::ApagarCirculo() {
  if (circuloDeCarga) circuloDeCarga->SetEnabled(false);
}

// The painted count survives; only the circle and the first-contact flag start over, so the next
// accepted hair begins a new load.
void LataDePintura::ReiniciarCirculo() {
  circulo_.Reiniciar(circuloDeCarga.get());
  primerContacto = false;
}

void LataDePintura::EsoncerHerramienta() { gameObject()->SetActive(false); }
