/*
 * Toggles two panels through one shared flag, driven by two cashier events and the first press of
 * the mouse button. PanelUno changes at once, PanelDos after a one-second sequence. What a step
 * does therefore depends on how many toggles came before it.
 */
#include "cashier/tutorial_vuelto.h"

#include "cashier/cajonde100.h"
#include "cashier/cliente_pago.h"
#include "platform/input.h"

void TutorialVuelto::Describe(eng::TypeBuilder<TutorialVuelto>& t) {
  t.Field("PanelUno", &TutorialVuelto::PanelUno)
      .Field("PanelDos", &TutorialVuelto::PanelDos)
      .Field("prender", &TutorialVuelto::prender)
      .Field("prender1", &TutorialVuelto::prender1)
      .Field("prender2", &TutorialVuelto::prender2)
      .Handler("PanelUnoCtrl", &TutorialVuelto::PanelUnoCtrl)
      .Handler("PanelDosCtrl", &TutorialVuelto::PanelDosCtrl)
      .Handler("Delay", &TutorialVuelto::Delay);
}

void TutorialVuelto::OnEnable() {
  Listen(ClientePago::LlegaAlMostrador, [this] { PanelUnoCtrl(); });
  Listen(Cajonde100::todosBilletesEnCaja, [this] { PanelDosCtrl(); });
}

void TutorialVuelto::Update() {
  if (!eng::Input::GetMouseButtonDown(0)) return;
  // Only the first touch of the scene does anything.
  if (!prender1) {
    PanelUnoCtrl();
    prender1 = true;
  }
  if (!prender2) {
    Delay(1.0f);
    prender2 = true;
  }
}

// With prender false at the start, arrival shows PanelUno (true), the first touch hides it
// (false), a second later PanelDos shows (true), and a second after the till closes it hides
// (false). The flag flips even when the panel is unassigned.
void TutorialVuelto::Alternar(const eng::Ref<eng::GameObject>& panel) {
  if (panel) panel->SetActive(!prender);
  prender = !prender;
}

void TutorialVuelto::PanelUnoCtrl() { Alternar(PanelUno); }

void TutorialVuelto::PanelDosCtrl() { Delay(1.0f); }

// Returns without waiting; prender is read when the wait ends, so a toggle in between changes the
// outcome.
void TutorialVuelto::Delay(float segundos) { RunSequence(AlternarPanelDosTras(segundos)); }

eng::Sequence TutorialVuelto::AlternarPanelDosTras(float segundos) {
  co_await eng::Wait(segundos);
  Alternar(PanelDos);
}
