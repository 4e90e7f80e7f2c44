#include "presentation/music_fx.h"

#include "platform/shared_instance.h"
#include "presentation/sound_fx.h"

namespace {
constexpr float kVolumenMusica = 0.25f;
}

MusicFX* MusicFX::Instance() { return eng::SharedInstance<MusicFX>::Get(); }

void MusicFX::Awake() {
  if (!eng::SharedInstance<MusicFX>::Claim(this, eng::LaterCopy::StaysUnregistered, true)) return;
  _audioSource = gameObject()->GetComponent<eng::AudioSource>();
}

// Every scene that holds a MusicFX sets the registered music's volume from the setting.
void MusicFX::Start() {
  if (MusicFX* music = Instance()) music->SetMusic();
}

void MusicFX::OnDestroy() { eng::SharedInstance<MusicFX>::Release(this); }

void MusicFX::SetMusic() {
  eng::AudioSource* s = _audioSource.get();
  SoundFX* sound = SoundFX::Instance();
  if (!s || !sound) return;
  s->SetVolume(sound->GetIsSoundOn() ? kVolumenMusica : 0.0f);
}

void MusicFX::Describe(eng::TypeBuilder<MusicFX>& t) { t.Handler("SetMusic", &MusicFX::SetMusic); }
