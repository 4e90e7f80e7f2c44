// The camera frame laid over the screen at the photo moment.
#pragma once

#include "platform/object.h"
#include "platform/registry.h"
#include "platform/ui.h"

class PanelCamara : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<PanelCamara>& t);

  eng::Ref<eng::Image> imagen;  // disabled in the scene

  void Encender();

 protected:
  void OnEnable() override;
};
