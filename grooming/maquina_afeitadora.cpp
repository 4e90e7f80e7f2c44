/*
 * Reads the equipped model's index from the saved preferences and activates that model; the others
 * are left as they are, so they must start inactive to stay hidden.
 */
#include "grooming/maquina_afeitadora.h"

#include "platform/prefs.h"

void MaquinaAfeitadora::Describe(eng::TypeBuilder<MaquinaAfeitadora>& t) {
  t.Field("modelos", &MaquinaAfeitadora::modelos)
      .Field("herramientasEquipada", &MaquinaAfeitadora::herramientasEquipada);
}

void MaquinaAfeitadora::Awake() {
  const int m = eng::PlayerPrefs::GetInt(herramientasEquipada, claves::herramientasEquipada.defInt);
  // A stored index outside the list shows no model.
  if (m < 0 || m >= static_cast<int>(modelos.size())) return;
  if (modelos[m]) modelos[m]->SetActive(true);
}
