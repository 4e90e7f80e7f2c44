/*
 * Measures how much of the hair is painted and decides when the step is done. Each sePinto leads
 * through the listener to CalcularProgreso, which counts texels, turns them into a percentage and
 * scales that against progresoMax before reporting it through progresoMascara.
 */
#include "grooming/progreso_cabello_jinx.h"

#include <array>
#include <cmath>
#include <string>

#include "grooming/pintar_cabelllo_jinx.h"
#include "grooming/progreso.h"
#include "platform/paint.h"
#include "presentation/sound_fx.h"

namespace {
// Must keep the order of ChannelType, since the index of a matching name is cast to it: "Blue"
// sits at 2 and gives Blue.
constexpr std::array<const char*, 4> kCanales{"Red", "Green", "Blue", "Alpha"};
}  // namespace

void ProgresoCabelloJinx::Describe(eng::TypeBuilder<ProgresoCabelloJinx>& t) {
  t.Field("counters", &ProgresoCabelloJinx::counters)
      .CustomField("channel", "one of: Red, Green, Blue, Alpha (or 0..3)",
                   [](ProgresoCabelloJinx& c, const eng::Json& j, eng::LoadContext& ctx) {
                     if (j.is_number_integer()) {
                       const int v = j.get<int>();
                       if (v < 0 || v > 3) ctx.Fail("one of: Red, Green, Blue, Alpha (or 0..3)");
                       c.channel = static_cast<ChannelType>(v);
                       return;
                     }
                     if (j.is_string())
                       for (size_t i = 0; i < kCanales.size(); ++i)
                         if (j.get<std::string>() == kCanales[i]) {
                           c.channel = static_cast<ChannelType>(i);
                           return;
                         }
                     // Reached by text that matches no name exactly, such as "red" in lower case,
                     // and by values that are neither whole numbers nor text.
                     ctx.Fail("one of: Red, Green, Blue, Alpha (or 0..3)");
                   })
      .Field("inverse", &ProgresoCabelloJinx::inverse)
      .Field("decimalPlaces", &ProgresoCabelloJinx::decimalPlaces)
      .Field("progresoMax", &ProgresoCabelloJinx::progresoMax)
      .Field("lata", &ProgresoCabelloJinx::lata)
      .Field("_cantidadTotalPixeles", &ProgresoCabelloJinx::_cantidadTotalPixeles)
      .Field("_cantidadPixelesPintados", &ProgresoCabelloJinx::_cantidadPixelesPintados)
      .Field("_progreso", &ProgresoCabelloJinx::_progreso)
      .Handler("CalcularProgreso", &ProgresoCabelloJinx::CalcularProgreso);
}

void ProgresoCabelloJinx::OnEnable() {
  Listen(PintarCabellloJinx::sePinto, [this] { CalcularProgreso(); });
}

void ProgresoCabelloJinx::CalcularProgreso() {
  std::vector<eng::ChannelCounter*> lista;
  for (auto& c : counters)
    if (c) lista.push_back(c.get());
  // The test is on counters, not on lista: a list with nothing but unset entries does not fall
  // back to the whole scene.
  if (counters.empty()) lista = eng::ChannelCounter::All();

  const int total = eng::TotalTexels(lista);
  int n = eng::ChannelTexels(lista, static_cast<eng::PaintChannel>(channel));
  // With 1000 texels of which 300 carry the channel, the inverse count is 700.
  if (inverse) n = total - n;
  // Both counts become floats first; whole-number division would give 0 for any share below the
  // full total.
  const float porciento =
      eng::RatioToPercentage(eng::SafeDivide(static_cast<float>(n), static_cast<float>(total)), decimalPlaces);
  _cantidadTotalPixeles = total;
  _cantidadPixelesPintados = n;
  _progreso = static_cast<int>(std::floor(porciento));

  // The fraction is lost twice, in the floor above and in this division: with a goal of 40, a
  // percentage of 37.9 becomes 37 and reports 92, while 38 reports exactly 95.
  const int reportado = ValorDeProgreso(_progreso, progresoMax);
  progresoMascara.Raise(reportado);
  if (reportado >= kReportadoParaTerminar) {
    gameObject()->SetActive(false);
    if (lata) lata->SetActive(false);
    // Raised after this object and the can are switched off, so listeners find both already
    // inactive.
    tareaTerminada.Raise();
    if (SoundFX* s = SoundFX::Instance()) s->PlayStepCompleted();
  }
}
