#pragma once
// Registers the first-time tutorial panels of the grooming scene.
void RegisterTutorialComponents();
