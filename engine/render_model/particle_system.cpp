// Particle effects: emission over a cycle, simple motion, and the stop action once the effect
// has played out.
#include <algorithm>
#include <cmath>

#include "engine/render_model/render_model.h"
#include "platform/scenes.h"

namespace eng {

namespace {
// Each system gets its own stream of numbers, mixed from its seed and the order systems were
// created in, so two bursts of the same effect do not look alike and the game's own random
// numbers are left alone.
uint32_t g_systemsCreated = 0;
}  // namespace

ParticleSystem::ParticleSystem() { SetReceivesFrameCalls(false); }

void ParticleSystem::Awake() {
  rng_ = (seed * 2654435761u) ^ (++g_systemsCreated * 40503u);
  if (rng_ == 0) rng_ = 1;
}

void ParticleSystem::OnEnable() {
  if (auto* m = RenderModel::Of(*this)) m->Add(this);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  if (auto* m = RenderModel::Of(*this)) m->Remove(this);
  // Switched off: nothing is left flying, and a later activation plays afresh.
  playing_ = false;
  played_ = false;
  particles_.clear();
}

void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  played_ = true;
  time_ = 0;
  emitDebt_ = 0;
  Emit(burst);
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

float ParticleSystem::Rand01() {
  // xorshift32
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Emit(int n) {
  if (n <= 0 || !gameObject()) return;
  const Transform* t = transform();
  const Vec3 origin = t->position();
  const Quat rot = t->rotation();
  const float cosSpread = std::cos(std::clamp(spreadDeg, 0.0f, 180.0f) * kDeg2Rad);
  for (int i = 0; i < n && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    // A direction inside the cone around forward, uniform over the cap.
    const float cosTheta = 1.0f - Rand01() * (1.0f - cosSpread);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = Rand01() * 6.2831853f;
    const Vec3 dir = rot * Vec3(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
    Vec3 offset(0);
    if (startRadius > 0) {
      const Vec3 r(Rand01() * 2 - 1, Rand01() * 2 - 1, Rand01() * 2 - 1);
      offset = r * startRadius;
    }
    p.position = origin + offset;
    p.velocity = dir * startSpeed;
    p.lifetime = std::max(startLifetime, 1e-3f);
    p.size = startSize;
    p.rotationDeg = Rand01() * 360.0f;
    p.color = startColor;
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  // Age and move what is flying; the dead leave.
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
    const float k = p.age / p.lifetime;
    p.size = startSize * (1.0f + (endSizeScale - 1.0f) * k);
    p.color = Lerp(startColor, endColor, k);
    ++i;
  }
  if (playing_) {
    float left = dt;
    // A long frame may cross the end of a cycle: emit what each part of it owes.
    while (left > 0 && playing_) {
      const float span = duration > 0 ? std::min(left, duration - time_) : left;
      emitDebt_ += emissionRate * std::max(span, 0.0f);
      const int n = static_cast<int>(emitDebt_);
      emitDebt_ -= static_cast<float>(n);
      Emit(n);
      time_ += std::max(span, 0.0f);
      left -= std::max(span, 0.0f);
      if (duration <= 0 || time_ >= duration - 1e-6f) {
        if (loop && duration > 0) {
          time_ = 0;
          Emit(burst);
        } else {
          playing_ = false;
        }
      }
      if (span <= 0 && !loop) break;
    }
  }
  if (played_ && !playing_ && particles_.empty()) {
    played_ = false;
    if (stopAction == ParticleStopAction::Destroy) Destroy(gameObject());
    else if (stopAction == ParticleStopAction::Disable) gameObject()->SetActive(false);
  }
}

// ---------------------------------------------------------------------------------------------
// The render model's own stage: particles move after LateUpdate has placed the effects.

void RenderModel::RunStage(FrameStage stage) {
  if (stage != FrameStage::Render) return;
  const float dt = world_.deltaTime();
  // A stop action may switch a system off while we walk: walk a snapshot.
  stepping_.clear();
  for (ParticleSystem* p : particles_) stepping_.emplace_back(p);
  for (auto& p : stepping_)
    if (p && p->isActiveAndEnabled()) p->Simulate(dt);
  stepping_.clear();
}

}  // namespace eng
