// An on/off switch: when its toggle changes, the handle slides over to the mirror position in
// 0.2 s along an eased curve, and the background takes the "active" colour when on and its
// original colour when off. A change that comes while the handle is still moving is not
// animated (the switch then shows the first change).
#pragma once

#include "platform/math.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/timing.h"
#include "platform/ui.h"

class SwitchToggle : public eng::Component {
 public:
  eng::Ref<eng::Toggle> toggle;                      // on this object, taken when created
  eng::Ref<eng::RectTransform> uiHandleRectTransform;  // authored
  eng::Vec2 handlePosition{0, 0};                    // the handle's position when created
  eng::Ref<eng::Image> backgroundImage;              // the image of the handle's parent
  eng::Ref<eng::Image> handleImage;
  eng::Color backgroundDefaultColor, handleDefaultColor;  // as they were when created
  eng::Color backgroundActiveColor, handleActiveColor;    // authored
  bool isRunning = false;

  void OnSwitch(bool on);
  eng::Sequence Anim(double startTime, float length, bool on);

  static void Describe(eng::TypeBuilder<SwitchToggle>& t);

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Finish(bool on, float endX);
  eng::ListenerId listener_ = 0;
  eng::SequenceId anim_ = 0;
  bool animOn_ = false;
  float animEndX_ = 0;
};
