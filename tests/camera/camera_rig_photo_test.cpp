// The photo moment: the frame shows with the last task; the press, the flash, the post with its
// likes, and the cashier scene 3.5 s after the press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/activar_para_foto.h"
#include "camera/boton_camara.h"
#include "camera/panel_camara.h"
#include "camera/tween_likes.h"
#include "engine/services/services.h"
#include "grooming/cambiar_de_herramienta.h"
#include "platform/shared_instance.h"
#include "platform/ui.h"
#include "services/ads_manager.h"
#include "tests/camera/camera_rig_support.h"

namespace {

// Plays the photo moment in a small world and checks what shows and when. The rig builds the
// frame, flash, post and button in code; its handlers on the static signals write into `senales`
// in the order they are raised, and the service tracer collects analytics. A test raises
// `UltimaTareaTerminada`, calls `Foto()`, then advances the clock to either side of each expected
// change. The last test drives a likes counter alone, without the rig.
struct RigFoto {
  MundoDeCamaras m{4};
  eng::GameObject* marco;
  eng::Image* imagenMarco;
  eng::GameObject* boton;
  BotonCamara* foto;
  eng::GameObject* flash;
  eng::GameObject* post;
  TweenLikes* likes;
  std::vector<std::string> senales;
  std::vector<eng::HandlerId> ids;
  std::vector<nlohmann::ordered_json> analytics;

