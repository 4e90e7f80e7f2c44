// The built-in player's grooming part. It plays the grooming stage of the loaded scene through
// the pointer only: it closes the first-time tutorial with a tap, grabs the clipper and keeps it
// held a little to the left of the middle of the screen, where the camera slowly turns round the
// customer's head, sweeping it up and down over the hairs it sees within the clipper's reach; so
// the whole head passes under the clipper. The other tools are held and steered over what they
// work on, piece by piece (cream, razor, paint can, tweezers) or in rows over the surface they
// paint (face mask, hair spray); the mask is peeled with a short drag on it. It stops when the
// last grooming step is done (the photo is the level player's business).
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/bot/player.h"
#include "platform/math.h"

namespace eng {
class Camera;
class GameObject;
class InputState;
class World;
}  // namespace eng

class ManipularAfeitadora;
class ManijaHerramienta;

namespace app {

class Game;

// True when the loaded scene holds a grooming stage (a tool sequencer).
bool IsGroomingStage(eng::World& world);
// The grooming step the loaded scene is at, for a report: "step 2 of 3 (Spray)".
std::string GroomingStep(eng::World& world);
// Plays the grooming stage until its last step is done; false when that did not happen within
// `timeoutSeconds` of game time.
bool PlayGroomingStage(Game& game, double timeoutSeconds, std::ostream& out);

namespace bot {

// The player over any world: `frame` runs one frame of 1/60 s (tests hand in their own).
class GroomingPlayer : public Player {
 public:
  GroomingPlayer(eng::World& world, std::function<void()> frame) : Player(world, std::move(frame)) {}

  bool Play(double timeoutSeconds);

  // Hairs cut while this player held the clipper.
  int hairsCut() const { return hairsCut_; }

 private:
  void Tap(eng::Vec2 at);
  // Sweeps the clipper until its step is over (or the time is up).
  void PlayClipper(ManipularAfeitadora& handle);
  // Holds a tool and steers its working point (a trigger volume's centre, or a ray's origin)
  // over the pieces `objetivos` names, one after the other, until its step is over; with
  // `esperarCirculo`, the first piece is held half a second for the tool's progress circle.
  void PlayHeldTool(ManijaHerramienta& handle, eng::GameObject* puntoDeTrabajo,
                    const std::function<std::vector<eng::Vec3>()>& objetivos, bool esperarCirculo);
  // The pieces of each tool, in world space.
  void PlayCream();
  void PlayRazor();
  void PlayPaintCan();
  void PlayTweezers();
  void PlayFaceMask();
  void PlaySpray();
  void PlayPeel();
  // Whether a tool other than the clipper was played this frame.
  bool PlayOtherTools();
  // A point to press that no on-screen control takes.
  eng::Vec2 FreePoint(eng::Vec2 wanted) const;
  // The heights (in the camera's frame) between which the hairs within the clipper's reach are,
  // or false when none is.
  bool HairSpan(ManipularAfeitadora& handle, eng::Camera& cam, float& low, float& high);

  bool finished_ = false;
  int hairsCut_ = 0;
};

}  // namespace bot
}  // namespace app
