// What every bill drag shares: how the bill is picked up, in which plane it follows the finger,
// how high it is lifted and what happens when it is let go. The members of the family (the
// bill movers) differ only by a row of numbers (FilaArrastre) and their own press and carry
// actions (the overridable hooks): the signals they raise, the sound, the log line.
//
// Two ways of picking a bill up:
//  - a press on the bill's own collider (the engine's pointer events): pressed and dragged
//    place the bill, released may send it back;
//  - a tap anywhere (the pointer polled every frame): a tap whose ray hits a collider with the
//    row's tag picks that object up, the next tap puts it down at its starting height.
// Three planes:
//  - lifted: (p.x, the lifted height, p.z), p the pointer at the bill's screen depth;
//  - screen: the pointer at the depth the bill had when pressed, plus the offset between the
//    bill and the finger at the press (the grabbed point stays under the finger);
//  - mirrored local: the bill's local position moves by the pointer's world displacement at
//    depth 0, reversed, and is not lifted.
#pragma once

#include <optional>
#include <string_view>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/registry.h"

struct FilaArrastre {
  enum class Toma { PresionEnSuCollider, ToqueConRayo };
  enum class Plano { Levantado, Pantalla, LocalEspejado };

  Toma toma = Toma::PresionEnSuCollider;
  Plano plano = Plano::Levantado;
  std::string_view etiqueta{};               // a tap picks up only colliders with this tag
  bool arrastraConColliderApagado = true;    // false: a bill whose collider is off stays put
  std::optional<float> segundosDeVuelta{};   // let go and not taken: back to its place this fast
  bool ocultaCursorAlLlevar = false;
  bool giraConBotonSecundario = false;       // the secondary button turns a carried bill +90°
};

class ArrastreBillete : public eng::Behaviour {
 public:
  float altura = 0.0f;             // how high a carried bill is lifted
  float _posicionOriginal = 0.0f;  // world height when created
  float _posicionSeleccion = 0.0f; // _posicionOriginal + altura
  eng::Vec3 _posicionDefault{0};   // local position when created
  // Screen plane: the bill's position minus the pointer, and the bill's screen depth, at the press.
  eng::Vec3 mOffset{0};
  float mZCoord = 0.0f;
  // Mirrored local plane: pressed and held, where the pointer and the bill were at the press.
  bool _iSDragged = false;
  eng::Vec3 _mouseDragPosition{0};
  eng::Vec3 _spriteDragStartPosition{0};
  // Tap to carry: what is carried, if anything.
  eng::Ref<eng::GameObject> selectedObject;

  // The pointer at depth mZCoord (the bill's own position without a camera).
  eng::Vec3 GetMouseAsWorldPoint();
  // The pointer's ray from the near to the far clip plane; false when it hits nothing.
  bool CastRay(eng::RaycastHit& hit);

  const FilaArrastre& fila() const { return fila_; }

 protected:
  explicit ArrastreBillete(const FilaArrastre& fila) : fila_(fila) {}

  // Once created, after the heights and the place are taken.
  virtual void AlCrear() {}
  // A press on the bill, before it moves.
  virtual void AlPresionar() {}
  // Every frame something is carried by taps, before it is placed.
  virtual void AlLlevar() {}
  // Let go: whether the till or the tray has taken the bill (it then stays where it is).
  virtual bool Tomado() { return false; }

  // Back to the place it had when created, unless it was taken.
  void VolverSiNoLoTomaron();

  void Awake() override;
  void Update() override;
  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;

  // The fields every lifting member shows to the scenes.
  template <class T>
  static void DescribirAltura(eng::TypeBuilder<T>& t) {
    t.Field("altura", &T::altura)
        .Field("_posicionOriginal", &T::_posicionOriginal)
        .Field("_posicionSeleccion", &T::_posicionSeleccion);
  }

 private:
  void SeguirAlDedo();
  void LlevarConToques();
  void Levantado(eng::Transform* t, float altura);

  const FilaArrastre& fila_;
};
