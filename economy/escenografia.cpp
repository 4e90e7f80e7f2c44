/*
 * Brings the shop's scenery into line with the saved level, by two separate paths. On load, each
 * group's Start puts in place at once what the level has already earned. On a level-up,
 * CamarasLeveo turns to the right camera, and the groups, woken by the camera-in-position events,
 * animate just the item of the current level. Handlers read the level from the pref again, so it
 * must be saved before the events are raised. Barbers are counted only on the animated path, which
 * lets Start run on every load without hiring anyone twice.
 */
#include "economy/escenografia.h"

#include "economy/nivel_barberia.h"
#include "economy/plata.h"
#include "platform/prefs.h"
#include "platform/scenes.h"
#include "platform/tween.h"
#include "state/escenas.h"

namespace {

// Read afresh on each call, so a handler that runs after a delay or a tween acts on the level
// saved at that moment.
int Nivel(const std::string& clave) { return eng::PlayerPrefs::GetInt(clave, claves::nivelUpGrade12.defInt); }
// On load, the barber and client figures appear only in the upgrade scene. In other scenes the
// Start methods switch them off even when the barber is hired.
bool EnMejora() { return eng::Scenes::ActiveIndex() == escenas::kMejoraBarberia; }

// This helper and the next two skip unset references, so a scene may leave out any piece.
void Activo(const eng::Ref<eng::GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}
void Escala(const eng::Ref<eng::GameObject>& g, eng::Vec3 s) {
  if (g) g->transform()->SetLocalScale(s);
}
void Posicion(const eng::Ref<eng::GameObject>& g, eng::Vec3 p) {
  if (g) g->transform()->SetLocalPosition(p);
}
// Adds one to the saved number of barbers, stopping at the limit instead of wrapping round. Each
// call is one more hire, so it belongs in Escalar and not in Start.
void Contratar(const std::string& clave) {
  eng::PlayerPrefs::SetInt(clave,
                           plata::SumaSaturada(eng::PlayerPrefs::GetInt(clave, claves::barberosGenerados12.defInt), 1));
}

}  // namespace

// ---- CamarasLeveo

void CamarasLeveo::Describe(eng::TypeBuilder<CamarasLeveo>& t) {
  t.Field("camaraFreeLook", &CamarasLeveo::camaraFreeLook)
      .Field("grupo1", &CamarasLeveo::grupo1)
      .Field("grupo2", &CamarasLeveo::grupo2)
      .Field("grupo3", &CamarasLeveo::grupo3)
      .Field("grupoIzq", &CamarasLeveo::grupoIzq)
      .Field("grupoDer", &CamarasLeveo::grupoDer)
      .Field("grupoSdE", &CamarasLeveo::grupoSdE)
      .Field("tiempoTransicion", &CamarasLeveo::tiempoTransicion)
      .Field("nivelBarberPref", &CamarasLeveo::nivelBarberPref)
      .Handler("Grupo1", &CamarasLeveo::Grupo1)
      .Handler("Grupo2", &CamarasLeveo::Grupo2)
      .Handler("Grupo3", &CamarasLeveo::Grupo3)
      .Handler("TransicionG1", &CamarasLeveo::TransicionG1)
      .Handler("TransicionG2", &CamarasLeveo::TransicionG2)
      .Handler("TransicionG3", &CamarasLeveo::TransicionG3)
      .Handler("TransicionG3Izq", &CamarasLeveo::TransicionG3Izq)
      .Handler("TransicionG3Der", &CamarasLeveo::TransicionG3Der)
      .Handler("TransicionG3SdE", &CamarasLeveo::TransicionG3SdE);
}

void CamarasLeveo::OnEnable() {
  // The numbering shifts by one along the way: Nivel2 selects camera group 1, whose in-position
  // event wakes GrupoNivel2. The other two follow the same pattern.
  Listen(NivelBarberia::Nivel2, [this] { Grupo1(); });
  Listen(NivelBarberia::Nivel3, [this] { Grupo2(); });
  Listen(NivelBarberia::Nivel4, [this] { Grupo3(); });
}

void CamarasLeveo::Mostrar(eng::VirtualCamera* cual) {
  for (eng::VirtualCamera* c : {camaraFreeLook.get(), grupo1.get(), grupo2.get(), grupo3.get(), grupoIzq.get(),
                                grupoDer.get(), grupoSdE.get()})
    if (c) c->priority = (c == cual) ? 1 : 0;
}

void CamarasLeveo::Grupo1() {
  Mostrar(grupo1.get());
  // The furniture waits tiempoTransicion seconds so that the camera can arrive first. The string
  // must match a handler name registered in Describe.
  Invoke("TransicionG1", tiempoTransicion);
}

