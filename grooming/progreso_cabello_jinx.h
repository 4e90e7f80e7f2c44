// The hair spray's progress: after every stroke, the share of the counted texels that carry the
// paint's colour channel (or, with `inverse`, that do not), against the level's goal
// `progresoMax` (a percentage of the texels). The step is done when the reported value first
// reaches 95: with the goal of 40, once 38 % of the hair is painted.
#pragma once

#include <vector>

#include "grooming/senales.h"
#include "platform/object.h"
#include "platform/registry.h"

namespace eng {
class ChannelCounter;
}

class ProgresoCabelloJinx : public eng::Behaviour, public senales::ProgresoCabelloJinx {
 public:
  enum class ChannelType { Red = 0, Green = 1, Blue = 2, Alpha = 3 };
  static constexpr int kReportadoParaTerminar = 95;

  std::vector<eng::Ref<eng::ChannelCounter>> counters;  // empty = every channel counter in the scene
  ChannelType channel = ChannelType::Red;
  bool inverse = false;
  int decimalPlaces = 0;
  int progresoMax = 40;
  eng::Ref<eng::GameObject> lata;  // the spray can, hidden when the step is done
  int _cantidadTotalPixeles = 0;
  int _cantidadPixelesPintados = 0;
  int _progreso = 0;

  ChannelType Channel() const { return channel; }
  void SetChannel(ChannelType c) { channel = c; }
  int DecimalPlaces() const { return decimalPlaces; }
  void SetDecimalPlaces(int d) { decimalPlaces = d; }
  bool Inverse() const { return inverse; }
  void SetInverse(bool v) { inverse = v; }
  const std::vector<eng::Ref<eng::ChannelCounter>>& Counters() const { return counters; }

  void CalcularProgreso();

  static void Describe(eng::TypeBuilder<ProgresoCabelloJinx>& t);

 protected:
  void OnEnable() override;
};
