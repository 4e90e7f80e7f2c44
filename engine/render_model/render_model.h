// The list of what is drawn this frame: every active and enabled renderer, sprite, line,
// particle effect and light of a world, kept up to date as components switch on and off, so
// the window reads them without walking the whole scene. It also runs the particle
// simulation at the render stage (after LateUpdate, when effects have been placed).
#pragma once

#include <vector>

#include "engine/world.h"
#include "platform/render.h"

namespace eng {

class RenderModel : public WorldModule {
 public:
  explicit RenderModel(World& world) : world_(world) {}

  // Lists in the order the components became active (stable while nothing changes).
  const std::vector<Renderer*>& renderers() const { return renderers_; }
  const std::vector<SpriteRenderer*>& sprites() const { return sprites_; }
  const std::vector<LineRenderer*>& lines() const { return lines_; }
  const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
  const std::vector<Light*>& lights() const { return lights_; }

  void Add(Renderer* r) { renderers_.push_back(r); }
  void Remove(Renderer* r) { Erase(renderers_, r); }
  void Add(SpriteRenderer* s) { sprites_.push_back(s); }
  void Remove(SpriteRenderer* s) { Erase(sprites_, s); }
  void Add(LineRenderer* l) { lines_.push_back(l); }
  void Remove(LineRenderer* l) { Erase(lines_, l); }
  void Add(ParticleSystem* p) { particles_.push_back(p); }
  void Remove(ParticleSystem* p) { Erase(particles_, p); }
  void Add(Light* l) { lights_.push_back(l); }
  void Remove(Light* l) { Erase(lights_, l); }

  void RunStage(FrameStage stage) override;

  // The model of the world a component lives in (nullptr for a world without engine modules).
  static RenderModel* Of(const Component& c);

 private:
  template <class T>
  static void Erase(std::vector<T*>& v, T* p) {
    for (size_t i = 0; i < v.size(); ++i)
      if (v[i] == p) {
        v.erase(v.begin() + static_cast<long>(i));
        return;
      }
  }
  World& world_;
  std::vector<Renderer*> renderers_;
  std::vector<SpriteRenderer*> sprites_;
  std::vector<LineRenderer*> lines_;
  std::vector<ParticleSystem*> particles_;
  std::vector<Light*> lights_;
  std::vector<Ref<ParticleSystem>> stepping_;
};

// Registers MeshRenderer, SkinnedMeshRenderer, SpriteRenderer, LineRenderer, ParticleSystem
// and Light with their fields.
void RegisterRenderComponents();

}  // namespace eng
