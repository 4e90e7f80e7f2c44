#pragma once
// Registers the game-flow components (start-up, level sequencing, hub, tutorials).
void RegisterFlowComponents();
