// Cameras: the Camera that shows the scene, virtual cameras that propose a shot, and the brain
// on the main camera that shows the best proposal and blends between them.
//
// Sections: 1. Camera  2. virtual cameras  3. the brain
//
// Conventions. The world is left-handed: +X right, +Y up, +Z forward. A camera looks along its
// own +Z with +Y up: at the origin with no rotation it looks along +Z, and a point with x > 0
// appears right of the screen centre. Screen points are pixels with (0, 0) at the bottom-left
// corner (as platform/input.h reports the pointer) and z the depth: the distance in front of
// the camera along its forward axis. Viewport points are the same divided by the screen size
// (0..1), z unchanged.
//
// Drawing with GL. ViewMatrix() maps world points into GL's right-handed eye space: it is the
// inverse of the camera's position and rotation followed by a flip of z, so the camera looks
// along -z there as GL expects. ProjectionMatrix() is the usual GL projection (clip z -1..1).
// Their product takes a world point to GL clip space; the picture comes out the right way
// round, and front faces (platform/mesh.h) are wound clockwise on the screen.
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/physics.h"

namespace eng {

// ---------------------------------------------------------------------------------------------
// 1. Camera. Its pose is its object's transform (scale is ignored).

class Camera : public Component {
 public:
  float fieldOfView = 60;       // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  bool orthographic = false;
  float orthographicSize = 5;   // half the view's height in world units, when orthographic
  float depth = 0;              // drawing order among cameras: lower first
  int cullingMask = -1;         // layers it draws
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

  Camera() { SetReceivesFrameCalls(false); }

  // The enabled camera on an active object tagged "MainCamera", else the first enabled camera
  // (in the order they became active); null when there is none.
  static Camera* main();
  static std::vector<Camera*> allCameras();

  // The screen it draws on (the whole window).
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Vec3 WorldToScreenPoint(Vec3 world) const;
  // The world point at (x, y) on the screen and z in front of the camera.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  // A ray from the near clip plane through the screen point, unit direction.
  Ray ScreenPointToRay(Vec2 screen) const;
  Ray ScreenPointToRay(Vec3 screen) const { return ScreenPointToRay(Vec2(screen)); }
  Ray ViewportPointToRay(Vec2 viewport) const;

  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// ---------------------------------------------------------------------------------------------
// 2. Virtual cameras. Each proposes a pose (position, rotation, field of view); the brain shows
// the proposal of the enabled virtual camera with the highest priority. Its pose comes from:
//  - the body: None = the virtual camera's own transform; Orbital = the follow target's
//    position plus `followOffset` turned by `headingBias` degrees about the world's up axis
//    (a positive bias turns the camera clockwise around the target seen from above), and by
//    the target's own heading too when `bindToTargetHeading` is set;
//  - the aim: None = its own rotation; HardLookAt = straight at the look-at target; Composer =
//    at the look-at target, turned so the target sits at (screenX, screenY) of the viewport
//    (0..1 from the left and from the bottom; 0.5, 0.5 is the centre);
//  - the lens: `fieldOfView`.
// Each frame the computed pose is written back to the virtual camera's transform when the body
// or the aim computed it, so code that reads the virtual camera sees where it looks.

enum class CameraBody { None, Orbital };
enum class CameraAim { None, HardLookAt, Composer };

struct OrbitalBody {
  Vec3 followOffset{0, 0, -10};
  float headingBias = 0;  // degrees
  bool bindToTargetHeading = false;
};

struct Composer {
  float screenX = 0.5f;
  float screenY = 0.5f;
  Vec3 trackedObjectOffset{0};  // aim at the look-at target's position plus this
};

class VirtualCamera : public Component {
 public:
  int priority = 0;
  float fieldOfView = 60;
  Ref<GameObject> follow;
  Ref<GameObject> lookAt;
  CameraBody body = CameraBody::None;
  OrbitalBody orbital;
  CameraAim aim = CameraAim::None;
  Composer composer;

  VirtualCamera() { SetReceivesFrameCalls(false); }

  // The orbiting body's settings, or null when the body is not Orbital.
  OrbitalBody* GetOrbitalBody() { return body == CameraBody::Orbital ? &orbital : nullptr; }
  // The composer's settings, or null when the aim is not Composer.
  Composer* GetComposer() { return aim == CameraAim::Composer ? &composer : nullptr; }

  // The pose it proposes now (computed from body, aim and lens).
  Vec3 StatePosition() const;
  Quat StateRotation() const;

  // Shown by a brain (alone or as the target of a blend).
  bool IsLive() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class CameraSystem;
  uint64_t activation_ = 0;  // when it last became active: the newest wins a tie
};

// ---------------------------------------------------------------------------------------------
// 3. The brain, on the main camera. At the camera stage of each frame (after LateUpdate) it
// picks the enabled virtual camera with the highest priority (a tie goes to the one that became
// active last) and moves its object's position and rotation and its Camera's field of view to
// that camera's pose. When the pick changes it blends from the pose shown before to the new
// camera's over the default blend's duration (a cut, or a duration of 0, switches at once; the
// first camera it ever shows is cut to). The blend starts on the frame the change is seen: that
// frame still shows the old pose, and the new one is reached `duration` seconds later. A change
// in the middle of a blend blends on from the pose on screen. A blend between two virtual
// cameras that aim at the same look-at target goes round that target (its heading about the
// target turns the short way, height and distance change evenly) rather than straight through
// it; other blends move in a straight line. With no virtual camera enabled the brain leaves the camera alone.

enum class BlendStyle { Cut, EaseIn, EaseOut, EaseInOut, Linear };

struct CameraBlendDefinition {
  BlendStyle style = BlendStyle::EaseInOut;
  float duration = 2;  // seconds
};

// The blend's weight of the new camera after `t` of the duration (0..1).
float BlendWeight(BlendStyle style, float t);

class CameraBrain : public Component {
 public:
  CameraBlendDefinition defaultBlend;

  CameraBrain() { SetReceivesFrameCalls(false); }

  VirtualCamera* activeVirtualCamera() const { return active_.get(); }
  bool isBlending() const { return blending_; }

  // Picks and moves now (the camera stage calls it; `dt` is the frame's duration).
  void UpdateBrain(float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Pose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    float fieldOfView = 60;
  };
  Pose Current() const;
  void Apply(const Pose& p);

  Ref<VirtualCamera> active_;
  Ref<VirtualCamera> from_;  // blending from this camera's live pose, while it lasts
  Pose fromPose_;            // else from this pose
  bool blending_ = false;
  float elapsed_ = 0;
  CameraBlendDefinition blend_;
  bool around_ = false;  // both cameras aim at one target: the blend goes round it
};

}  // namespace eng
