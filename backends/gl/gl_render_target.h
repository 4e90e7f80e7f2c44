// Camera snapshots (platform/snapshot.h) drawn off screen: the first time an interface element
// shows one, its scene is drawn once into a texture of the snapshot's size (a framebuffer of
// its own), which is then drawn into the element's rectangle like a picture, every frame, until
// no frame has shown it for a while.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/render/draw_list.h"

namespace eng {

class GlRenderer;

class GlRenderTargets {
 public:
  // Needs a current GL context. False (with `error`) when its shader cannot be built: snapshots
  // then show their element's own look.
  bool Init(bool gles, std::string& error);
  void Shutdown();

  // Draws `d.snapshot` into `d.rect` (game-screen pixels, under `ortho`), making its texture
  // first when needed with `renderer`. False when it cannot be drawn.
  bool Draw(GlRenderer& renderer, const UiDraw& d, const Mat4& ortho, long frame);
  // Lets go of the textures no frame has shown for `frames` frames.
  void EvictUnused(long frame, long frames);

  size_t textureCount() const { return targets_.size(); }

 private:
  struct Target {
    unsigned fbo = 0, texture = 0, depth = 0;
    bool drawn = false, failed = false;
    long lastUsed = 0;
  };
  bool Make(GlRenderer& renderer, const CameraSnapshot& snap, Target& t);
  static void Release(Target& t);

  bool ready_ = false;
  unsigned program_ = 0, vao_ = 0, vbo_ = 0;
  int uMatrix_ = -1, uTexture_ = -1, uColor_ = -1;
  std::unordered_map<uint64_t, Target> targets_;
};

}  // namespace eng
