/*
 * Keeps a world's lists of active cameras, virtual cameras and brains, and runs the camera stage
 * over them. Components put themselves in the lists from OnEnable and take themselves out from
 * OnDisable, so the raw pointers stay valid only as long as that pairing holds. In the stage,
 * virtual cameras first write their worked-out poses to their transforms, then each brain takes
 * its pick from Best and moves its own camera. The rest binds the three component types to their
 * JSON field names and decoders.
 */
#include "engine/camera/camera_system.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/registry.h"

namespace eng {

// A camera is listed once, and list order is the order of enabling, which Main relies on for its
// fallback.
void CameraSystem::Add(Camera* c) {
  if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}
void CameraSystem::Remove(Camera* c) { std::erase(cameras_, c); }

void CameraSystem::Add(VirtualCamera* v) {
  // Numbered before the duplicate check, so adding a listed camera again still makes it the newest
  // for ties in Best.
  v->activation_ = ++activations_;
  if (std::find(virtualCameras_.begin(), virtualCameras_.end(), v) == virtualCameras_.end())
    virtualCameras_.push_back(v);
}
void CameraSystem::Remove(VirtualCamera* v) { std::erase(virtualCameras_, v); }

void CameraSystem::Add(CameraBrain* b) {
  if (std::find(brains_.begin(), brains_.end(), b) == brains_.end()) brains_.push_back(b);
}
void CameraSystem::Remove(CameraBrain* b) { std::erase(brains_, b); }

// The first listed camera with the tag wins; with no tagged camera, the one enabled longest ago
// stands in, and with none at all the result is null.
Camera* CameraSystem::Main() const {
  for (Camera* c : cameras_)
    if (c->gameObject()->CompareTag("MainCamera")) return c;
  return cameras_.empty() ? nullptr : cameras_.front();
}

VirtualCamera* CameraSystem::Best() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : virtualCameras_) {
    // A camera being destroyed can still be listed, and must not be picked.
    if (v->destroying()) continue;
    // Activation numbers are unique, so list order doesn't affect the pick. With priorities 10,
    // 20, 20 and activations 3, 1, 2, the second beats the first on priority and the third beats
    // the second on activation.
    if (!best || v->priority > best->priority ||
        (v->priority == best->priority && v->activation_ > best->activation_))
      best = v;
  }
  return best;
}

bool CameraSystem::IsLive(const VirtualCamera* v) const {
  for (const CameraBrain* b : brains_)
    if (b->activeVirtualCamera() == v) return true;
  return false;
}

void CameraSystem::UpdateVirtualCameras() {
  for (VirtualCamera* v : virtualCameras_) {
    // These two tests mirror the conditions in StatePosition and StateRotation. When neither
    // holds, both would hand back the camera's own transform, so there is nothing to write.
    const bool placed = v->body == CameraBody::Orbital && v->follow;
    const bool aimed = v->aim != CameraAim::None && v->lookAt;
    if (!placed && !aimed) continue;
    Transform* t = v->transform();
    // Both are worked out before either is written, so they describe the same state of the scene.
    const Vec3 p = v->StatePosition();
    const Quat r = v->StateRotation();
    // Written only on a real change, as in CameraBrain::Apply, so a camera at rest leaves its
    // transform untouched.
    if (t->position() != p) t->SetPosition(p);
    if (t->rotation() != r) t->SetRotation(r);
  }
}

void CameraSystem::RunStage(FrameStage stage) {
  if (stage != FrameStage::CameraBlend) return;
  UpdateVirtualCameras();
  // A brain's move may switch components on or off: walk a copy.
  const std::vector<CameraBrain*> brains = brains_;
  // The search compares pointers only, so a brain removed by an earlier one's update is skipped
  // without being dereferenced. A brain added meanwhile isn't in the copy and waits for the next
  // frame.
  for (CameraBrain* b : brains)
    if (std::find(brains_.begin(), brains_.end(), b) != brains_.end())
      b->UpdateBrain(b->gameObject()->world()->deltaTime());
}

// ---- registration

