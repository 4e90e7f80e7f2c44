/*
 * Rebuilds the tools menu from saved preferences, then listens for models granted while it is
 * open. Awake places the frame and hides the equipped model's button; OnEnable passes each owned
 * model to MostrarHerramienta, which the grant signals call as well. CuadroNewTool listens to the
 * same third-reward signal on its own and plays its pop.
 */
#include "flow/inventario_de_herramientas.h"

#include "flow/senales.h"
#include "rewards/senales.h"
#include "platform/prefs.h"
#include "platform/timing.h"
#include "platform/tween.h"

using eng::PlayerPrefs;

void InventarioDeHerramientas::Describe(eng::TypeBuilder<InventarioDeHerramientas>& t) {
  t.Field("Herramientas", &InventarioDeHerramientas::Herramientas)
      .Field("Botones", &InventarioDeHerramientas::Botones)
      .Field("BotonesFalsos", &InventarioDeHerramientas::BotonesFalsos)
      .Field("SombrasHerramientas", &InventarioDeHerramientas::SombrasHerramientas)
      .Field("MarcoEquipped", &InventarioDeHerramientas::MarcoEquipped)
      .Field("equipadaPref", &InventarioDeHerramientas::equipadaPref)
      .Field("especialPref", &InventarioDeHerramientas::especialPref)
      .Field("herramientasPrefs", &InventarioDeHerramientas::herramientasPrefs)
      .Handler("MostrarHerramienta", &InventarioDeHerramientas::MostrarHerramienta)
      .Handler("MostrarEspecial", &InventarioDeHerramientas::MostrarEspecial);
}

// Ignores an index outside the list or an empty entry, so callers can pass saved values and
// shorter lists unchecked.
void InventarioDeHerramientas::Activar(std::vector<eng::Ref<eng::GameObject>>& v, int i, bool on) {
  if (i >= 0 && i < static_cast<int>(v.size()) && v[i]) v[i]->SetActive(on);
}

void InventarioDeHerramientas::Awake() {
  const int e = PlayerPrefs::GetInt(equipadaPref, claves::herramientasEquipada.defInt);
  // Copies a local position, so the frame lines up only if it shares its parent space with the
  // models.
  if (e >= 0 && e < static_cast<int>(Herramientas.size()) && Herramientas[e] && MarcoEquipped)
    MarcoEquipped->transform()->SetLocalPosition(Herramientas[e]->transform()->localPosition());
  // Needed for model 0, which MostrarHerramienta rejects and so never updates.
  Activar(Botones, e, false);
}

void InventarioDeHerramientas::OnEnable() {
  if (PlayerPrefs::GetInt(especialPref, claves::herramientasEspecial.defInt) == 1) MostrarHerramienta(kEspecial);
  // Model n is stored at n - 1: herramientasPrefs[0] belongs to model 1.
  for (int n = 1; n <= static_cast<int>(herramientasPrefs.size()); ++n)
    if (PlayerPrefs::GetInt(herramientasPrefs[n - 1], 0) == 1) MostrarHerramienta(n);
  // The lambda copies n, so each listener keeps its own model number after the loop moves on.
  for (int n = 1; n <= 7; ++n)
    if (eng::Event<>* e = senales::TapToStartScript::Habilitada(n)) Listen(*e, [this, n] { MostrarHerramienta(n); });
  Listen(senales::BotonesDailyReward::OnRecompensa3, [this] { MostrarEspecial(); });
}

void InventarioDeHerramientas::MostrarHerramienta(int n) {
  if (n < 1 || n > kEspecial) return;
  Activar(Herramientas, n, true);
  // The equipped model needs no equip button.
  const int e = PlayerPrefs::GetInt(equipadaPref, claves::herramientasEquipada.defInt);
  Activar(Botones, n, n != e);
  // These two lists have no entry for the basic model, so model 3 clears index 2.
  Activar(BotonesFalsos, n - 1, false);
  Activar(SombrasHerramientas, n - 1, false);
}

void CuadroNewTool::Describe(eng::TypeBuilder<CuadroNewTool>& t) { t.Handler("Mostrar", &CuadroNewTool::Mostrar); }

void CuadroNewTool::Mostrar() { RunSequence(Pop()); }

// The daily track's third reward is the special model: the box pops to say so.
void CuadroNewTool::OnEnable() { Listen(senales::BotonesDailyReward::OnRecompensa3, [this] { Mostrar(); }); }

eng::Sequence CuadroNewTool::Pop() {
  Tweens().Scale(gameObject(), 1.0f, 0.3f).Ease(eng::Ease::OutBack);
  // 0.3 s for the growth plus 1.5 s on show; a shorter wait than the first tween would start the
  // shrink over it.
  co_await eng::Wait(0.3f + 1.5f);
  Tweens().Scale(gameObject(), 0.0f, 0.3f);
}
