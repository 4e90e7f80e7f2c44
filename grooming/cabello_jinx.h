// The hair models around the spray step: when the step before the spray is done (face mask,
// tweezers or razor) the paintable hair replaces the hair shown before; when the spray is done,
// the finished painted hair replaces the paintable one.
#pragma once

#include "platform/object.h"
#include "platform/registry.h"

class CabelloJinx : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> cabelloPintar;    // the paintable hair
  eng::Ref<eng::GameObject> cabelloNoPintar;  // the hair shown before the spray step (optional)
  eng::Ref<eng::GameObject> cabelloPintado;   // the finished painted hair
  bool check = false;  // after the tweezers or the razor, hide the hair shown before too

  void Mostar();
  void MostarPinza();
  void MostrarCuchilla();
  void MostarCabelloPintado();

  static void Describe(eng::TypeBuilder<CabelloJinx>& t);

 protected:
  void OnEnable() override;
};
