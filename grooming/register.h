#pragma once
// Registers the grooming-stage components (the tool framework and the tools).
void RegisterGroomingComponents();
