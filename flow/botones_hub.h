// The hub's calendar and tools buttons stay hidden until the first level has been finished;
// from then on a saved flag keeps them shown (also after a VIP level sets the level count back).
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/registry.h"
#include "state/claves.h"

class BotonHubTrasPrimerNivel : public eng::Behaviour {
 public:
  std::string flagPref;
  std::string nivelesPasadosPref = claves::Nivelespasados.nombre;

 protected:
  explicit BotonHubTrasPrimerNivel(const char* flag) : flagPref(flag) {}
  void Start() override;
};

class BotonCalendarioController : public BotonHubTrasPrimerNivel {
 public:
  BotonCalendarioController() : BotonHubTrasPrimerNivel(claves::dailyRewardCheckBoton.nombre) {}
  static void Describe(eng::TypeBuilder<BotonCalendarioController>& t);
};

class BotonToolController : public BotonHubTrasPrimerNivel {
 public:
  BotonToolController() : BotonHubTrasPrimerNivel(claves::dailyRewardCheckBoton1.nombre) {}
  static void Describe(eng::TypeBuilder<BotonToolController>& t);
};
