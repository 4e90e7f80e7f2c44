/*
 * Turns the names of a customer's look into renderer colours and active child objects. Awake looks
 * the colours up once, each with an ok flag, then chooses hair style, cut, extra and beard for the
 * moment, and paints. Start paints again from the same stored colours. The names, momento and
 * herramientas must therefore be set before Awake, since nothing here reads them again later.
 */
#include "presentation/aspecto_cliente.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/render.h"
#include "state/aspecto.h"

namespace {

bool Tiene(const std::vector<std::string>& v, const char* x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// Inactive renderers are included, so choices that Elegir has switched off carry the colour too.
// Empty references in the list are skipped.
void Colorear(const std::vector<eng::Ref<eng::GameObject>>& partes, const eng::Color& c) {
  for (const auto& p : partes)
    if (p)
      for (eng::Renderer* r : p->GetComponentsInChildren<eng::Renderer>(/*includeInactive=*/true)) r->SetColor(c);
}

}  // namespace

void AspectoCliente::Describe(eng::TypeBuilder<AspectoCliente>& t) {
  t.Field("piel", &AspectoCliente::piel)
      .Field("pelo", &AspectoCliente::pelo)
      .Field("peinado", &AspectoCliente::peinado)
      .Field("corte", &AspectoCliente::corte)
      .Field("barba", &AspectoCliente::barba)
      .Field("ropa", &AspectoCliente::ropa)
      .Field("extra", &AspectoCliente::extra)
      .CustomField("momento", "\"antes\", \"despues\" or \"sillon\"",
                   [](AspectoCliente& a, const eng::Json& j, eng::LoadContext& ctx) {
                     std::string m;
                     eng::FieldCodec<std::string>::Decode(j, m, ctx);
                     // An unknown word reports a failure and leaves momento as it was.
                     if (m == "antes") a.momento = Momento::Antes;
                     else if (m == "despues") a.momento = Momento::Despues;
                     else if (m == "sillon") a.momento = Momento::Sillon;
                     else ctx.Fail("\"antes\" (as he walks in), \"despues\" (with his new cut) or \"sillon\" (in the chair)");
                   })
      .Field("herramientas", &AspectoCliente::herramientas)
      .Field("partesPiel", &AspectoCliente::partesPiel)
      .Field("partesPelo", &AspectoCliente::partesPelo)
      .Field("partesBarba", &AspectoCliente::partesBarba)
      .Field("partesCamisa", &AspectoCliente::partesCamisa)
      .Field("partesPantalon", &AspectoCliente::partesPantalon)
      .Field("partesRapadas", &AspectoCliente::partesRapadas)
      .Field("partesAlRas", &AspectoCliente::partesAlRas)
      .Field("rapado", &AspectoCliente::rapado)
      .Field("alRas", &AspectoCliente::alRas)
      .Field("peinados", &AspectoCliente::peinados)
      .Field("cortes", &AspectoCliente::cortes)
      .Field("extras", &AspectoCliente::extras)
      .Field("barbaObjeto", &AspectoCliente::barbaObjeto);
}

// No beard name means no beard at any moment. With a beard and the tools "Crema" and "Maquina",
// Antes and Despues show it, since no razor took it off, while Sillon hides it because the cream
// step brings its own.
bool AspectoCliente::LlevaBarba() const {
  if (barba.empty() || barba == aspecto::kNinguno) return false;
  switch (momento) {
    case Momento::Antes: return true;
    case Momento::Despues: return !Tiene(herramientas, "Navaja");  // the razor shaved it off
    // The cream and razor steps bring the beard they work on.
    case Momento::Sillon: return !Tiene(herramientas, "Crema") && !Tiene(herramientas, "Navaja");
  }
  // Every enumerator returns above; this answers for a value outside the enum.
  return true;
}

// Awake shows the cut when this is true and his own hair style when it is false, so one answer
// drives both groups and they are not shown together.
bool AspectoCliente::LlevaCorte() const {
  switch (momento) {
    case Momento::Antes: return false;
    case Momento::Despues: return Tiene(herramientas, "Maquina");  // only the clipper cuts his hair
    case Momento::Sillon: return true;                             // under the hair, waiting for a clipper
  }
  return false;
}

// Goes through all the children even after a match, because the others must be switched off. With
// mostrar false the whole group goes dark. A name without a matching child does the same and is
// logged, unless it is kNinguno.
void AspectoCliente::Elegir(eng::GameObject* grupo, const std::string& nombre, bool mostrar, const char* que) {
  if (!grupo) return;
  bool hallado = false;
  for (eng::Transform* hijo : grupo->transform()->children()) {
    const bool este = mostrar && hijo->gameObject()->name == nombre;
    hallado = hallado || este;
    hijo->gameObject()->SetActive(este);
  }
  if (mostrar && !hallado && nombre != aspecto::kNinguno)
    eng::Logf("AspectoCliente: {} has no {} \"{}\"", gameObject()->name, que, nombre);
}

void AspectoCliente::Awake() {
  // The colours are read now, while the scene's content is at hand.
  piel_.ok = aspecto::ColorPiel(piel, piel_.c);
  pelo_.ok = aspecto::ColorPelo(pelo, pelo_.c);
  // The "none" test comes first, so a beardless customer causes no lookup.
  barba_.ok = barba != aspecto::kNinguno && aspecto::ColorPelo(barba, barba_.c);
  // Shirt and trousers come from one lookup and share its result, which is why Pintar tests only
  // camisa_.ok.
  camisa_.ok = pantalon_.ok = aspecto::ColoresRopa(ropa, camisa_.c, pantalon_.c);
  // An empty name is not reported: it asks for no colour, and the parts keep the one they have.
  if (!piel.empty() && !piel_.ok) eng::Logf("AspectoCliente: no skin \"{}\" in the look table", piel);
  if (!pelo.empty() && !pelo_.ok) eng::Logf("AspectoCliente: no hair colour \"{}\" in the look table", pelo);
  if (!ropa.empty() && !camisa_.ok) eng::Logf("AspectoCliente: no clothes \"{}\" in the look table", ropa);

  Elegir(peinados.get(), peinado, !LlevaCorte(), "hair style");
  Elegir(cortes.get(), corte, LlevaCorte(), "cut");
  Elegir(extras.get(), extra, momento != Momento::Sillon, "extra");
  if (barbaObjeto) barbaObjeto->SetActive(LlevaBarba());
  Pintar();
}

void AspectoCliente::Start() {
  // Hair grown under the figure after it was created (the chair's hair to clip) takes the colour too.
  Pintar();
}

// A colour that was not resolved leaves its parts untouched. Calling this again is harmless to the
// result, since it works from the stored colours and not from what the renderers show.
void AspectoCliente::Pintar() {
  if (piel_.ok) Colorear(partesPiel, piel_.c);
  if (pelo_.ok) {
    Colorear(partesPelo, pelo_.c);
    // Clipped parts need both hair and skin, as their shade lies between the two. They are painted
    // after partesPelo, so a part that sits under both lists ends up with the clipped shade.
    if (piel_.ok) {
      Colorear(partesRapadas, aspecto::Rapado(pelo_.c, piel_.c, rapado));
      Colorear(partesAlRas, aspecto::Rapado(pelo_.c, piel_.c, alRas));
    }
  }
  if (barba_.ok) Colorear(partesBarba, barba_.c);
  if (camisa_.ok) {
    Colorear(partesCamisa, camisa_.c);
    Colorear(partesPantalon, pantalon_.c);
  }
}
