/*
 * Keeps the registered music's volume in step with the stored sound setting, at each Start and at
 * each change signal. Only the copy that wins the claim in Awake gets an audio source, so SetMusic
 * does nothing on a later one.
 */
#include "presentation/music_fx.h"

#include "platform/prefs.h"
#include "platform/shared_instance.h"
#include "presentation/senales.h"

namespace {
constexpr float kVolumenMusica = 0.25f;
}

MusicFX* MusicFX::Instance() { return eng::SharedInstance<MusicFX>::Get(); }

void MusicFX::Awake() {
  if (!eng::SharedInstance<MusicFX>::Claim(this, eng::LaterCopy::StaysUnregistered, true)) return;
  _audioSource = gameObject()->GetComponent<eng::AudioSource>();
}

void MusicFX::OnEnable() {
  Listen(senales::SoundFX::SonidoCambiado, [this] {
    if (Instance() == this) SetMusic();
  });
}

// Every scene that holds a MusicFX sets the registered music's volume from the setting.
void MusicFX::Start() {
  if (MusicFX* music = Instance()) music->SetMusic();
}

void MusicFX::OnDestroy() { eng::SharedInstance<MusicFX>::Release(this); }

void MusicFX::SetMusic() {
  eng::AudioSource* s = _audioSource.get();
  if (!s) return;
  // Only the value 1 counts as on; an unset preference falls back to the default.
  const bool sonidoOn = eng::PlayerPrefs::GetInt(isSoundOnPref, claves::isSoundOn.defInt) == 1;
  s->SetVolume(sonidoOn ? kVolumenMusica : 0.0f);
}

void MusicFX::Describe(eng::TypeBuilder<MusicFX>& t) { t.Handler("SetMusic", &MusicFX::SetMusic); }
