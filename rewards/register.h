#pragma once
// Registers the timed rewards, the keys and the chest room with the component registry.
void RegisterRewardsComponents();
