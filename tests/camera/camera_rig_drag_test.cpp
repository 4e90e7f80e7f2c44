// The drag rig on the main camera: dragging turns the camera around its target, holding a tool
// (or the shine, or the taken photo) switches the drag off, and the tweezers zoom in; the
// overlay camera follows the zoom; the photo hint shows once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "camera/boton_camara.h"
#include "camera/cam2_ctrl.h"
#include "camera/control_de_camara.h"
#include "camera/movimineto_de_camara.h"
#include "camera/tutorial_camara.h"
#include "grooming/cambiar_de_herramienta.h"
#include "grooming/manipular_afeitadora.h"
#include "grooming/senales.h"
#include "grooming/spawn_brillo.h"
#include "tests/camera/camera_rig_support.h"

namespace {

// The main camera with the drag and the zoom control on it, 1.2 behind its target and 0.07 above
// it. Field of view and position are set before ControlDeCamara is added, because they are the
// start it returns to: fovinicial reads 50, and a zoom puts z back to -1.2.
struct RigDirecto {
  MundoDeCamaras m;
  eng::Camera* cam;
  MoviminetoDeCamara* arrastre;
  ControlDeCamara* control;
  RigDirecto() {
    m.Pantalla(1080);
    cam = m.Principal();
    cam->fieldOfView = 50;
    cam->transform()->SetPosition(eng::Vec3(0, 1.57f, -1.2f));
    arrastre = cam->gameObject()->AddComponent<MoviminetoDeCamara>();
    arrastre->target = m.Objetivo();
    m.Objetivo()->transform()->SetPosition(eng::Vec3(0, 1.5f, 0));
    arrastre->distanceToTarget = 1.2f;
    control = cam->gameObject()->AddComponent<ControlDeCamara>();
    m.w.Step(MundoDeCamaras::dt);
  }
  float Rumbo() const { return cam->transform()->eulerAngles().y; }
};

TEST(MoviminetoDeCamara, DraggingHalfTheScreenTurnsAQuarterCircleAroundTheTarget) {
  RigDirecto r;
  r.m.Bajar({200, 900});
  // Ten moves of 54 px on a 1080 px wide screen turn the camera 9 degrees each, 90 in all.
  for (int i = 1; i <= 10; ++i) r.m.Mover({200 + 54.0f * i, 900});  // 540 px to the right
  EXPECT_NEAR(r.Rumbo(), 90.0f, 0.01f);
  const eng::Vec3 p = r.cam->transform()->position();
  const eng::Vec3 objetivo(0, 1.5f, 0);
  EXPECT_NEAR(std::hypot(p.x - objetivo.x, p.z - objetivo.z), 1.2f, 1e-4);
  EXPECT_NEAR(p.y, 1.57f, 1e-4) << "a little above the target";
  EXPECT_NEAR(p.x, -1.2f, 1e-4) << "facing +X, so it stands on the target's -X side";
  r.m.Subir();
  r.m.Mover({900, 900});
  EXPECT_NEAR(r.Rumbo(), 90.0f, 0.01f) << "moving without holding turns nothing";
}

TEST(ControlDeCamara, HoldingAToolSwitchesTheDragOffUntilTheToolIsOutOfTheWay) {
  RigDirecto r;
  EXPECT_EQ(r.control->fovinicial, 50.0f);
  ManipularAfeitadora::MoviendoHerraminta.Raise(true);
  EXPECT_FALSE(r.arrastre->enabled());
  r.m.Bajar({200, 900});
  // The same 540 px that turn the camera 90 degrees in the test above; with the drag disabled the
  // yaw stays 0.
  r.m.Mover({740, 900});
  EXPECT_EQ(r.Rumbo(), 0.0f);
  r.m.Subir();
  ManipularAfeitadora::MoviendoHerraminta.Raise(false);
  EXPECT_TRUE(r.arrastre->enabled());

  SpawnBrillo::Brillando.Raise(true);
  EXPECT_FALSE(r.arrastre->enabled());
  SpawnBrillo::Brillando.Raise(false);
  BotonCamara::CamaraOn.Raise(false);
  EXPECT_TRUE(r.arrastre->enabled()) << "the photo button lets the player look around";
  BotonCamara::CamaraOn.Raise(true);
  EXPECT_FALSE(r.arrastre->enabled());
}

// A tool that only exists here: its handle's signal is on the list the cameras walk, so holding
// it switches the drag off as the shipped tools do.
senales::EventoHerramienta gHerramientaNueva{"HerramientaNueva.MoviendoHerraminta"};

TEST(ControlDeCamara, EveryToolOnTheListSwitchesTheDragOffANewOneIncluded) {
  RigDirecto r;
  const auto& lista = senales::Herramientas::Moviendo();
  // Without this check an empty list would let the loop below pass with nothing tried.
  for (senales::EventoHerramienta* e : {&ManipularAfeitadora::MoviendoHerraminta, &gHerramientaNueva})
    EXPECT_NE(std::find(lista.begin(), lista.end(), e), lista.end()) << e->name();
  for (senales::EventoHerramienta* moviendo : lista) {
    SCOPED_TRACE(std::string(moviendo->name()));
    moviendo->Raise(true);
    EXPECT_FALSE(r.arrastre->enabled());
    // Each signal is released before the next is raised, so every entry starts from an enabled
    // drag and its own true is what turns it off.
    moviendo->Raise(false);
    EXPECT_TRUE(r.arrastre->enabled());
  }
}

TEST(ControlDeCamara, TheTweezersZoomInSmoothlyAtTheFirstStepAndAtOnceLater) {
  {
    RigDirecto r;
    // Index 0 takes the slow path: the view holds at 50 for 0.3 s, then narrows to 28, done by
    // 0.85 s. AlejarCamara has no such ramp and gives 50 back within the call.
    VariablesEstaticas::herramientaActual = 0;
    r.control->AcercarCamara();
    EXPECT_FALSE(r.arrastre->enabled());
    r.m.w.Advance(0.3);
    EXPECT_FLOAT_EQ(r.cam->fieldOfView, 50.0f) << "waits 0.3 s";
    r.m.w.Advance(0.55);
    EXPECT_FLOAT_EQ(r.cam->fieldOfView, 28.0f);
    r.control->AlejarCamara();
    EXPECT_FLOAT_EQ(r.cam->fieldOfView, 50.0f);
  }
  {
    RigDirecto r;
    VariablesEstaticas::herramientaActual = 2;
    // Moved away first, so that z = -1.2 afterwards can only come from AcercarCamara putting the
    // camera back. With index 2 both changes happen inside the call, without a time step.
    r.cam->transform()->SetPosition(eng::Vec3(3, 3, 3));
    r.control->AcercarCamara();
    EXPECT_FLOAT_EQ(r.cam->fieldOfView, 28.0f);
    EXPECT_NEAR(r.cam->transform()->position().z, -1.2f, 1e-5) << "back where it started";
  }
  {
    RigDirecto r;
    r.control->camaraZoom = r.m.Fija("Zoom", 0);
    r.control->AcercarCamara();
    EXPECT_TRUE(r.arrastre->enabled()) << "a rig with its own zoom camera is left alone";
    // One second outlasts the 0.85 s of the slow zoom, so a delayed change would show up here as
    // well.
    r.m.w.Advance(1.0);
    EXPECT_FLOAT_EQ(r.cam->fieldOfView, 50.0f);
  }
}

TEST(ControlDeCamara, TheTweezersStepZoomsInAndItsEndZoomsBackOut) {
  RigDirecto r;
  VariablesEstaticas::herramientaActual = 2;
  senales::UsarPinza::AcercarCamara.Raise();
  EXPECT_FLOAT_EQ(r.cam->fieldOfView, 28.0f);
  senales::UsarPinza::TareaTerminada.Raise();
  EXPECT_FLOAT_EQ(r.cam->fieldOfView, 50.0f);
}

TEST(Cam2Ctrl, TheOverlayCameraFollowsTheMainCamerasZoom) {
  RigDirecto r;
  auto* overlay = r.m.w.CreateObject("Overlay", nullptr, true);
  overlay->AddComponent<eng::Camera>();
  auto* ctrl = overlay->AddComponent<Cam2Ctrl>();
  // Both components are attached before the object is finished; by the end of the next step
  // Cam2Ctrl has found the main camera, which the test never assigns.
  r.m.w.FinishBuilding(overlay);
  r.m.w.Step(MundoDeCamaras::dt);
  ASSERT_EQ(ctrl->mainCam.get(), r.cam);
  r.cam->fieldOfView = 33;
  r.m.w.Step(MundoDeCamaras::dt);
  EXPECT_EQ(ctrl->cam2->fieldOfView, 33.0f);
}

struct RigPista {
  MundoDeCamaras m;
  eng::GameObject* panel;
  TutorialCamara* tuto;
  explicit RigPista(int visto) {
    // Stored before TutorialCamara exists, so the flag is there whenever the component reads it; 0
    // leaves the key absent, as for a player who has not seen the hint.
    if (visto) m.store.SetInt("tutochekcamara", visto);
    panel = m.w.CreateObject("PanelTutoCamara");
    panel->SetActive(false);
    tuto = m.w.CreateObject("TutorialCamara")->AddComponent<TutorialCamara>();
    tuto->panelTutoCamara = panel;
    m.w.Step(MundoDeCamaras::dt);
  }
};

TEST(TutorialCamara, TheHintShowsOnceAndGoesTwoSecondsAfterTheNextTouch) {
  RigPista r(0);
  CambiarDeHerramienta::UltimaTareaTerminada.Raise();
  EXPECT_TRUE(r.panel->activeSelf());
  r.m.w.Advance(3.0);
  EXPECT_TRUE(r.panel->activeSelf()) << "stays until the player touches the screen";
  // The two seconds count from this touch, not from the signal 3 s earlier: 1.9 s later the panel
  // is still up, at 2.05 s it is gone.
  r.m.Bajar({540, 900});
  r.m.Subir();
  r.m.w.Advance(1.9);
  EXPECT_TRUE(r.panel->activeSelf());
  r.m.w.Advance(0.15);
  EXPECT_FALSE(r.panel->activeSelf());
  EXPECT_EQ(r.m.store.GetInt("tutochekcamara", 0), 1);
}

TEST(TutorialCamara, AHintAlreadySeenNeverShows) {
  RigPista r(1);
  CambiarDeHerramienta::UltimaTareaTerminada.Raise();
  EXPECT_FALSE(r.panel->activeSelf());
  EXPECT_FALSE(r.tuto->_panelActivo);
}

}  // namespace
