/*
 * Plays the game's sound effects through two audio sources on its own object, one for overlapping
 * one-shots and one for a tool's loop. The named Play and Stop methods mostly pass a clip and a
 * label to PlayLoop, StopLoop or PlayOnce, which check that playing is allowed and find the
 * source. Awake must have claimed the shared instance first, because only then are the sources
 * collected and the setting read. ChangeSoundStatus flips that setting, stores it and tells
 * listeners.
 */
#include "presentation/sound_fx.h"

#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/shared_instance.h"
#include "platform/timing.h"

namespace {
// Positions in the list Awake fills, so the order of the audio sources on the object decides which
// plays what.
constexpr size_t kEfectos = 0;  // one-shots, overlapping
constexpr size_t kBucle = 1;    // the looping tool sound
constexpr float kPausaNavaja = 0.5f;
}  // namespace

SoundFX* SoundFX::Instance() { return eng::SharedInstance<SoundFX>::Get(); }

void SoundFX::Awake() {
  registered_ = eng::SharedInstance<SoundFX>::Claim(this, eng::LaterCopy::StaysUnregistered, true);
  // A later copy stops here with no sources, so Source gives it null.
  if (!registered_) return;
  for (eng::AudioSource* s : gameObject()->GetComponents<eng::AudioSource>()) _audioSource.emplace_back(s);
  isSoundOn = eng::PlayerPrefs::GetInt(isSoundOnPref, claves::isSoundOn.defInt);
}

void SoundFX::OnDestroy() { eng::SharedInstance<SoundFX>::Release(this); }

// Keeps falling below zero, which does no harm as PlayNavaja only asks whether it is above zero.
void SoundFX::Update() { delaySound -= eng::Time::deltaTime(); }

// Null when the object has fewer sources than expected; callers check for it.
eng::AudioSource* SoundFX::Source(size_t i) const {
  return i < _audioSource.size() ? _audioSource[i].get() : nullptr;
}

// The first loop wins: PlaySprite during the trim sound changes nothing, not even the clip, and
// writes no log or trace.
void SoundFX::PlayLoop(const eng::AudioClip& clip, const char* op) {
  if (!CanPlay()) return;
  eng::AudioSource* s = Source(kBucle);
  if (!s || s->isPlaying()) return;  // another tool's loop keeps playing
  s->clip = clip;
  s->loop = true;
  s->Play();
  eng::Log(op);
  eng::TraceSound(op);
}

// Stops whatever the loop source is playing, whichever tool started it. It asks for registration
// and not CanPlay, so a stop still goes through when playing is refused.
void SoundFX::StopLoop(const char* op) {
  if (!registered_) return;
  if (eng::AudioSource* s = Source(kBucle)) s->Stop();
  eng::Log(op);
  eng::TraceSound(op);
}

// One-shots do not cut each other off. The logged flag affects only the log; the trace is written
// either way.
void SoundFX::PlayOnce(const eng::AudioClip& clip, const char* op, bool logged) {
  if (!CanPlay()) return;
  eng::AudioSource* s = Source(kEfectos);
  if (!s) return;
  s->PlayOneShot(clip);
  if (logged) eng::Log(op);
  eng::TraceSound(op);
}

void SoundFX::PlayTrim() { PlayLoop(trim, "PlayTrim"); }
void SoundFX::StopTrim() { StopLoop("StopTrim"); }
void SoundFX::PlaySprite() { PlayLoop(sprite, "PlaySprite"); }
void SoundFX::StopSprite() { StopLoop("StopSprite"); }
void SoundFX::PlayMascara() { PlayLoop(mascara, "PlayMascara"); }
void SoundFX::StopMascara() { StopLoop("StopMascara"); }

// Spaces the razor sounds at least kPausaNavaja seconds apart, however often it is called. With
// calls at 0, 0.2, 0.4 and 0.6 s, the first and last sound: by 0.6 s the 0.5 s pause has run out.
void SoundFX::PlayNavaja() {
  if (!CanPlay() || delaySound > 0) return;
  eng::AudioSource* s = Source(kEfectos);
  if (!s) return;
  // Set only once a source is found, so a call that plays nothing starts no pause.
  delaySound = kPausaNavaja;
  s->PlayOneShot(navaja);
  eng::Log("PlayNavaja");
  eng::TraceSound("PlayNavaja");
}
void SoundFX::StopNavaja() { StopLoop("StopNavaja"); }

