// The pictures on the change tray: each shows when its kind of bill is given; the change
// pictures hide again when the customer leaves.
#pragma once

#include "platform/object.h"
#include "platform/registry.h"
#include "platform/render.h"

// What the four pictures share: the sprite they show and hide.
class FotoBandeja : public eng::Behaviour {
 public:
  eng::Ref<eng::SpriteRenderer> subillete;  // disabled in the scene
  void Mostrar();
  void Esconder();
};

// The customer's bill in the till (nothing in the payment raises its signal yet).
class SuBillete : public FotoBandeja {
 public:
  static void Describe(eng::TypeBuilder<SuBillete>& t);

 protected:
  void OnEnable() override;
};

class SubilleteVuelta : public FotoBandeja {
 public:
  static void Describe(eng::TypeBuilder<SubilleteVuelta>& t);

 protected:
  void OnEnable() override;
};

class SuBilleteVuelto20 : public FotoBandeja {
 public:
  static void Describe(eng::TypeBuilder<SuBilleteVuelto20>& t);

 protected:
  void OnEnable() override;
};

class SubilleteVuelto50 : public FotoBandeja {
 public:
  static void Describe(eng::TypeBuilder<SubilleteVuelto50>& t);

 protected:
  void OnEnable() override;
};
