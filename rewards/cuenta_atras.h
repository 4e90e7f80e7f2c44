// The countdown text of the daily wait and of the customer cycle's countdown:
// "{0:00}:{1:00}:{2:00}" from the hours (0-23), minutes and seconds of the span left, a
// started second counted whole (so the text reaches "00:00:00" when the wait is over).
#pragma once

#include <string>

std::string TextoCuentaAtras(float segundos);
