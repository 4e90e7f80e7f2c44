// The one way every feature offers a rewarded video: show it with the feature's own handler,
// the text "gained" and the number 100 (the reward multiplier passes "" and 0), and grant the
// reward only when the video ends with the status "success". Any other status grants nothing
// and leaves the screen as it was, so the player can try again or pick another button. The
// text and number that come back are not used.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eng {
class Component;
}

inline constexpr const char* kTextoVideo = "gained";
inline constexpr int kNumeroVideo = 100;
inline constexpr const char* kVideoExitoso = "success";

inline bool EsVideoExitoso(std::string_view status) { return status == kVideoExitoso; }

// Offers a rewarded video on behalf of `quien` (its reward is dropped if it is destroyed before
// the video ends) and runs `premio` only on "success".
void MostrarVideoRecompensado(const eng::Component* quien, std::function<void()> premio,
                              std::string texto = kTextoVideo, int numero = kNumeroVideo);
