/*
 * Adds the renderer, sprite, line, particle and light component types to the shared registry, each
 * under its own class name.
 */
#include "engine/render_model/render_model.h"
#include "platform/registry.h"

namespace eng {

void RegisterRenderComponents() {
  Registry& r = Registry::Get();
  r.Add<MeshRenderer>("MeshRenderer");
  r.Add<SkinnedMeshRenderer>("SkinnedMeshRenderer");
  r.Add<SpriteRenderer>("SpriteRenderer");
  r.Add<LineRenderer>("LineRenderer");
  r.Add<ParticleSystem>("ParticleSystem");
  r.Add<Light>("Light");
}

}  // namespace eng
