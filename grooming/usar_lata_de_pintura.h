// The paint cans that dye hairs one by one: every plain hair (no children) that the held can's
// spray volume touches, once the grab's progress circle is full, takes the can's colour and is
// counted. The step ends when 90 % of the hairs of `barba` are coloured. A beam shows from the
// nozzle to the head hair the can points at.
//
// Two cans: UsarLataDePintura (four colours, each dyeing and counting its own layers) and
// UsarLataLila (magenta on head hair only, leaving the dyed hairs prepared for a clipper).
#pragma once

#include "grooming/progreso.h"
#include "grooming/senales.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/scenes.h"

namespace eng {
class Image;
class LineRenderer;
}  // namespace eng

// What one colour of can does: the colour, and which layers it dyes and counts.
struct ColorDeLata {
  bool pinta = false;  // false: a can of an unknown colour does nothing
  eng::Color color;
  bool pintaPelo = false, cuentaPelo = false;    // layer 8
  bool pintaBarba = false, cuentaBarba = false;  // layer 6
};

class LataDePintura : public eng::Behaviour {
 public:
  static constexpr float kPorcentaje = 0.9f;

  eng::Ref<eng::GameObject> barba;  // each child is one hair to paint
  int _pelosTotales = 0;
  int _cantidadPelosObjetivo = 0;
  int _pelosConCrema = 0;           // hairs painted so far
  eng::TemplateRef particulaSpray;  // spawned at `spawnSpray` at each painted hair
  eng::Ref<eng::GameObject> spawnSpray;
  eng::Ref<eng::GameObject> spawnRaycast;  // the nozzle
  eng::Ref<eng::LineRenderer> lineRend;    // the spray beam
  eng::Ref<eng::GameObject> peloPintado;   // shown when the step is done
  bool agarrandoLata = false;              // the can is held upright
  bool primerContacto = false;
  eng::Ref<eng::Image> circuloDeCarga;

  int pelosConCrema() const { return _pelosConCrema; }

  void LlenarCirculo(float valor);
  void ApagarCirculo();
  void ReiniciarCirculo();
  float llenadoCirculo() const { return circulo_.llenado(); }
  void EsoncerHerramienta();

 protected:
  LataDePintura(eng::Event<int>& progreso, eng::Event<>& terminada)
      : progreso_(progreso), terminada_(terminada) {}

  // The colour row of this can.
  virtual ColorDeLata Fila() const = 0;
  // The count a following clipper takes as prepared hairs.
  virtual int PelosPreparados() const = 0;
  // Whether the completion reports 100 before it ends.
  virtual bool AnunciaCien() const = 0;
  // The layers whose hairs start the circle and may be dyed.
  virtual bool Acepta(int capa) const = 0;

  template <class T>
  static void DescribirLata(eng::TypeBuilder<T>& t) {
    t.Field("barba", &T::barba)
        .Field("_pelosTotales", &T::_pelosTotales)
        .Field("_cantidadPelosObjetivo", &T::_cantidadPelosObjetivo)
        .Field("_pelosConCrema", &T::_pelosConCrema)
        .Field("particulaSpray", &T::particulaSpray)
        .Field("spawnSpray", &T::spawnSpray)
        .Field("spawnRaycast", &T::spawnRaycast)
        .Field("lineRend", &T::lineRend)
        .Field("peloPintado", &T::peloPintado)
        .Field("agarrandoLata", &T::agarrandoLata)
        .Field("primerContacto", &T::primerContacto)
        .Field("circuloDeCarga", &T::circuloDeCarga)
        .Handler("LlenarCirculo", &T::LlenarCirculo)
        .Handler("ApagarCirculo", &T::ApagarCirculo)
        .Handler("EsoncerHerramienta", &T::EsoncerHerramienta);
  }

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider& otro) override;

 private:
  void Terminar();

  eng::Event<int>& progreso_;
  eng::Event<>& terminada_;
  CirculoDeCarga circulo_;
  bool terminado_ = false;
};

class UsarLataDePintura : public LataDePintura, public senales::UsarLataDePintura {
 public:
  using senales::UsarLataDePintura::ProgresoPintada;
  using senales::UsarLataDePintura::TareaTerminada;

  // 0 green, 1 magenta, 2 red (beard only), 3 blue (hair and beard); any other does nothing.
  int color = 0;

  UsarLataDePintura() : LataDePintura(ProgresoPintada, TareaTerminada) {}
  static ColorDeLata FilaDeColor(int color);
  static void Describe(eng::TypeBuilder<UsarLataDePintura>& t);

 protected:
  ColorDeLata Fila() const override { return FilaDeColor(color); }
  int PelosPreparados() const override { return 0; }
  bool AnunciaCien() const override { return true; }
  bool Acepta(int capa) const override;
};

class UsarLataLila : public LataDePintura, public senales::UsarLataLila {
 public:
  using senales::UsarLataLila::ProgresoPintada;
  using senales::UsarLataLila::TareaTerminada;

  UsarLataLila() : LataDePintura(ProgresoPintada, TareaTerminada) {}
  static void Describe(eng::TypeBuilder<UsarLataLila>& t);

 protected:
  void Awake() override;
  ColorDeLata Fila() const override;
  int PelosPreparados() const override { return pelosConCrema(); }
  bool AnunciaCien() const override { return false; }
  bool Acepta(int capa) const override;
};
