// The built-in player: where it finds things on screen, and a whole first level played from a
// fresh store through the pointer alone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/autoplay.h"
#include "app/scenario.h"
#include "engine/input_state.h"
#include "engine/modules.h"
#include "engine/prefs/sqlite_store.h"
#include "engine/world.h"
#include "platform/camera.h"
#include "platform/shared_instance.h"
#include "platform/ui.h"
#include "services/ads_manager.h"

namespace {

TEST(LocateOnScreen, FindsInterfaceByItsLayoutAndSceneObjectsThroughTheMainCamera) {
  eng::World w;
  eng::InstallEngineModules(w);
  w.GetModule<eng::InputState>()->SetScreenSize(540, 960);  // half the reference size
  auto* cam = w.CreateObject("Main Camera");
  // The camera is given the main camera tag, since scene objects are located through the main
  // camera.
  cam->tag = "MainCamera";
  cam->AddComponent<eng::Camera>();

  auto* ui = w.CreateObject("UI");
  auto* canvas = ui->AddComponent<eng::Canvas>();
  auto* boton = w.CreateObject("Boton", ui->transform(), true);
  auto* rect = boton->AddComponent<eng::RectTransform>();
  // Both anchors sit at the bottom centre, so the position (100, 300) is measured from there in
  // reference units. Halved for this screen it is 50 right of 270 and 150 up.
  rect->anchorMin = rect->anchorMax = {0.5f, 0.0f};
  rect->sizeDelta = {400, 200};
  rect->SetAnchoredPosition({100, 300});
  boton->AddComponent<eng::Image>();
  w.FinishBuilding(boton);

  auto* delante = w.CreateObject("Delante");
  delante->transform()->SetPosition({0, 0, 5});
  auto* detras = w.CreateObject("Detras");
  detras->transform()->SetPosition({0, 0, -5});
  auto* fuera = w.CreateObject("Fuera");
  fuera->transform()->SetPosition({50, 0, 5});
  // One step runs before anything is located, so layout and camera have been updated for the
  // objects just created.
  w.Step(eng::kFixedStep);

  auto p = app::LocateOnScreen(boton);
  ASSERT_TRUE(p);
  EXPECT_NEAR(p->x, 270 + 50, 0.5f);  // the reference 1080 x 1920 scaled by one half
  EXPECT_NEAR(p->y, 150, 0.5f);
  auto q = app::LocateOnScreen(delante);
  ASSERT_TRUE(q);
  // An object straight ahead of the camera lands in the middle of the 540 x 960 screen.
  EXPECT_NEAR(q->x, 270, 0.5f);
  EXPECT_NEAR(q->y, 480, 0.5f);
  EXPECT_FALSE(app::LocateOnScreen(detras)) << "behind the camera";
  EXPECT_FALSE(app::LocateOnScreen(fuera)) << "off the side of the screen";

  canvas->SetEnabled(false);
  EXPECT_FALSE(app::LocateOnScreen(boton)) << "an element under a hidden canvas is nowhere";
  // The canvas is shown again first, so the next miss can only come from the inactive object.
  canvas->SetEnabled(true);
  boton->SetActive(false);
  EXPECT_FALSE(app::LocateOnScreen(boton));
  EXPECT_FALSE(app::LocateOnScreen(nullptr));
}

std::filesystem::path CarpetaNueva() {
  // mkdtemp writes the final name into this buffer, so it has to be a modifiable array and not a
  // pointer to a literal.
  char plantilla[] = "/tmp/trimvale-autoplay-XXXXXX";
  return mkdtemp(plantilla);
}

TEST(Autoplay, AFreshStorePlaysLevelOneAndComesBackToTheHub) {
  const std::filesystem::path carpeta = CarpetaNueva();
  // The ads manager is shared by the whole process, so it is reset to keep earlier tests out of
  // this run.
  eng::SharedInstance<AdsManager>::Reset();
  app::GameConfig cfg;
  cfg.dataDir = carpeta;
  std::ostringstream out, err;
  const int rc = app::RunAutoplay(cfg, 1, out, err);
  ASSERT_EQ(rc, 0) << err.str() << out.str();
  // The time played is matched by pattern because its value is not fixed; the scenes and the
  // return to scene 1 are.
  EXPECT_THAT(out.str(), ::testing::ContainsRegex("Level 1: scenes 3-5 played in [0-9]+\\.[0-9] s of game time; "
                                                  "back in scene 1"));

  // What the player's save says afterwards, read back from the disk.
  eng::OpenResult abierto = eng::SqliteStore::Open(carpeta / "prefs.db");
  // The defaults are 0, so a key the run never saved fails the check. The last scene played is 5,
  // the end of the range 3-5.
  EXPECT_EQ(abierto.store->GetInt("ultimoNivelJugado", 0), 5);
  EXPECT_EQ(abierto.store->GetInt("Nivelespasados", 0), 1);
  EXPECT_EQ(abierto.store->GetInt("cantidadDeClientes", 0), 1);
  // The store is closed before the folder that holds its database is deleted.
  abierto.store.reset();
  std::filesystem::remove_all(carpeta);
}

}  // namespace
