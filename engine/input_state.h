// The pointer state behind the Input facade. Programs (window events, the scenario runner, the
// built-in player) push raw pointer changes; the Input stage of each frame turns them into the
// frame's down / held / up flags.
#pragma once

#include <vector>

#include "engine/world.h"
#include "platform/math.h"

namespace eng {

class InputState : public WorldModule {
 public:
  // Raw changes, applied at the next Input stage in the order they came.
  void PointerDown(int button, Vec2 pos);
  void PointerMove(Vec2 pos);
  void PointerUp(int button, Vec2 pos);
  void SetScreenSize(int w, int h) { width_ = w; height_ = h; }

  bool down(int b) const { return b >= 0 && b < 2 && down_[b]; }
  bool held(int b) const { return b >= 0 && b < 2 && held_[b]; }
  bool up(int b) const { return b >= 0 && b < 2 && up_[b]; }
  Vec2 position() const { return pos_; }
  int width() const { return width_; }
  int height() const { return height_; }
  bool cursorVisible = true;

  void RunStage(FrameStage s) override;

 private:
  struct Change {
    enum Kind { Down, Move, Up } kind;
    int button;
    Vec2 pos;
  };
  std::vector<Change> pending_;
  bool down_[2] = {false, false}, held_[2] = {false, false}, up_[2] = {false, false};
  Vec2 pos_{0, 0};
  int width_ = 1080, height_ = 1920;
};

}  // namespace eng