void CamarasLeveo::Grupo2() {
  Mostrar(grupo2.get());
  Invoke("TransicionG2", tiempoTransicion);
}

void CamarasLeveo::Grupo3() {
  // The back of the shop animates at once, without waiting for the blend.
  const int nivel = Nivel(nivelBarberPref);
  // The level picks the view: 14 the back group, 15 to 17 the left, 18 to 20 the right and 21 the
  // last one. Level 16, for example, shows grupoIzq. Other levels change no camera and wake no
  // group.
  if (nivel == 14) {
    Mostrar(grupo3.get());
    TransicionG3();
  } else if (nivel >= 15 && nivel <= 17) {
    Mostrar(grupoIzq.get());
    TransicionG3Izq();
  } else if (nivel >= 18 && nivel <= 20) {
    Mostrar(grupoDer.get());
    TransicionG3Der();
  } else if (nivel == 21) {
    TransicionG3SdE();
    Mostrar(grupoSdE.get());
  }
}

void CamarasLeveo::TransicionCamara(std::function<void()> accion, float espera) {
  RunSequence(Transicion(std::move(accion), espera));
}

// The action is taken by value so that it lives in the coroutine's own frame. A reference would
// dangle, because TransicionCamara returns before the wait is over.
eng::Sequence CamarasLeveo::Transicion(std::function<void()> accion, float espera) {
  co_await eng::Wait(espera);
  if (accion) accion();
}

// ---- GrupoNivel2

void GrupoNivel2::Describe(eng::TypeBuilder<GrupoNivel2>& t) {
  t.Field("silla", &GrupoNivel2::silla)
      .Field("poster", &GrupoNivel2::poster)
      .Field("espejo", &GrupoNivel2::espejo)
      .Field("barberoYcliente", &GrupoNivel2::barberoYcliente)
      .Field("escalaSillaDefault", &GrupoNivel2::escalaSillaDefault)
      .Field("escalaSilla", &GrupoNivel2::escalaSilla)
      .Field("altoPoster", &GrupoNivel2::altoPoster)
      .Field("anchoPoster", &GrupoNivel2::anchoPoster)
      .Field("nivelBarberPref", &GrupoNivel2::nivelBarberPref)
      .Field("barberosGenerados", &GrupoNivel2::barberosGenerados)
      .Handler("Escalar", &GrupoNivel2::Escalar);
}

void GrupoNivel2::OnEnable() { Listen(CamarasLeveo::camaraG1EnPosicion, [this] { Escalar(); }); }

void GrupoNivel2::Start() {
  const int L = Nivel(nivelBarberPref);
  // Nothing bought yet: chair and poster go to their default scale, and the mirror and the barber
  // are hidden.
  if (L <= 0) {
    Escala(silla, eng::Vec3(escalaSillaDefault));
    Escala(poster, eng::Vec3(escalaSillaDefault));
    Activo(espejo, false);
    Activo(barberoYcliente, false);
    return;
  }
  Escala(silla, eng::Vec3(escalaSilla));
  // The tests add up instead of excluding each other: level 3 gets the chair, the mirror and the
  // full poster, but not the barber. Pieces above the level stay as the scene has them.
  if (L >= 2) Activo(espejo, true);
  if (L >= 3) Escala(poster, eng::Vec3(altoPoster, anchoPoster, 1));
  if (L >= 4) Activo(barberoYcliente, EnMejora());
}

// Shows only what the current level adds, since Start has already placed the earlier pieces.
// Levels outside 1 to 4 do nothing.
void GrupoNivel2::Escalar() {
  switch (Nivel(nivelBarberPref)) {
    case 1:
      if (silla) Tweens().Scale(silla.get(), escalaSilla, 0.5f).Ease(eng::Ease::OutBack);
      break;
    case 2: Activo(espejo, true); break;
    case 3:
      if (poster) Tweens().Scale(poster.get(), eng::Vec3(altoPoster, anchoPoster, 1), 0.5f).Ease(eng::Ease::OutBack);
      break;
    case 4:
      Activo(barberoYcliente, true);
      // Every run at level 4 hires again, so the camera event must come once per level-up.
      Contratar(barberosGenerados);
      break;
    default: break;
  }
}

// ---- GrupoNivel3

