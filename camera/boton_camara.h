// The photo button of the grooming scene. Pressing it fires a white flash; half a second later
// the flash goes, the button goes, the post of the picture shows with its likes counting up and
// the orbit stops; 3 s after that the level moves on to its cashier scene. The picture in the
// post is what the camera saw at the press.
#pragma once

#include "camera/foto_del_post.h"
#include "camera/senales.h"
#include "platform/events.h"
#include "platform/object.h"
#include "platform/registry.h"

class BotonCamara : public eng::Behaviour, public senales::BotonCamara {
 public:
  static void Describe(eng::TypeBuilder<BotonCamara>& t);

  eng::Ref<eng::GameObject> Flash;    // full-screen white flash, inactive in the scene
  eng::Ref<eng::GameObject> PanelIG;  // the post panel, inactive in the scene
  eng::Ref<FotoDelPost> fotoDelPost;  // the post's picture: taken at the press

  static constexpr float kSegundosFlash = 0.5f;
  static constexpr float kSegundosPost = 3.0f;

  void Foto();
  void ApagarFlash();
  void PasarAlPago();

 protected:
  void OnEnable() override;
};
