// The hub's controller. Its start button picks the next level: after four normal levels a VIP
// level (61, 64, 67, 70, 73, then 61 again), otherwise the intro scene of the level after the
// last one finished, or level 1 (build index 3) on a fresh store and after the last level.
//
// It also opens and closes the tools menu and the daily menu, equips the owned clipper models,
// lets the player claim behind a rewarded video the models offered at a level's end but
// declined, and holds the settings panel with the two maintenance buttons (erase everything,
// after a question; a lot of money).
#pragma once

#include <string>
#include <vector>

#include "flow/senales.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/ui.h"
#include "state/claves.h"

class TapToStartScript : public eng::Behaviour, public senales::TapToStartScript {
 public:
  static void Describe(eng::TypeBuilder<TapToStartScript>& t);

  eng::Ref<eng::GameObject> MenuHerramientas;
  eng::Ref<eng::GameObject> MenuDaily;
  eng::Ref<eng::Image> fondoPanelDaily;
  eng::Ref<eng::GameObject> CuadroCostumers;
  // The main hub buttons that step aside while a menu is open.
  std::vector<eng::Ref<eng::GameObject>> BotonesHerramientas;
  // One picture per model 0-8 in the tools menu, and the frame on the equipped one.
  std::vector<eng::Ref<eng::GameObject>> Afeitadoras;
  eng::Ref<eng::GameObject> ImagenEquipada;
  // Equip buttons by model (0-8); claim buttons by model - 1 (models 1-7).
  std::vector<eng::Ref<eng::GameObject>> botonesEquip;
  std::vector<eng::Ref<eng::GameObject>> botonesClaim;
  bool menuHerramientasAbierto = false;
  bool dailyAbierto = false;
  // The settings panel and its "erase everything?" question.
  eng::Ref<eng::GameObject> panelAjustes;
  eng::Ref<eng::GameObject> preguntaBorrar;

  std::string dineroPref = claves::dineroBarberShop12.nombre;
  std::string herramientasListasPref = claves::herramientasListas.nombre;
  std::string equipadaPref = claves::herramientasEquipada.nombre;
  std::string llavesPref = claves::llaves.nombre;
  std::string especialPref = claves::herramientasEspecial.nombre;
  std::string desbloqueablePref = claves::herramientaDesbloqueableActual.nombre;
  std::vector<std::string> herramientasPrefs = {
      claves::herramientas1.nombre, claves::herramientas2.nombre, claves::herramientas3.nombre,
      claves::herramientas4.nombre, claves::herramientas5.nombre, claves::herramientas6.nombre,
      claves::herramientas7.nombre};

  static constexpr int kDineroInfinito = 99999999;
  static constexpr int kEspecial = 8;

  void AbirMenuHerramientas();
  void CerrarMenuHerramientas();
  void AbrirDaily();
  void CerrarDaily();
  void UpgradeLevel();
  // Equips model n (0-8): the nine equip buttons call this with their model.
  void Equipar(int n);
  void UpgradeAfeitadora0() { Equipar(0); }
  void UpgradeAfeitadora1() { Equipar(1); }
  void UpgradeAfeitadora2() { Equipar(2); }
  void UpgradeAfeitadora3() { Equipar(3); }
  void UpgradeAfeitadora4() { Equipar(4); }
  void UpgradeAfeitadora5() { Equipar(5); }
  void UpgradeAfeitadora6() { Equipar(6); }
  void UpgradeAfeitadora7() { Equipar(7); }
  void UpgradeAfeitadoraEspecial() { Equipar(kEspecial); }
  // Claims model n (1-7) behind a rewarded video.
  void Reclamar(int n);
  void ClaimHerramienta1() { Reclamar(1); }
  void ClaimHerramienta2() { Reclamar(2); }
  void ClaimHerramienta3() { Reclamar(3); }
  void ClaimHerramienta4() { Reclamar(4); }
  void ClaimHerramienta5() { Reclamar(5); }
  void ClaimHerramienta6() { Reclamar(6); }
  void ClaimHerramienta7() { Reclamar(7); }
  void AbrirAjustes();
  void CerrarAjustes();
  // Asks whether to erase all progress; ConfirmarBorrarTodo erases, CancelarBorrarTodo keeps it.
  void BorrarTodo();
  void ConfirmarBorrarTodo();
  void CancelarBorrarTodo();
  void DineroInfinito();

  std::string nivelesPasadosPref = claves::Nivelespasados.nombre;
  std::string nivelVipPref = claves::nivelVIP.nombre;
  std::string ultimoNivelPref = claves::ultimoNivelJugado.nombre;

  // The start button.
  void Empezar();

  // The build index Empezar loads for the saved progress as it stands; it also moves the VIP
  // counters forward when a VIP level is due (the same writes Empezar makes).
  int ElegirSiguienteEscena();

 protected:
  void Awake() override;

 private:
  void EsconderBotones();
  void TraerBotones();
  void OtorgarDesdeElHub(int n);
};
