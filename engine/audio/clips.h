// The game's clips until real recordings exist: each is synthesised from a short recipe (a
// tone, a rising or falling sweep, a noise burst, a buzzing loop, a few notes). The table gives
// every clip's name and length; the null mixer ends clips by these lengths and a device mixer
// renders them with SynthesiseClip, so both agree on how long a clip plays.
//
// Names follow the sound player's clip fields ("trim", "buttonTap", ...) plus "music".
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace eng {

enum class ClipShape {
  Tone,    // a sine at hz with a quick attack and decay
  Sweep,   // a sine gliding from hz to hz2
  Noise,   // a noise burst, brightness from hz (a low-pass corner)
  Buzz,    // a square-ish hum at hz with a wobble at hz2: the clipper's loop
  Hiss,    // steady filtered noise with a slow swell: a spray or a cream loop
  Notes,   // hz, hz2, hz3 one after the other
  Melody,  // the looping background tune
};

struct ClipRecipe {
  const char* name;
  float seconds;
  ClipShape shape;
  float hz = 440, hz2 = 0, hz3 = 0;
  float gain = 0.5f;
};

std::span<const ClipRecipe> ClipTable();
const ClipRecipe* FindClipRecipe(std::string_view name);

// Mono samples in [-1, 1] at `sampleRate`; the length is the recipe's. Looping clips
// (Buzz, Hiss, Melody) start and end at zero so they loop without a click.
std::vector<float> SynthesiseClip(const ClipRecipe& recipe, int sampleRate);

}  // namespace eng
