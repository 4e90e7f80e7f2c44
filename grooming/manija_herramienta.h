// The tool handle every grooming tool shares: the player grabs the tool by pressing anywhere on
// the screen, drags it parallel to the screen keeping its distance from the finger, and lets it
// go; it then tweens back to its rest place in front of the camera.
//
// Every frame, in this order:
//  1. pointer went down: take the tool's screen depth, start the press turn, remember the
//     offset between the tool and the finger, raise the moving-tool signal with true, hold;
//  2. pointer went up: let go, turn back and move back to the rest place in 0.3 s; when it is
//     back, MovimientoCamara (the tool can no longer block the camera);
//  3. while held: the tool sits at the finger's world point plus the offset, at the depth it
//     had when pressed (set directly, no smoothing);
//  4. the tool's screen position goes to the camera input (which turns the orbit when the tool
//     is held near a side of the screen), except for the tools that say otherwise.
// When its step is first activated the tool goes to its rest place; when the step is done (the
// object becomes inactive) MovimientoCamara runs once more after the tool's delay.
//
// The tools differ only by a row of numbers (FilaManija) and their own press and release
// actions (the overridable hooks). Each tool's "being moved" signal is a
// senales::EventoHerramienta, which the cameras hear through senales::Herramientas::Moviendo().
#pragma once

#include <optional>

#include "grooming/senales.h"
#include "platform/events.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/registry.h"

namespace eng {
class Camera;
}

// One row of the tools' table.
struct FilaManija {
  eng::Vec3 reposo{0.02f, -0.08f, 0.35f};   // rest place, local to the tool's parent
  std::optional<eng::Vec3> giroAlTomar;     // local Euler angles reached 0.5 s after the press
  std::optional<eng::Vec3> giroAlSoltar;    // local Euler angles reached 0.3 s after the release
  bool avisaAlVolver = true;                // MovimientoCamara raises the signal with false
  std::optional<float> esperaAlTerminar;    // MovimientoCamara this long after the step is done
  bool publicaPosicion = true;              // writes its screen position for the camera input
  float factorVertical = 1.0f;              // the tool travels this many times the finger's height
};

inline constexpr float kSegundosGiroAlTomar = 0.5f;
inline constexpr float kSegundosVuelta = 0.3f;

class ManijaHerramienta : public eng::Behaviour {
 public:
  eng::Vec3 mOffset{0};  // tool position minus the finger's world point, at the press
  float mZCoord = 0;     // screen depth of the tool at the press
  bool onTap = false;    // the pointer that grabbed the tool is held
  eng::Ref<eng::Camera> mainCam;
  eng::Vec3 iniPos{0};   // rest place (local)

  // The finger's world point at the depth taken at the press.
  eng::Vec3 GetMouseAsWorldPoint() const;
  // The tool is back at rest (or its step is over): the camera may move again.
  void MovimientoCamara();

  const FilaManija& fila() const { return fila_; }

 protected:
  // `moviendo` is the tool's own "being moved" signal; declared as a senales::EventoHerramienta
  // it is on the list the cameras walk, so a new tool needs nothing outside grooming/.
  ManijaHerramienta(FilaManija fila, senales::EventoHerramienta& moviendo)
      : fila_(std::move(fila)), moviendo_(moviendo) {}

  // The tool's own press actions, run before the common press steps.
  virtual void AlTomar() {}
  // The press turn has ended (a release in the meantime does not cancel it).
  virtual void AlTerminarGiro() {}
  // The tool's own release actions, run before it turns and moves back.
  virtual void AlSoltar() {}
  // What MovimientoCamara does besides the signal (resetting the tool's progress circle).
  virtual void AlVolver() {}

  void Awake() override;
  void Update() override;
  void OnDisable() override;

  template <class T>
  static void DescribirManija(eng::TypeBuilder<T>& t) {
    t.Field("mOffset", &T::mOffset)
        .Field("mZCoord", &T::mZCoord)
        .Field("onTap", &T::onTap)
        .Field("mainCam", &T::mainCam)
        .Field("iniPos", &T::iniPos)
        .Handler("MovimientoCamara", &T::MovimientoCamara);
  }

 private:
  eng::Camera* Camara();
  void Tomar();
  void Soltar();

  FilaManija fila_;
  senales::EventoHerramienta& moviendo_;
};