void GrupoNivel3::Describe(eng::TypeBuilder<GrupoNivel3>& t) {
  t.Field("silla", &GrupoNivel3::silla)
      .Field("silla2", &GrupoNivel3::silla2)
      .Field("poster", &GrupoNivel3::poster)
      .Field("poster2", &GrupoNivel3::poster2)
      .Field("pared", &GrupoNivel3::pared)
      .Field("espejo1", &GrupoNivel3::espejo1)
      .Field("espejo2", &GrupoNivel3::espejo2)
      .Field("barberoYcliente1", &GrupoNivel3::barberoYcliente1)
      .Field("barberoYcliente2", &GrupoNivel3::barberoYcliente2)
      .Field("escalaSillaDefault", &GrupoNivel3::escalaSillaDefault)
      .Field("escalaSilla", &GrupoNivel3::escalaSilla)
      .Field("altoPoster", &GrupoNivel3::altoPoster)
      .Field("anchoPoster", &GrupoNivel3::anchoPoster)
      .Field("posParedDefault", &GrupoNivel3::posParedDefault)
      .Field("posPared", &GrupoNivel3::posPared)
      .Field("altoPosterDefault", &GrupoNivel3::altoPosterDefault)
      .Field("anchoPosterDefault", &GrupoNivel3::anchoPosterDefault)
      .Field("nivelBarberPref", &GrupoNivel3::nivelBarberPref)
      .Field("barberosGenerados", &GrupoNivel3::barberosGenerados)
      .Handler("MoverPared", &GrupoNivel3::MoverPared)
      .Handler("Escalar", &GrupoNivel3::Escalar);
}

void GrupoNivel3::OnEnable() { Listen(CamarasLeveo::camaraG2EnPosicion, [this] { MoverPared(); }); }

void GrupoNivel3::Start() {
  const int L = Nivel(nivelBarberPref);
  // Up to level 2 this group is put in its empty state, with the wall at its default place and the
  // mirrors and barbers hidden.
  if (L <= 2) {
    for (auto* g : {&silla, &silla2, &poster, &poster2}) Escala(*g, eng::Vec3(escalaSillaDefault));
    Posicion(pared, eng::Vec3(posParedDefault, 0, 0));
    for (auto* g : {&espejo1, &espejo2, &barberoYcliente1, &barberoYcliente2}) Activo(*g, false);
    return;
  }
  if (L < 5) return;  // 3 and 4: as the scene has it
  const eng::Vec3 posterLleno(altoPoster, anchoPoster, 1);
  Posicion(pared, eng::Vec3(posPared, 0, 0));
  // Each threshold from here on matches a case in Escalar, so a piece moved to another level has
  // to be changed in both. At level 9 the first chair, mirror, poster and barber are in place and
  // the second set is untouched.
  if (L >= 6) Escala(silla, eng::Vec3(escalaSilla));
  if (L >= 7) Activo(espejo1, true);
  if (L >= 8) Escala(poster, posterLleno);
  if (L >= 9) Activo(barberoYcliente1, EnMejora());
  if (L >= 10) Escala(silla2, eng::Vec3(escalaSilla));
  if (L >= 11) Activo(espejo2, true);
  if (L >= 12) Escala(poster2, posterLleno);
  if (L >= 13) Activo(barberoYcliente2, EnMejora());
}

void GrupoNivel3::MoverPared() {
  // Only level 5 moves the wall, for 1 s along X. Escalar has no case for 5, so nothing follows
  // the slide; the levels above go straight to their item.
  if (Nivel(nivelBarberPref) == 5 && pared) {
    Tweens().MoveLocalX(pared.get(), posPared, 1.0f).OnComplete([this] { Escalar(); });
  } else {
    Escalar();
  }
}

void GrupoNivel3::Escalar() {
  const eng::Vec3 posterLleno(altoPoster, anchoPoster, 1);
  // The OutBack curve overshoots the target scale briefly before settling, which gives the pop as
  // a piece appears.
  auto crecer = [this](const eng::Ref<eng::GameObject>& g, eng::Vec3 s) {
    if (g) Tweens().Scale(g.get(), s, 0.5f).Ease(eng::Ease::OutBack);
  };
  switch (Nivel(nivelBarberPref)) {
    case 6: crecer(silla, eng::Vec3(escalaSilla)); break;
    case 7: Activo(espejo1, true); break;
    case 8: crecer(poster, posterLleno); break;
    // The figure is shown here whatever the scene, while Start ties it to the upgrade scene.
    case 9:
      Activo(barberoYcliente1, true);
      Contratar(barberosGenerados);
      break;
    case 10: crecer(silla2, eng::Vec3(escalaSilla)); break;
    case 11: Activo(espejo2, true); break;
    case 12: crecer(poster2, posterLleno); break;
    case 13:
      Activo(barberoYcliente2, true);
      Contratar(barberosGenerados);
      break;
    default: break;
  }
}

// ---- GrupoNivel4

