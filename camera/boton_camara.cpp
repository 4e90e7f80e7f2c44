#include "camera/boton_camara.h"

#include "platform/scenes.h"
#include "presentation/sound_fx.h"
#include "services/ads_manager.h"

void BotonCamara::Describe(eng::TypeBuilder<BotonCamara>& t) {
  t.Field("Flash", &BotonCamara::Flash)
      .Field("PanelIG", &BotonCamara::PanelIG)
      .Field("fotoDelPost", &BotonCamara::fotoDelPost)
      .Handler("Foto", &BotonCamara::Foto)
      .Handler("ApagarFlash", &BotonCamara::ApagarFlash)
      .Handler("PasarAlPago", &BotonCamara::PasarAlPago);
}

void BotonCamara::OnEnable() { CamaraOn.Raise(false); }

void BotonCamara::Foto() {
  if (SoundFX* s = SoundFX::Instance()) s->PlayTakePic();
  // The shutter: the picture is the view of this moment, before the flash covers it.
  if (fotoDelPost) fotoDelPost->Tomar();
  if (Flash) Flash->SetActive(true);
  Invoke("ApagarFlash", kSegundosFlash);
}

void BotonCamara::ApagarFlash() {
  CamaraOn.Raise(true);
  if (Flash) Flash->SetActive(false);
  // The delayed call below still runs with the button's object inactive.
  gameObject()->SetActive(false);
  if (PanelIG) PanelIG->SetActive(true);
  SacoFoto.Raise();
  Invoke("PasarAlPago", kSegundosPost);
}

void BotonCamara::PasarAlPago() {
  if (AdsManager* ads = AdsManager::Instance()) ads->CompleteLevelBarber();
  eng::Scenes::Load(eng::Scenes::ActiveIndex() + 1);
}
