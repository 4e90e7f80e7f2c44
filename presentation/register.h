#pragma once
// Registers the game's sound, music and UI-animation components with the component registry.
void RegisterPresentationComponents();
