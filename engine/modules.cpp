#include "engine/modules.h"

#include "engine/animation/animation_runner.h"
#include "engine/audio/mixer.h"
#include "engine/camera/camera_system.h"
#include "engine/input_state.h"
#include "engine/paint/paint_module.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/pointer_events.h"
#include "engine/render_model/render_model.h"
#include "engine/services/services.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/ui_module.h"
#include "engine/world.h"

namespace eng {

void InstallEngineModules(World& world, const ModuleOptions& options) {
  (void)options;
  world.AddModule(std::make_unique<InputState>());
  // Each service module adds itself below, in frame order.
  world.AddModule(std::make_unique<PaintModule>());          // input stage: last frame's previews go
  world.AddModule(std::make_unique<UiModule>(world));        // pointer stage, before the colliders
  world.AddModule(std::make_unique<ColliderPointerEvents>(world));  // pointer stage: colliders
  world.AddModule(std::make_unique<PhysicsWorld>());         // physics stage: trigger contacts
  world.AddModule(std::make_unique<TweenRunner>(world));       // tweens stage
  world.AddModule(std::make_unique<AnimationRunner>(world));   // tweens stage, after the tweens
  world.AddModule(std::make_unique<CameraSystem>());         // camera stage: virtual cameras, blends
  world.AddModule(std::make_unique<AudioModule>(world));
  world.AddModule(std::make_unique<RenderModel>(world));     // render stage: particles move
  world.AddModule(std::make_unique<ServicesModule>(world, options.headless));
  // A press on the interface does not reach the colliders below it.
  if (auto* ui = world.GetModule<UiModule>())
    if (auto* pointer = world.GetModule<ColliderPointerEvents>())
      pointer->SetBlocker([ui](Vec2 p) { return ui->Raycast(p) != nullptr; });
}

}  // namespace eng
