#pragma once
namespace eng {
// Registers every engine component type (colliders, renderers, UI, audio, ...) once.
void RegisterEngineComponents();
}  // namespace eng
