// Installs the engine's service modules into a world, in the order their stages run within
// each FrameStage (input first, then pointer events, physics, tweens, cameras, render).
#pragma once

namespace eng {
class World;
struct ModuleOptions {
  bool headless = true;  // null backends for sound, video, haptics
};
void InstallEngineModules(World& world, const ModuleOptions& options = {});
}  // namespace eng
