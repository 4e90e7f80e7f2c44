#pragma once
// Registers the cashier-stage components (the customer at the counter, the till and the
// change, the bill drags, the cashier hints) with the component registry.
void RegisterCashierComponents();
