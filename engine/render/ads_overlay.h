// The rewarded-video stand-in: while a video "plays" the window covers the game with a card
// that counts down the seconds left, and a skip button (which ends the video without reward).
#pragma once

#include "engine/render/draw_list.h"

namespace eng {

// Where the skip button sits on a game screen of w x h pixels.
UiRect AdsSkipButtonRect(int screenWidth, int screenHeight);
// Appends the overlay (on top of everything already in the list): the ring shows the part of
// `totalSeconds` still to go.
void AddAdsOverlay(DrawList& list, float secondsLeft, float totalSeconds);

}  // namespace eng
