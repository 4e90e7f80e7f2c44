// Drags a bill by its local position, without lifting it: the bill moves by the pointer's
// world displacement at depth 0, reversed, in its parent's axes.
#pragma once

#include "platform/math.h"
#include "platform/object.h"
#include "platform/registry.h"

class DragDropBilletes : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<DragDropBilletes>& t);

  bool _iSDragged = false;
  eng::Vec3 _mouseDragPosition{0};
  eng::Vec3 _spriteDragStartPosition{0};

 protected:
  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;
};
