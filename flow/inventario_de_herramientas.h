// The hub's tools menu contents: the clipper models the player owns, each with its equip
// button, the locked placeholders of the others, and the frame on the equipped one. A model
// claimed during the visit shows at once.
//
// Arrays by model (0 basic, 1-7, 8 special): Herramientas, Botones. By model - 1:
// BotonesFalsos, SombrasHerramientas.
#pragma once

#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/registry.h"
#include "state/claves.h"

class InventarioDeHerramientas : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<InventarioDeHerramientas>& t);

  std::vector<eng::Ref<eng::GameObject>> Herramientas;
  std::vector<eng::Ref<eng::GameObject>> Botones;
  std::vector<eng::Ref<eng::GameObject>> BotonesFalsos;
  std::vector<eng::Ref<eng::GameObject>> SombrasHerramientas;
  eng::Ref<eng::GameObject> MarcoEquipped;

  std::string equipadaPref = claves::herramientasEquipada.nombre;
  std::string especialPref = claves::herramientasEspecial.nombre;
  std::vector<std::string> herramientasPrefs = {
      claves::herramientas1.nombre, claves::herramientas2.nombre, claves::herramientas3.nombre,
      claves::herramientas4.nombre, claves::herramientas5.nombre, claves::herramientas6.nombre,
      claves::herramientas7.nombre};

  static constexpr int kEspecial = 8;

  // Shows model n as owned (1..8).
  void MostrarHerramienta(int n);
  // The daily track's third reward: the special model.
  void MostrarEspecial() { MostrarHerramienta(kEspecial); }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  static void Activar(std::vector<eng::Ref<eng::GameObject>>& v, int i, bool on);
};

// The box that pops when the daily track grants the special model.
class CuadroNewTool : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<CuadroNewTool>& t);
  void Mostrar();

 protected:
  void OnEnable() override;

 private:
  eng::Sequence Pop();
};
