#pragma once

// Registers the economy's component types (barbershop level, payout, customer rewards, idle
// income, level-up scenery) by name.
void RegisterEconomyComponents();
