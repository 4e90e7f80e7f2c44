// The level-up button of the upgrade scene. It shows whether the next level can be bought:
// the full look when the money covers the price, a grey "MAXED" look at the top level, and
// otherwise a disabled button with the video button beside it. It looks again after every
// level-up, and each time it blinks out of reach for a moment (0.1 s to 1 s later) so a quick
// second tap does not buy twice.
#pragma once

#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/registry.h"
#include "platform/ui.h"
#include "state/claves.h"

class BotonLvLUP : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<BotonLvLUP>& t);

  std::string nivelPref = claves::nivelUpGrade12.nombre;
  std::string dineroPref = claves::dineroBarberShop12.nombre;
  std::vector<int> preciosDeLeveo;  // from the price table
  // 0: the caption, 1: the second text.
  std::vector<eng::Ref<eng::Text>> textos;
  eng::Ref<eng::Image> montoHolder;
  eng::Ref<eng::Image> platita;
  eng::Ref<eng::GameObject> botonAd;  // the level-up-for-a-video button; may be absent

  enum class Aspecto { Comprable, Maximo, Caro };
  // What the last look was.
  Aspecto aspecto() const { return aspecto_; }

  static constexpr eng::Color kBlanco{1, 1, 1, 1};
  static constexpr eng::Color kTextoComprable{0.2313726f, 0.3647059f, 0.6980392f, 1};
  static constexpr eng::Color kGris{0.5f, 0.5f, 0.5f, 1};
  static constexpr eng::Color kTextoMaximo{0.1853418f, 0.2644626f, 0.4622642f, 1};

  // The blink.
  void Bloquear();
  void Desbloquear();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  void Refrescar(bool pintar);
  void Pintar(eng::Color imagenes, eng::Color segundo);
  // The images' colours as the scene made them: a look tints them, the way a tint colours a
  // picture, so an orange button stays orange in its full look and dims in its grey one.
  struct Tinte {
    eng::Ref<eng::Image> imagen;
    eng::Color base;
  };
  std::vector<Tinte> tintes_;
  eng::Text* Texto(size_t i) const;
  Aspecto aspecto_ = Aspecto::Caro;
};