void SoundFX::PlayPinza() { PlayOnce(pinza, "PlayPinza", true); }
void SoundFX::PlayBtTap() { PlayOnce(buttonTap, "PlayBtTap", true); }
void SoundFX::PlayBtReward() { PlayOnce(buttonReward, "PlayBtReward", true); }
void SoundFX::PlayGameStart() { PlayOnce(gameStart, "PlayGameStart", true); }

void SoundFX::PlayStepCompleted() {
  if (!CanPlay()) return;
  // The tool's loop ends first, so it does not run on under the completion sound.
  if (eng::AudioSource* s = Source(kBucle)) s->Stop();
  PlayOnce(objectiveCompleted, "PlayStepCompleted", true);
}

void SoundFX::PlaySuccessPopup() { PlayOnce(successPopup, "PlaySuccessPopup", true); }
void SoundFX::PlaySuccessStar() { PlayOnce(successStar, "PlaySuccessStar", true); }
void SoundFX::PlayScreenBonus() { PlayOnce(screenBonus, "PlayScreenBonus", true); }
void SoundFX::PlayInstagramScreen() { PlayOnce(instagramScreen, "PlayInstagramScreen", true); }
void SoundFX::PlayTakePic() { PlayOnce(takePic, "PlayTakePic", false); }
void SoundFX::PlayTakeCash() { PlayOnce(takeCash, "PlayTakeCash", false); }
void SoundFX::PlayPutCash() { PlayOnce(putCash, "PlayPutCash", false); }

void SoundFX::ChangeSoundStatus() {
  // Any stored value other than 1 counts as off and becomes 1.
  isSoundOn = isSoundOn == 1 ? 0 : 1;
  // Must be stored before the signal is raised, because MusicFX reads the preference again in its
  // listener.
  eng::PlayerPrefs::SetInt(isSoundOnPref, isSoundOn);
  SonidoCambiado.Raise();
}

void SoundFX::Describe(eng::TypeBuilder<SoundFX>& t) {
  // Clips are authored fields, while the audio sources are not listed because Awake finds them on
  // the object.
  t.Field("trim", &SoundFX::trim)
      .Field("sprite", &SoundFX::sprite)
      .Field("navaja", &SoundFX::navaja)
      .Field("buttonTap", &SoundFX::buttonTap)
      .Field("buttonReward", &SoundFX::buttonReward)
      .Field("gameStart", &SoundFX::gameStart)
      .Field("objectiveCompleted", &SoundFX::objectiveCompleted)
      .Field("pinza", &SoundFX::pinza)
      .Field("successPopup", &SoundFX::successPopup)
      .Field("successStar", &SoundFX::successStar)
      .Field("screenBonus", &SoundFX::screenBonus)
      .Field("instagramScreen", &SoundFX::instagramScreen)
      .Field("mascara", &SoundFX::mascara)
      .Field("takePic", &SoundFX::takePic)
      .Field("takeCash", &SoundFX::takeCash)
      .Field("putCash", &SoundFX::putCash)
      .Handler("PlayTrim", &SoundFX::PlayTrim)
      .Handler("StopTrim", &SoundFX::StopTrim)
      .Handler("PlaySprite", &SoundFX::PlaySprite)
      .Handler("StopSprite", &SoundFX::StopSprite)
      .Handler("PlayMascara", &SoundFX::PlayMascara)
      .Handler("StopMascara", &SoundFX::StopMascara)
      .Handler("PlayNavaja", &SoundFX::PlayNavaja)
      .Handler("StopNavaja", &SoundFX::StopNavaja)
      .Handler("PlayPinza", &SoundFX::PlayPinza)
      .Handler("PlayBtTap", &SoundFX::PlayBtTap)
      .Handler("PlayBtReward", &SoundFX::PlayBtReward)
      .Handler("PlayGameStart", &SoundFX::PlayGameStart)
      .Handler("PlayStepCompleted", &SoundFX::PlayStepCompleted)
      .Handler("PlaySuccessPopup", &SoundFX::PlaySuccessPopup)
      .Handler("PlaySuccessStar", &SoundFX::PlaySuccessStar)
      .Handler("PlayScreenBonus", &SoundFX::PlayScreenBonus)
      .Handler("PlayInstagramScreen", &SoundFX::PlayInstagramScreen)
      .Handler("PlayTakePic", &SoundFX::PlayTakePic)
      .Handler("PlayTakeCash", &SoundFX::PlayTakeCash)
      .Handler("PlayPutCash", &SoundFX::PlayPutCash)
      .Handler("ChangeSoundStatus", &SoundFX::ChangeSoundStatus);
}
