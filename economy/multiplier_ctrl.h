// The reward multiplier at the end of a level: a needle swings over a half-circle of prizes
// (the level's cash times 2 to 5, or a key) and the claim button stops it and offers a
// rewarded video for the prize under it. No-thanks shows 3 s after the panel pops in. Then the
// game goes on: to the unlock panel while clipper models remain to be offered, else to the
// chest room with three keys, else out of the level to the hub with the level counted.
#pragma once

#include <string>

#include "economy/senales_multiplicador.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/ui.h"
#include "state/claves.h"

class MultiplierCtrl : public eng::Behaviour, public senales::MultiplierCtrl {
 public:
  static void Describe(eng::TypeBuilder<MultiplierCtrl>& t);

  eng::Ref<eng::GameObject> flecha;
  eng::Ref<eng::GameObject> btNoThanks;
  eng::Ref<eng::Text> claimText;
  eng::Ref<eng::Text> cashValueText;
  // Sprite names of the two prize icons, shown by imageCash.
  std::string sprCash = "cash";
  std::string sprKey = "key";
  eng::Ref<eng::Image> imageCash;
  int max = 0;  // the scenes give it the level's price
  // The needle's local angles in degrees; only z (about the axis facing the player) moves.
  eng::Vec3 rot{0, 0, 0};
  bool goToRight = true;  // the angle is going down
  float rotationSpeed = 200.0f;
  bool canMove = true;
  std::string currentPrize = "X2";

  std::string dineroPref = claves::dineroBarberShop12.nombre;
  std::string llavesPref = claves::llaves.nombre;
  std::string desbloqueablePref = claves::herramientaDesbloqueableActual.nombre;
  std::string nivelesPasadosPref = claves::Nivelespasados.nombre;
  std::string clientesPref = claves::cantidadDeClientes.nombre;
  std::string ultimoNivelPref = claves::ultimoNivelJugado.nombre;

  static constexpr float kAnguloMax = 115.0f;
  static constexpr int kModelosOfrecibles = 7;
  static constexpr int kLlavesMax = 3;
  static constexpr float kEsperaNoThanks = 3.0f;

  // PanelLevelComplete handed over: the panel pops in.
  void Mostrar();
  void MostrarNoThanks();
  void TapClaimRewarded();
  void TapNoThanks();
  // The video's answer for the fixed prize.
  void RewardPlayer(const std::string& status);

  // The prize zone of a needle angle: sets the texts, the icon and currentPrize. An angle past
  // the scale's ends changes nothing.
  void MostrarPremio(float angulo);

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void Otorgar();
  void Seguir();
  bool esperandoVideo_ = false;
  bool terminado_ = false;
};
