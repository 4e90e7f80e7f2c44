// The built-in player finishes the level-1 cashier stage through the pointer alone, both on a
// world of its own and as the scenario step {"autoplay_stage": true}.
#include <gtest/gtest.h>

#include <sstream>

#include "app/bot/cashier_bot.h"
#include "app/scenario.h"
#include "caja_test_support.h"
#include "cashier/cliente_pago.h"

namespace {

using caja_test::Caja;
using caja_test::Registro;
using nlohmann::json;

TEST(JugadorCajaTest, PaysInGivesExactChangeAndWaitsForTheCustomerToLeave) {
  Registro r;
  Caja c;
  // The player does not advance time itself: the callback runs one frame of the scene whenever it
  // needs one.
  app::bot::CashierPlayer jugador(c.w, [&] { c.Frame(); });
  ASSERT_TRUE(jugador.Play(60));
  EXPECT_TRUE(c.BilleteCliente()->GetComponent<Billete>()->_entroAlaCaja);
  EXPECT_EQ(c.bandeja()->vuelto, 30);
  ASSERT_EQ(r.Cuantos("Vuelto.terminoVuelto"), 1u);
  ASSERT_EQ(r.Cuantos("ClientePago.SeVadelMostrador"), 1u);
  EXPECT_NEAR(r.De("ClientePago.SeVadelMostrador")[0].t - r.De("Vuelto.terminoVuelto")[0].t, 3.0, 0.02);
  EXPECT_TRUE(app::IsCashierStage(c.w));
}

TEST(JugadorCajaTest, TheScenarioStepPlaysTheStageFromBuildIndexFive) {
  // Installed before the scenario runs, so that the autoplay_stage step has a player to call.
  app::InstallCashierStagePlayer();
  std::ostringstream out, err;
  const int rc = app::RunScenario(json::parse(R"({"start_scene": 5, "steps": [{"autoplay_stage": true, "timeout": 60}]})"),
                                  "autoplay.json", {}, out, err);
  ASSERT_EQ(rc, 0) << err.str() << out.str();
  double fin = -1, salida = -1;
  std::istringstream in(out.str());
  // The output holds one JSON object per line. Lines of another kind are skipped, and the two
  // event times are kept.
  for (std::string line; std::getline(in, line);) {
    const json j = json::parse(line);
    if (j["kind"] != "event") continue;
    if (j["name"] == "Vuelto.terminoVuelto") fin = j["t"].get<double>();
    if (j["name"] == "ClientePago.SeVadelMostrador") salida = j["t"].get<double>();
  }
  // Both times start at -1, so a missing end of change stops the test here, and a missing
  // departure fails the next check because the difference turns negative.
  ASSERT_GT(fin, 0) << out.str();
  EXPECT_NEAR(salida - fin, 3.0, 0.02);
}

}  // namespace
