#pragma once
// Registers the game's ads, analytics and social components with the component registry.
void RegisterServicesComponents();
