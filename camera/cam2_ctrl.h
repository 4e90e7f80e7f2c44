// An overlay camera that keeps the main camera's field of view, so what it draws on top follows
// every zoom.
#pragma once

#include "platform/camera.h"
#include "platform/object.h"
#include "platform/registry.h"

class Cam2Ctrl : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<Cam2Ctrl>& t);

  eng::Ref<eng::Camera> cam2;
  eng::Ref<eng::Camera> mainCam;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};
