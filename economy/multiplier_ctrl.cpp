/*
 * Swings a needle across a scale of prizes, pays the one it stops on after a rewarded video, and
 * picks where the game goes next. Update moves the angle and has MostrarPremio keep currentPrize
 * in step with it; Otorgar later pays from that string. A successful video runs Otorgar and then
 * Seguir, while no-thanks runs Seguir only. Seguir sets terminado_, after which neither button nor
 * a late video answer does anything more, and esperandoVideo_ holds back a second video while one
 * is pending.
 */
#include "economy/multiplier_ctrl.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "flow/fin_de_nivel.h"
#include "flow/senales.h"
#include "platform/ads.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scenes.h"
#include "platform/timing.h"
#include "platform/tween.h"
#include "services/video_recompensado.h"
#include "state/escenas.h"

using eng::PlayerPrefs;

namespace {

// MostrarPremio takes the first zone whose bound is not below the absolute angle, so the zones
// have to stay in ascending order. At -52 degrees the value 52 passes 15 and 40 and stops at 65,
// which is X4. The last bound equals kAnguloMax, so a needle at the end of its swing still has a
// prize.
struct Zona {
  float hasta;  // upper bound of the absolute angle, inclusive
  const char* premio;
  const char* texto;
  int factor;  // 0 for the key
};
// Both sides of the centre give the same prize.
constexpr Zona kZonas[] = {
    {15.0f, "X5", "CLAIM X5", 5}, {40.0f, "KEY", "CLAIM", 0}, {65.0f, "X4", "CLAIM X4", 4},
    {92.0f, "X3", "CLAIM X3", 3}, {115.0f, "X2", "CLAIM X2", 2},
};

// The key and an unknown name both give 0, which is why Otorgar checks for KEY by name before it
// adds one.
int FactorDe(const std::string& premio) {
  for (const Zona& z : kZonas)
    if (premio == z.premio) return z.factor;
  return 0;
}

// Angles read back from a rotation come as 0..360; the scale is measured from the centre.
float AlrededorDeCero(float grados) {
  // fmod keeps the sign of its input, so both ends need folding: 300 becomes -60 and -200 becomes
  // 160.
  float a = std::fmod(grados, 360.0f);
  if (a > 180.0f) a -= 360.0f;
  if (a <= -180.0f) a += 360.0f;
  return a;
}

}  // namespace

void MultiplierCtrl::Describe(eng::TypeBuilder<MultiplierCtrl>& t) {
  t.Field("flecha", &MultiplierCtrl::flecha)
      .Field("btNoThanks", &MultiplierCtrl::btNoThanks)
      .Field("claimText", &MultiplierCtrl::claimText)
      .Field("cashValueText", &MultiplierCtrl::cashValueText)
      .Field("sprCash", &MultiplierCtrl::sprCash)
      .Field("sprKey", &MultiplierCtrl::sprKey)
      .Field("imageCash", &MultiplierCtrl::imageCash)
      .Field("max", &MultiplierCtrl::max)
      .Field("rot", &MultiplierCtrl::rot)
      .Field("goToRight", &MultiplierCtrl::goToRight)
      .Field("rotationSpeed", &MultiplierCtrl::rotationSpeed)
      .Field("canMove", &MultiplierCtrl::canMove)
      .Field("currentPrize", &MultiplierCtrl::currentPrize)
      .Field("dineroPref", &MultiplierCtrl::dineroPref)
      .Field("llavesPref", &MultiplierCtrl::llavesPref)
      .Field("desbloqueablePref", &MultiplierCtrl::desbloqueablePref)
      .Field("nivelesPasadosPref", &MultiplierCtrl::nivelesPasadosPref)
      .Field("clientesPref", &MultiplierCtrl::clientesPref)
      .Field("ultimoNivelPref", &MultiplierCtrl::ultimoNivelPref)
      .Handler("Mostrar", &MultiplierCtrl::Mostrar)
      .Handler("MostrarNoThanks", &MultiplierCtrl::MostrarNoThanks)
      .Handler("TapClaimRewarded", &MultiplierCtrl::TapClaimRewarded)
      .Handler("TapNoThanks", &MultiplierCtrl::TapNoThanks);
}

void MultiplierCtrl::OnEnable() { Listen(senales::PanelLevelComplete::OnMostrarDesbloqueo, [this] { Mostrar(); }); }

void MultiplierCtrl::Start() {
  if (flecha) {
    const eng::Vec3 e = flecha->transform()->localEulerAngles();
    rot = {e.x, e.y, AlrededorDeCero(e.z)};
  }
  if (btNoThanks) btNoThanks->SetActive(false);
}