namespace {

// Maps the JSON words for an enum to its values. The expected text serves twice, as the field's
// description at registration and as the failure message, so it has to list the same words as the
// values. Matching is exact, including case, and out is written only on a match.
template <class E>
struct NamedValues {
  const char* expected;
  std::vector<std::pair<const char*, E>> values;
  void Decode(const Json& j, E& out, LoadContext& ctx) const {
    if (j.is_string())
      for (const auto& [name, v] : values)
        if (j.get<std::string>() == name) {
          out = v;
          return;
        }
    ctx.Fail(expected);
  }
};

// At namespace scope the decoding lambdas below can use these tables without capturing them.
const NamedValues<CameraBody> kBodies{"\"None\" or \"Orbital\"",
                                      {{"None", CameraBody::None}, {"Orbital", CameraBody::Orbital}}};
const NamedValues<CameraAim> kAims{
    "\"None\", \"HardLookAt\" or \"Composer\"",
    {{"None", CameraAim::None}, {"HardLookAt", CameraAim::HardLookAt}, {"Composer", CameraAim::Composer}}};
const NamedValues<BlendStyle> kStyles{"\"Cut\", \"EaseIn\", \"EaseOut\", \"EaseInOut\" or \"Linear\"",
                                      {{"Cut", BlendStyle::Cut},
                                       {"EaseIn", BlendStyle::EaseIn},
                                       {"EaseOut", BlendStyle::EaseOut},
                                       {"EaseInOut", BlendStyle::EaseInOut},
                                       {"Linear", BlendStyle::Linear}}};

}  // namespace

void RegisterCameraComponents() {
  Registry& r = Registry::Get();
  // Finding Camera stands for all three types being registered, so a repeated call does nothing.
  if (r.Find("Camera")) return;
  r.Add<Camera>("Camera");
  r.Builder<Camera>()
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("depth", &Camera::depth)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("backgroundColor", &Camera::backgroundColor);

  // The orbital and composer settings sit flat beside the other JSON keys. They need CustomField
  // because a member pointer can't reach into a nested struct. Each is decoded whatever body or
  // aim says, so a file may set followOffset while body is None.
  r.Add<VirtualCamera>("VirtualCamera");
  r.Builder<VirtualCamera>()
      .Field("priority", &VirtualCamera::priority)
      .Field("fieldOfView", &VirtualCamera::fieldOfView)
      .Field("follow", &VirtualCamera::follow)
      .Field("lookAt", &VirtualCamera::lookAt)
      .CustomField("body", kBodies.expected,
                   [](VirtualCamera& v, const Json& j, LoadContext& ctx) { kBodies.Decode(j, v.body, ctx); })
      .CustomField("followOffset", FieldCodec<Vec3>::Name(),
                   [](VirtualCamera& v, const Json& j, LoadContext& ctx) {
                     FieldCodec<Vec3>::Decode(j, v.orbital.followOffset, ctx);
                   })
      .CustomField("headingBias", FieldCodec<float>::Name(),
                   [](VirtualCamera& v, const Json& j, LoadContext& ctx) {
                     FieldCodec<float>::Decode(j, v.orbital.headingBias, ctx);
                   })
      .CustomField("bindToTargetHeading", FieldCodec<bool>::Name(),
                   [](VirtualCamera& v, const Json& j, LoadContext& ctx) {
                     FieldCodec<bool>::Decode(j, v.orbital.bindToTargetHeading, ctx);
                   })
      .CustomField("aim", kAims.expected,
                   [](VirtualCamera& v, const Json& j, LoadContext& ctx) { kAims.Decode(j, v.aim, ctx); })
      .CustomField("screenX", FieldCodec<float>::Name(),
                   [](VirtualCamera& v, const Json& j, LoadContext& ctx) {
                     FieldCodec<float>::Decode(j, v.composer.screenX, ctx);
                   })
      .CustomField("screenY", FieldCodec<float>::Name(),
                   [](VirtualCamera& v, const Json& j, LoadContext& ctx) {
                     FieldCodec<float>::Decode(j, v.composer.screenY, ctx);
                   })
      .CustomField("trackedObjectOffset", FieldCodec<Vec3>::Name(),
                   [](VirtualCamera& v, const Json& j, LoadContext& ctx) {
                     FieldCodec<Vec3>::Decode(j, v.composer.trackedObjectOffset, ctx);
                   });

  r.Add<CameraBrain>("CameraBrain");
  r.Builder<CameraBrain>().CustomField(
      "defaultBlend", "{\"style\": \"Cut\" | \"EaseIn\" | \"EaseOut\" | \"EaseInOut\" | \"Linear\", \"duration\": seconds}",
      [](CameraBrain& b, const Json& j, LoadContext& ctx) {
        if (!j.is_object()) ctx.Fail("an object {\"style\": ..., \"duration\": seconds}");
        // A key left out keeps the value defaultBlend already has, so a file may give just the
        // duration.
        for (const auto& [key, value] : j.items()) {
          // The key is on the context's place while its value is decoded, which ties a failure to
          // /style or /duration; the pop below must balance it before the next key.
          ctx.PushPlace("/" + key);
          if (key == "style") kStyles.Decode(value, b.defaultBlend.style, ctx);
          else if (key == "duration") FieldCodec<float>::Decode(value, b.defaultBlend.duration, ctx);
          else ctx.Fail("\"style\" or \"duration\"");
          ctx.PopPlace();
        }
      });
}

}  // namespace eng
