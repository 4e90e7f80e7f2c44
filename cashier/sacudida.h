// The refusal a bill shows when it cannot go where it was dropped: a short shake about the
// vertical axis with a red flash, 0.2 s there and 0.2 s back.
#pragma once

#include <functional>

#include "platform/object.h"

// The bill's picture: the first colour target on the bill or under it.
eng::Component* ColorDelBillete(eng::GameObject* billete);

// Shakes and flashes `owner`'s object; `alTerminar` runs once the flash is over.
void SacudirRechazo(eng::Component* owner, std::function<void()> alTerminar);
