// The customer reward cycle, direct front-end: a milestone button credits its amount the
// moment it is pressed, with an effect; the third claim of a cycle raises the amounts by 100
// and starts counting again at once, with no wait. The small per-milestone pieces show the
// amount and, once claimed, the claimed look.
#pragma once

#include <string>

#include "economy/senales.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/ui.h"
#include "state/claves.h"

class BotonClaimPlata : public eng::Behaviour, public senales::BotonClaimPlata {
 public:
  static void Describe(eng::TypeBuilder<BotonClaimPlata>& t);

  eng::Ref<eng::GameObject> boton1, boton2, boton3;
  eng::Ref<eng::GameObject> particula1, particula2, particula3;
  int recompensa = 100;  // the amount of the last claim
  std::string dineroPref = claves::dineroBarberShop12.nombre;
  std::string clientesPref = claves::cantidadDeClientes.nombre;

  void ReclmarDinero4() { Reclamar(0); }
  void ReclamarDinero8() { Reclamar(1); }
  void ReclamarDinero12() { Reclamar(2); }

 protected:
  void Awake() override;

 private:
  void Reclamar(int indice);
};

// One milestone's amount on its button, and the claimed look once its flag is set.
class BotonClaimHito : public eng::Behaviour {
 public:
  eng::Ref<eng::Image> imagenApagada;
  eng::Ref<eng::Text> textoEncendido;
  eng::Ref<eng::Text> textoApagado;

  void MirarReclamado();

 protected:
  explicit BotonClaimHito(int indice) : indice_(indice) {}
  template <class T>
  static void DescribirHito(eng::TypeBuilder<T>& t) {
    t.Field("imagenApagada", &T::imagenApagada)
        .Field("textoEncendido", &T::textoEncendido)
        .Field("textoApagado", &T::textoApagado)
        .Handler("MirarReclamado", &T::MirarReclamado);
  }
  void Awake() override;
  void OnEnable() override;
  void Start() override { MirarReclamado(); }

 private:
  int indice_;
};

class BotonClaim1 : public BotonClaimHito {
 public:
  BotonClaim1() : BotonClaimHito(0) {}
  static void Describe(eng::TypeBuilder<BotonClaim1>& t) { DescribirHito(t); }
};
class BotonClaim2 : public BotonClaimHito {
 public:
  BotonClaim2() : BotonClaimHito(1) {}
  static void Describe(eng::TypeBuilder<BotonClaim2>& t) { DescribirHito(t); }
};
class BotomClaim3 : public BotonClaimHito {
 public:
  BotomClaim3() : BotonClaimHito(2) {}
  static void Describe(eng::TypeBuilder<BotomClaim3>& t) { DescribirHito(t); }
};

// A money icon for the milestone `nivelLeveo` selects (4, 8 or 12).
class IconoDeDineroClaim : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<IconoDeDineroClaim>& t);

  int nivelLeveo = 4;
  eng::Ref<eng::Image> imagenApagada, imagenApagada2, imagenApagada3;
  eng::Ref<eng::Text> textoEncendido, textoEncendido2, textoEncendido3;
  eng::Ref<eng::Text> textoApagado, textoApagado2, textoApagado3;

 protected:
  void Awake() override;
  void Start() override;

 private:
  int Indice() const;  // -1 for a value other than 4, 8, 12
};
