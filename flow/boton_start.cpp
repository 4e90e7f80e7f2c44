/*
 * Turns a customer signal into the button's grow tween, and button presses into scene loads. Awake
 * stores the active build index, and both start paths load that index plus one, so the grooming
 * scene must directly follow its intro in the build order. The sound and the level report are
 * optional: the load goes ahead without their instances.
 */
#include "flow/boton_start.h"

#include "cashier/senales.h"
#include "platform/scenes.h"
#include "platform/tween.h"
#include "presentation/sound_fx.h"
#include "services/ads_manager.h"
#include "services/video_recompensado.h"
#include "state/escenas.h"

void BotonStart::Describe(eng::TypeBuilder<BotonStart>& t) {
  t.Field("escala", &BotonStart::escala)
      .Field("duracion", &BotonStart::duracion)
      .Field("delay", &BotonStart::delay)
      .Field("_nivelActual", &BotonStart::_nivelActual)
      .Handler("Comenzar", &BotonStart::Comenzar)
      .Handler("ComenzarVip", &BotonStart::ComenzarVip)
      .Handler("GoAway", &BotonStart::GoAway)
      .Handler("TweenBoton", &BotonStart::TweenBoton);
}

void BotonStart::Awake() { _nivelActual = eng::Scenes::ActiveIndex(); }

void BotonStart::OnEnable() { Listen(senales::ClienteIntro::LlegaAlMostrador, [this] { TweenBoton(); }); }

void BotonStart::TweenBoton() {
  // Gives only the end scale, so the growth is visible when the object starts out smaller than
  // escala.
  Tweens().Scale(gameObject(), eng::Vec3(escala), duracion).Delay(delay);
}

void BotonStart::Comenzar() {
  if (SoundFX* s = SoundFX::Instance()) s->PlayGameStart();
  if (AdsManager* ads = AdsManager::Instance()) ads->PlayNewLevel();
  eng::Scenes::Load(_nivelActual + 1);
}

void BotonStart::ComenzarVip() {
  if (SoundFX* s = SoundFX::Instance()) s->PlayBtTap();
  // Only a video watched to the end starts the VIP level; otherwise the intro scene stays.
  MostrarVideoRecompensado(this, [this] {
    // Reported here and not at the tap, so a video left early counts no VIP start.
    if (AdsManager* ads = AdsManager::Instance()) ads->PlayVipLevel();
    eng::Scenes::Load(_nivelActual + 1);
  });
}

void BotonStart::GoAway() { eng::Scenes::Load(escenas::kHub); }