  RigFoto() {
    eng::SharedInstance<AdsManager>::Reset();
    eng::SetServiceTracer([this](const nlohmann::ordered_json& j) {
      if (j["kind"] == "analytics") analytics.push_back(j);
    });
    m.w.CreateObject("AdsManager")->AddComponent<AdsManager>();
    marco = m.w.CreateObject("MarcoFoto");
    imagenMarco = marco->AddComponent<eng::Image>();
    imagenMarco->SetEnabled(false);
    marco->AddComponent<PanelCamara>()->imagen = imagenMarco;

    flash = m.w.CreateObject("Flash");
    flash->SetActive(false);
    // The post, like the button below, is closed with `FinishBuilding` only after its fields are
    // set, so it is complete by then.
    post = m.w.CreateObject("PanelIG", nullptr, true);
    post->SetActive(false);
    post->AddComponent<eng::Text>();
    likes = post->AddComponent<TweenLikes>();
    likes->min = 120;
    likes->max = 987;
    likes->duracion = 2.0f;
    m.w.FinishBuilding(post);

    boton = m.w.CreateObject("BotonFoto", nullptr, true);
    boton->SetActive(false);
    foto = boton->AddComponent<BotonCamara>();
    foto->Flash = flash;
    foto->PanelIG = post;
    m.w.FinishBuilding(boton);
    m.w.CreateObject("MostrarFoto")->AddComponent<ActivarParaFoto>()->objetos = {boton};

    ids.push_back(BotonCamara::CamaraOn.Add([this](bool on) { senales.push_back(on ? "CamaraOn(true)" : "CamaraOn(false)"); }));
    ids.push_back(BotonCamara::SacoFoto.Add([this] { senales.push_back("SacoFoto"); }));
    m.w.Step(MundoDeCamaras::dt);
  }
  // The signals are static and their handlers, like the tracer, capture `this`, so they must be
  // removed before the rig goes. `ids` follows the order of adding: 0 is `CamaraOn`, 1 is
  // `SacoFoto`.
  ~RigFoto() {
    BotonCamara::CamaraOn.Remove(ids[0]);
    BotonCamara::SacoFoto.Remove(ids[1]);
    eng::SetServiceTracer(nullptr);
    eng::SharedInstance<AdsManager>::Reset();
  }
  std::string Likes() const { return post->GetComponent<eng::Text>()->text; }
};

TEST(FotoGrooming, TheLastTaskShowsTheFrameAndThePhotoButton) {
  RigFoto r;
  EXPECT_FALSE(r.boton->activeSelf());
  CambiarDeHerramienta::UltimaTareaTerminada.Raise();
  EXPECT_TRUE(r.imagenMarco->enabled());
  EXPECT_TRUE(r.boton->activeSelf());
  EXPECT_EQ(r.senales, (std::vector<std::string>{"CamaraOn(false)"})) << "the player may now drag the view";
}

TEST(FotoGrooming, TheTimelineAfterThePress) {
  RigFoto r;
  CambiarDeHerramienta::UltimaTareaTerminada.Raise();
  r.m.w.Step(MundoDeCamaras::dt);
  // Drops the `CamaraOn(false)` of the last task, so the lists below hold only what the press
  // raises.
  r.senales.clear();

  r.foto->Foto();  // t = 0
  EXPECT_TRUE(r.flash->activeSelf());
  // The checks at 0.45 and 0.55 s bracket the change from flash to post at half a second.
  r.m.w.Advance(0.45);
  EXPECT_TRUE(r.flash->activeSelf());
  EXPECT_FALSE(r.post->activeSelf());
  EXPECT_TRUE(r.senales.empty());

  r.m.w.Advance(0.1);  // t = 0.55
  EXPECT_FALSE(r.flash->activeSelf());
  EXPECT_FALSE(r.boton->activeSelf());
  EXPECT_TRUE(r.post->activeSelf());
  EXPECT_EQ(r.senales, (std::vector<std::string>{"CamaraOn(true)", "SacoFoto"}));

  r.m.w.Advance(1.0);
  // At t = 1.55 the two-second count is about half done. `stoi` reads the leading digits and stops
  // at " likes".
  const int aMitad = std::stoi(r.Likes());
  EXPECT_GT(aMitad, 120);
  EXPECT_LT(aMitad, 987);
  r.m.w.Advance(1.5);  // t = 3.05: the count is over
  EXPECT_EQ(r.Likes(), "987 likes");
  // Checked at 3.05 and again at 3.55 s, so a load that comes early fails as surely as one that
  // comes late.
  EXPECT_TRUE(r.m.cargadas.empty());
  EXPECT_TRUE(r.analytics.empty());

  r.m.w.Advance(0.5);  // t = 3.55
  EXPECT_EQ(r.m.cargadas, (std::vector<int>{5})) << "the level's cashier scene";
  ASSERT_EQ(r.analytics.size(), 1u);
  EXPECT_EQ(r.analytics[0]["subLevel"], "Barber");
}

TEST(FotoGrooming, LeavingTheSceneDropsWhatThePhotoScheduled) {
  RigFoto r;
  CambiarDeHerramienta::UltimaTareaTerminada.Raise();
  r.foto->Foto();
  r.m.w.Advance(1.0);
  r.m.w.LoadSceneNow(1);  // back to the hub before the post is over
  // Forgets the loads so far; the 3 s that follow reach t = 4, past the moment the cashier scene
  // was due.
  r.m.cargadas.clear();
  r.m.w.Advance(3.0);
  EXPECT_TRUE(r.m.cargadas.empty());
  EXPECT_TRUE(r.analytics.empty());
}

TEST(TweenLikes, CountsWholeLikesEndingExactlyAtMax) {
  MundoDeCamaras m;
  auto* g = m.w.CreateObject("Likes", nullptr, true);
  auto* texto = g->AddComponent<eng::Text>();
  auto* likes = g->AddComponent<TweenLikes>();
  likes->min = 0;
  likes->max = 7;
  likes->duracion = 0.7f;
  m.w.FinishBuilding(g);
  std::vector<std::string> vistos;
  for (int i = 0; i < 60; ++i) {
    m.w.Step(MundoDeCamaras::dt);
    // Keeps a text only when it differs from the last one kept, so `vistos` is the sequence of
    // counts shown; the empty test must come first because `back()` needs an element.
    if (vistos.empty() || vistos.back() != texto->text) vistos.push_back(texto->text);
  }
  EXPECT_EQ(vistos.back(), "7 likes");
  for (auto& v : vistos) EXPECT_EQ(v.find('.'), std::string::npos) << v;
}

}  // namespace
