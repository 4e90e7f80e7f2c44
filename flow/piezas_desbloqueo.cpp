/*
 * Holds independent behaviours that share one technique: a scene event or the object's own start
 * sets off a scale tween or a swap of visible objects. The icons run the longest chain: Animar
 * grows one, a timer calls Achicar, and the end of that shrink may raise mostrarDesblqueo for the
 * rest of the flow. Sizes and timings are registered as fields, so each object can carry its own.
 */
#include "flow/piezas_desbloqueo.h"

#include "cashier/senales.h"
#include "economy/senales.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/system.h"
#include "platform/timing.h"
#include "platform/tween.h"

void TweenIconoesPF::Describe(eng::TypeBuilder<TweenIconoesPF>& t) {
  t.Field("escalaX", &TweenIconoesPF::escalaX)
      .Field("escalaY", &TweenIconoesPF::escalaY)
      .Field("escalaZ", &TweenIconoesPF::escalaZ)
      .Field("duracion", &TweenIconoesPF::duracion)
      .Field("delay", &TweenIconoesPF::delay)
      .Field("delayAchicar", &TweenIconoesPF::delayAchicar)
      .Field("ultimoElemento", &TweenIconoesPF::ultimoElemento)
      .Handler("Animar", &TweenIconoesPF::Animar);
}

// Packed once here, so a later change to escalaX, escalaY or escalaZ does not alter the size
// Animar grows to.
void TweenIconoesPF::Awake() { _escala = {escalaX, escalaY, escalaZ}; }

void TweenIconoesPF::OnEnable() { Listen(senales::ClientePago::SeVadelMostrador, [this] { Animar(); }); }

void TweenIconoesPF::Animar() {
  // The flag is static, so several icons hearing the same event share it and only the first makes
  // the request. It is not stored in the preferences, so a new run starts with it false.
  if (!hasShownRate) {
    eng::Log("Pidiendo la calificacion de la tienda");
    hasShownRate = true;
    eng::System::RequestStoreReview();
  }
  Tweens().Scale(gameObject(), _escala, duracion).Delay(delay).Ease(eng::Ease::OutBack).OnComplete([this] {
    // The hold is counted from the end of the growth, not from the event. With the default fields
    // an icon grows for 0.5 s, holds for 1 s and shrinks for 0.5 s, 2 s in all.
    InvokeFn(delayAchicar, [this] { Achicar(); }, "Achicar");
  });
}

void TweenIconoesPF::Achicar() {
  Tweens().Scale(gameObject(), 0.0f, duracion).Ease(eng::Ease::InSine).OnComplete([this] {
    // Every icon shrinks, but only one marked ultimoElemento reports it. Marking several would
    // raise the event several times, and marking none would leave its listeners waiting.
    if (ultimoElemento) mostrarDesblqueo.Raise();
  });
}

void BotonNextPostDesbloqueo::Describe(eng::TypeBuilder<BotonNextPostDesbloqueo>& t) {
  t.Field("escalaX", &BotonNextPostDesbloqueo::escalaX)
      .Field("escalaY", &BotonNextPostDesbloqueo::escalaY)
      .Field("escalaZ", &BotonNextPostDesbloqueo::escalaZ)
      .Field("duracion", &BotonNextPostDesbloqueo::duracion)
      .Field("delay", &BotonNextPostDesbloqueo::delay)
      .Field("delayAchicar", &BotonNextPostDesbloqueo::delayAchicar)
      .Field("ultimoElemento", &BotonNextPostDesbloqueo::ultimoElemento)
      .Field("herramientasListasPref", &BotonNextPostDesbloqueo::herramientasListasPref)
      .Handler("Achicar", &BotonNextPostDesbloqueo::Achicar);
}

void BotonNextPostDesbloqueo::Awake() { _escala = {escalaX, escalaY, escalaZ}; }

// It hears the customer leave, as its icon neighbours do, and does nothing then.
void BotonNextPostDesbloqueo::OnEnable() { Listen(senales::ClientePago::SeVadelMostrador, [] {}); }

void BotonNextPostDesbloqueo::Achicar() { RunSequence(Encoger()); }

eng::Sequence BotonNextPostDesbloqueo::Encoger() {
  co_await eng::Wait(delay);
  // The count is read after the wait, so a model granted during the delay is taken into account. A
  // count of 0 shrinks the button, while 1 leaves it as it is.
  if (eng::PlayerPrefs::GetInt(herramientasListasPref, claves::herramientasListas.defInt) <= 0)
    Tweens().Scale(gameObject(), 0.0f, duracion).Ease(eng::Ease::InSine);
}

void PanelTTS::Describe(eng::TypeBuilder<PanelTTS>& t) {
  t.Field("botonTTS", &PanelTTS::botonTTS)
      .Field("mano", &PanelTTS::mano)
      .Field("textoUpgrade", &PanelTTS::textoUpgrade)
      .Field("botonUpgradeHerramienta", &PanelTTS::botonUpgradeHerramienta)
      .Handler("PrimerUpgrade", &PanelTTS::PrimerUpgrade);
}

void PanelTTS::OnEnable() { Listen(senales::BotonUpradeBarber::primerUpgrade, [this] { PrimerUpgrade(); }); }

void PanelTTS::PrimerUpgrade() {
  // Each reference is tested on its own, so a scene that lacks one piece still gets the rest of
  // the hint.
  if (botonTTS) botonTTS->SetActive(false);
  if (botonUpgradeHerramienta) botonUpgradeHerramienta->SetEnabled(false);
  if (mano) mano->SetActive(true);
  if (textoUpgrade) textoUpgrade->SetActive(true);
}

void TweenTTTS::Describe(eng::TypeBuilder<TweenTTTS>&) {}

void TweenTTTS::Start() { Tweens().Scale(gameObject(), 1.3f, 1.0f).PingPongForever(); }

void ElementosDelPanelDesbloqueo::Describe(eng::TypeBuilder<ElementosDelPanelDesbloqueo>& t) {
  t.Field("escala", &ElementosDelPanelDesbloqueo::escala)
      .Field("duracion", &ElementosDelPanelDesbloqueo::duracion)
      .Field("delay", &ElementosDelPanelDesbloqueo::delay);
}

void ElementosDelPanelDesbloqueo::OnEnable() {
  // Runs at each enable and gives the tween only its target, so the pop shows only if the element
  // starts from a scale other than escala.
  Tweens().Scale(gameObject(), escala, duracion).Delay(delay).Ease(eng::Ease::OutBack);
}