void GrupoNivel4::Describe(eng::TypeBuilder<GrupoNivel4>& t) {
  t.Field("pared", &GrupoNivel4::pared)
      .Field("silla", &GrupoNivel4::silla)
      .Field("silla2", &GrupoNivel4::silla2)
      .Field("espejo1", &GrupoNivel4::espejo1)
      .Field("espejo2", &GrupoNivel4::espejo2)
      .Field("barberoYcliente1", &GrupoNivel4::barberoYcliente1)
      .Field("barberoYcliente2", &GrupoNivel4::barberoYcliente2)
      .Field("salaDeEstar", &GrupoNivel4::salaDeEstar)
      .Field("posParedDefault", &GrupoNivel4::posParedDefault)
      .Field("posPared", &GrupoNivel4::posPared)
      .Field("escalaSillaDefault", &GrupoNivel4::escalaSillaDefault)
      .Field("escalaSilla", &GrupoNivel4::escalaSilla)
      .Field("nivelBarberPref", &GrupoNivel4::nivelBarberPref)
      .Field("barberosGenerados", &GrupoNivel4::barberosGenerados)
      .Handler("MoverPared", &GrupoNivel4::MoverPared)
      .Handler("Escalar", &GrupoNivel4::Escalar);
}

void GrupoNivel4::OnEnable() {
  using C = senales::CamarasLeveo;
  // All four camera views lead to the same method, because the level and not the event decides
  // what moves.
  for (eng::Event<>* e : {&C::camaraG3EnPosicion, &C::camaraG3IzqEnPosicion, &C::camaraG3DerEnPosicion,
                          &C::camaraG3SdEEnPosicion})
    Listen(*e, [this] { MoverPared(); });
}

void GrupoNivel4::Start() {
  const int L = Nivel(nivelBarberPref);
  // The empty state of this group: the wall is at its default depth, both chairs are at default
  // scale, and the mirrors, barbers and sala are hidden.
  if (L <= 6) {
    Posicion(pared, eng::Vec3(0, 0, posParedDefault));
    Escala(silla, eng::Vec3(escalaSillaDefault));
    Escala(silla2, eng::Vec3(escalaSillaDefault));
    for (auto* g : {&barberoYcliente1, &barberoYcliente2, &espejo1, &espejo2, &salaDeEstar}) Activo(*g, false);
    return;
  }
  if (L < 14) return;  // 7 to 13: as the scene has it
  Posicion(pared, eng::Vec3(0, 0, posPared));
  // From here the levels match the cases in Escalar. Level 18 gives both chairs, the first mirror
  // and the first barber, but not yet the second mirror.
  if (L >= 15) Escala(silla, eng::Vec3(escalaSilla));
  if (L >= 16) Activo(espejo1, true);
  if (L >= 17) Activo(barberoYcliente1, EnMejora());
  if (L >= 18) Escala(silla2, eng::Vec3(escalaSilla));
  if (L >= 19) Activo(espejo2, true);
  if (L >= 20) Activo(barberoYcliente2, EnMejora());
  if (L >= 21) {
    // Overrides the posPared position set above, since the last level needs the wall elsewhere. It
    // must therefore stay after that line.
    Posicion(pared, eng::Vec3(0, 0, kParedSala));
    Activo(salaDeEstar, true);
  }
}

void GrupoNivel4::MoverPared() {
  const int L = Nivel(nivelBarberPref);
  // If the wall is missing at level 14 no branch runs, and nothing is lost because Escalar has no
  // case for 14.
  if (L == 14 && pared) {
    Tweens().MoveLocalZ(pared.get(), kParedAbierta, 1.0f).OnComplete([this] { Escalar(); });
  } else if (L == 21) {
    // The sala is switched on only when the 0.5 s slide is complete. Without a wall Escalar is
    // called directly, otherwise the sala would not appear on this path.
    if (pared) Tweens().MoveLocalZ(pared.get(), kParedSala, 0.5f).OnComplete([this] { Escalar(); });
    else Escalar();
  } else if (L >= 15 && L <= 20) {
    Escalar();
  }
}

// One item per level again. Together with the other groups, hires fall at levels 4, 9, 13, 17 and
// 20, five barbers in all.
void GrupoNivel4::Escalar() {
  switch (Nivel(nivelBarberPref)) {
    case 15:
      if (silla) Tweens().Scale(silla.get(), escalaSilla, 0.5f).Ease(eng::Ease::OutBack);
      break;
    case 16: Activo(espejo1, true); break;
    case 17:
      Activo(barberoYcliente1, true);
      Contratar(barberosGenerados);
      break;
    case 18:
      // This chair alone has a delay: it starts growing 0.5 s after the call and is done at 1 s.
      if (silla2) Tweens().Scale(silla2.get(), escalaSilla, 0.5f).Ease(eng::Ease::OutBack).Delay(0.5f);
      break;
    case 19: Activo(espejo2, true); break;
    case 20:
      Activo(barberoYcliente2, true);
      Contratar(barberosGenerados);
      break;
    case 21: Activo(salaDeEstar, true); break;
    default: break;
  }
}
