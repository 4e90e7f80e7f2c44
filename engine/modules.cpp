#include "engine/modules.h"

#include "engine/animation/animation_runner.h"
#include "engine/audio/mixer.h"
#include "engine/input_state.h"
#include "engine/services/services.h"
#include "engine/tween/tween_runner.h"
#include "engine/world.h"

namespace eng {

void InstallEngineModules(World& world, const ModuleOptions& options) {
  (void)options;
  world.AddModule(std::make_unique<InputState>());
  // Each service module adds itself below, in frame order.
  world.AddModule(std::make_unique<TweenRunner>(world));       // tweens stage
  world.AddModule(std::make_unique<AnimationRunner>(world));   // tweens stage, after the tweens
  world.AddModule(std::make_unique<AudioModule>(world));
  world.AddModule(std::make_unique<ServicesModule>(world, options.headless));
}

}  // namespace eng
