#include "engine/register_engine.h"

#include "engine/animation/animation_runner.h"
#include "engine/audio/mixer.h"

namespace eng {

void RegisterEngineComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  // Each family of engine components adds its registration call here.
  RegisterAudioComponents();
  RegisterAnimationComponents();
}

}  // namespace eng
