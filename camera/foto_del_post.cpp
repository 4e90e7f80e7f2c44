/*
 * Fills the image on its own object with one snapshot of the main camera at the moment Tomar is
 * called; if either is missing it returns early and the picture stays as it was.
 */
#include "camera/foto_del_post.h"

#include "platform/camera.h"
#include "platform/snapshot.h"
#include "platform/ui.h"

void FotoDelPost::Describe(eng::TypeBuilder<FotoDelPost>& t) {
  t.Field("ancho", &FotoDelPost::ancho)
      .Field("alto", &FotoDelPost::alto)
      .Field("acercamiento", &FotoDelPost::acercamiento)
      .Handler("Tomar", &FotoDelPost::Tomar);
}

void FotoDelPost::Tomar() {
  eng::Image* imagen = gameObject()->GetComponent<eng::Image>();
  eng::Camera* camara = eng::Camera::main();
  if (!imagen || !camara) return;
  imagen->snapshot = eng::TakeSnapshot(*camara, ancho, alto, acercamiento);
}