void MultiplierCtrl::Update() {
  if (canMove) {
    const float paso = eng::Time::deltaTime() * rotationSpeed;
    if (goToRight) {
      if (rot.z > -kAnguloMax) {
        rot.z -= paso;
        // A step can overshoot the end, so the angle is pinned there before the swing turns: from
        // -114 a step of 3.2 gives -117.2, held at -115.
        if (rot.z <= -kAnguloMax) {
          rot.z = -kAnguloMax;
          goToRight = false;
        }
      }
    } else if (rot.z < kAnguloMax) {
      rot.z += paso;
      if (rot.z >= kAnguloMax) {
        rot.z = kAnguloMax;
        goToRight = true;
      }
    }
  }
  MostrarPremio(rot.z);
  if (flecha) flecha->transform()->SetLocalEulerAngles(rot);
}

void MultiplierCtrl::MostrarPremio(float angulo) {
  const float a = std::fabs(angulo);
  for (const Zona& z : kZonas) {
    if (a > z.hasta) continue;
    currentPrize = z.premio;
    if (claimText) claimText->text = z.texto;
    if (cashValueText) cashValueText->text = z.factor ? std::to_string(max * z.factor) : "100";
    if (imageCash) imageCash->sprite = z.factor ? sprCash : sprKey;
    return;
  }
}

void MultiplierCtrl::Mostrar() {
  Tweens().Scale(gameObject(), 1.2f, 0.3f).Ease(eng::Ease::OutBack);
  Invoke("MostrarNoThanks", kEsperaNoThanks);
}

void MultiplierCtrl::MostrarNoThanks() {
  if (btNoThanks && !terminado_) btNoThanks->SetActive(true);
}

void MultiplierCtrl::TapClaimRewarded() {
  // The needle stops and the prize is fixed; a second press while the video plays offers
  // nothing more, and the panel pays at most one prize.
  canMove = false;
  if (esperandoVideo_ || terminado_) return;
  // Set before the request, so that an answer given inside the call would still be the last to
  // write the flag.
  esperandoVideo_ = true;
  eng::Ads::ShowRewarded([this](std::string status, std::string, int) { RewardPlayer(status); }, "", 0, this);
}

void MultiplierCtrl::RewardPlayer(const std::string& status) {
  // A failed video frees the claim button for another try, with the needle still stopped on the
  // same prize.
  esperandoVideo_ = false;
  if (terminado_ || !EsVideoExitoso(status)) return;
  Otorgar();
  Seguir();
}

void MultiplierCtrl::Otorgar() {
  const int factor = FactorDe(currentPrize);
  if (factor > 0) {
    const int dinero = PlayerPrefs::GetInt(dineroPref, claves::dineroBarberShop12.defInt);
    // The sum is made in 64 bits so it can be clamped instead of overflowing: 2,147,483,000 plus
    // 500 times 5 is stored as 2,147,483,647.
    const long long nuevo = static_cast<long long>(dinero) + static_cast<long long>(max) * factor;
    // Money is a 32-bit count that never goes below 0.
    PlayerPrefs::SetInt(dineroPref, static_cast<int>(std::clamp<long long>(nuevo, 0, INT32_MAX)));
  } else if (currentPrize == "KEY") {
    const int llaves = PlayerPrefs::GetInt(llavesPref, claves::llaves.defInt);
    if (llaves < kLlavesMax) PlayerPrefs::SetInt(llavesPref, llaves + 1);
  }
}

void MultiplierCtrl::TapNoThanks() {
  if (terminado_) return;
  Seguir();
}

void MultiplierCtrl::Seguir() {
  terminado_ = true;
  // Once no models remain to be offered, the key count decides. It is read after Otorgar has
  // stored its prize, so a third key just won already opens the chest room.
  if (PlayerPrefs::GetInt(desbloqueablePref, claves::herramientaDesbloqueableActual.defInt) < kModelosOfrecibles) {
    OnMostrarDesbloqueo.Raise();
  } else if (PlayerPrefs::GetInt(llavesPref, claves::llaves.defInt) == kLlavesMax) {
    eng::Scenes::Load(escenas::kSalaDeCofres);
  } else {
    fin_de_nivel::CerrarNivelContado(eng::Scenes::ActiveIndex(),
                                     {nivelesPasadosPref, ultimoNivelPref, clientesPref, llavesPref});
  }
  gameObject()->SetActive(false);
}
