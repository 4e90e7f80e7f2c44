/*
 * Calls the registration function of each component family once per process, guarded by a static
 * flag that turns later calls into no-ops.
 */
#include "engine/register_engine.h"

#include "engine/animation/animation_runner.h"
#include "engine/audio/mixer.h"
#include "engine/camera/camera_system.h"
#include "engine/paint/paint_module.h"
#include "engine/physics/physics_world.h"
#include "engine/render_model/render_model.h"
#include "engine/ui/ui_module.h"

namespace eng {

void RegisterEngineComponents() {
  static bool done = false;
  if (done) return;
  // Set before the families run, so a nested call returns at once.
  done = true;
  // Each family of engine components adds its registration call here.
  RegisterAudioComponents();
  RegisterAnimationComponents();
  RegisterRenderComponents();
  RegisterUiComponents();
  RegisterPaintComponents();
  RegisterPhysicsComponents();
  RegisterCameraComponents();
}

}  // namespace eng
