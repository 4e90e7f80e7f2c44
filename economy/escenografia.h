// The scenery that follows the barbershop level. Three groups each own one stage of the
// modular barbershop (levels 1–4, 5–13, 14–21): when a scene starts they set their pieces to
// the stored level (the barber-and-customer pairs only in the upgrade scene), and when a level
// is bought they animate the one change it brings once CamarasLeveo has turned the camera to
// it. The levels that add a pair (4, 9, 13, 17, 20) hire a barber as they are bought.
#pragma once

#include <functional>
#include <string>

#include "economy/senales.h"
#include "platform/camera.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/timing.h"
#include "state/claves.h"

class CamarasLeveo : public eng::Behaviour, public senales::CamarasLeveo {
 public:
  static void Describe(eng::TypeBuilder<CamarasLeveo>& t);

  eng::Ref<eng::VirtualCamera> camaraFreeLook;
  eng::Ref<eng::VirtualCamera> grupo1, grupo2, grupo3, grupoIzq, grupoDer, grupoSdE;
  float tiempoTransicion = 1.0f;  // seconds the camera gets to reach stages 1 and 2
  std::string nivelBarberPref = claves::nivelUpGrade12.nombre;

  void Grupo1();
  void Grupo2();
  void Grupo3();
  void TransicionG1() { camaraG1EnPosicion.Raise(); }
  void TransicionG2() { camaraG2EnPosicion.Raise(); }
  void TransicionG3() { camaraG3EnPosicion.Raise(); }
  void TransicionG3Izq() { camaraG3IzqEnPosicion.Raise(); }
  void TransicionG3Der() { camaraG3DerEnPosicion.Raise(); }
  void TransicionG3SdE() { camaraG3SdEEnPosicion.Raise(); }
  // Waits `espera` seconds, then runs `accion` if there is one.
  void TransicionCamara(std::function<void()> accion, float espera);

 protected:
  void OnEnable() override;

 private:
  void Mostrar(eng::VirtualCamera* cual);
  eng::Sequence Transicion(std::function<void()> accion, float espera);
};

// Stage 1: a chair grows, a mirror, a poster grows, a barber with a customer.
class GrupoNivel2 : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<GrupoNivel2>& t);

  eng::Ref<eng::GameObject> silla, poster, espejo, barberoYcliente;
  float escalaSillaDefault = 0.01f, escalaSilla = 1;
  float altoPoster = 1, anchoPoster = 1;
  std::string nivelBarberPref = claves::nivelUpGrade12.nombre;
  std::string barberosGenerados = claves::barberosGenerados12.nombre;

  void Escalar();

 protected:
  void OnEnable() override;
  void Start() override;
};

// Stage 2: a wall slides (local X) to open a second room, then two of each piece.
class GrupoNivel3 : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<GrupoNivel3>& t);

  eng::Ref<eng::GameObject> silla, silla2, poster, poster2, pared, espejo1, espejo2, barberoYcliente1,
      barberoYcliente2;
  float escalaSillaDefault = 0.01f, escalaSilla = 1;
  float altoPoster = 1, anchoPoster = 1;
  float posParedDefault = 0, posPared = 0;
  float altoPosterDefault = 1, anchoPosterDefault = 1;  // kept for the scene; no step reads them
  std::string nivelBarberPref = claves::nivelUpGrade12.nombre;
  std::string barberosGenerados = claves::barberosGenerados12.nombre;

  void MoverPared();
  void Escalar();

 protected:
  void OnEnable() override;
  void Start() override;
};

// Stage 3: a wall slides (local Z) to open the back, two chairs, mirrors and pairs, and at the
// last level the lounge.
class GrupoNivel4 : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<GrupoNivel4>& t);

  eng::Ref<eng::GameObject> pared, silla, silla2, espejo1, espejo2, barberoYcliente1, barberoYcliente2, salaDeEstar;
  float posParedDefault = 0, posPared = 6;
  float escalaSillaDefault = 0.01f, escalaSilla = 1;
  std::string nivelBarberPref = claves::nivelUpGrade12.nombre;
  std::string barberosGenerados = claves::barberosGenerados12.nombre;

  static constexpr float kParedAbierta = 6.0f;  // where the wall slides at level 14
  static constexpr float kParedSala = 0.51f;    // and at level 21

  void MoverPared();
  void Escalar();

 protected:
  void OnEnable() override;
  void Start() override;
};
