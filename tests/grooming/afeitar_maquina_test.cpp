// The clipper's work: the target share of the hair, the prepared hairs an earlier step left,
// the key signal at half-way, progress past 100, the tilt before the blade runs and the
// particles that linger half a second after the last hair.
#include <gtest/gtest.h>

#include "grooming_test_support.h"

namespace {

using aseo_test::Maquinita;
using aseo_test::Mundo;
using aseo_test::Oyente;

class AfeitarMaquinaTest : public ::testing::Test {
 protected:
  // The step starts (the sequencer activates it) with `preparados` prepared hairs left by an
  // earlier step, and `pelos` hairs on the head.
  void Empezar(int pelos, int preparados, bool conCabello = true) {
    VariablesEstaticas::pelosBlancos = preparados;
    maq = std::make_unique<Maquinita>(m.w, pelos, conCabello);
    for (int i = 0; i < pelos && conCabello; ++i) cabeza.push_back(maq->PeloDeCabello(i));
    for (int i = 0; i < preparados; ++i)
      crema.push_back(Maquinita::Pelo(m.w, "Crema" + std::to_string(i), capas::kPeloPreparado));
    maq->obj->SetActive(true);
    m.Frame();
  }
  // Grabs the clipper and holds it on a hair that is not part of the count until the tilt is
  // over and the circle is full: from then on every hair that touches it counts.
  void TomarYCargar() {
    m.Tocar({540, 900});
    auto* primero = Maquinita::Pelo(m.w, "Primero", capas::kPelo);
    maq->Acercar(primero);
    m.Esperar(0.6);
    ASSERT_EQ(maq->maquina->llenadoCirculo(), 1.0f);
    ASSERT_TRUE(maq->maquina->_colisionesAfeitadora);
  }
  void Pasar(std::vector<eng::Ref<eng::GameObject>>& pelos, int desde, int hasta) {
    for (int i = desde; i < hasta; ++i) {
      maq->Acercar(pelos[i].get());
      m.Frame();
    }
  }

  Mundo m;
  std::unique_ptr<Maquinita> maq;
  // Hairs read null once cut (destroyed).
  std::vector<eng::Ref<eng::GameObject>> cabeza, crema;
  Oyente<int> progreso{AfeitarMaquina::ProgresoAfeita};
  Oyente<> terminada{AfeitarMaquina::TareaTerminada};
  Oyente<> llave{AfeitarMaquina::OnSpawnLlave};
  Oyente<> puesta{AfeitarMaquina::AfeitadoraPuesta};
};

TEST_F(AfeitarMaquinaTest, EightyOfAHundredHairsFinishTheStepAndTheKeySignalComesAtForty) {
  Empezar(100, 0);
  EXPECT_EQ(maq->maquina->_pelosTotales, 100);
  EXPECT_EQ(maq->maquina->_cantidadDePelosObjetivo, 80);
  EXPECT_EQ(puesta.veces(), 1u);
  TomarYCargar();

  Pasar(cabeza, 0, 39);
  EXPECT_EQ(llave.veces(), 0u);
  Pasar(cabeza, 39, 40);
  EXPECT_EQ(llave.veces(), 1u);
  EXPECT_EQ(std::get<0>(progreso.oidos.back()), 50);

  Pasar(cabeza, 40, 79);
  EXPECT_EQ(terminada.veces(), 0u);
  EXPECT_EQ(std::get<0>(progreso.oidos.back()), 98);
  Pasar(cabeza, 79, 80);
  EXPECT_EQ(terminada.veces(), 1u);
  EXPECT_EQ(std::get<0>(progreso.oidos.back()), 100);
  EXPECT_EQ(llave.veces(), 1u);
  EXPECT_EQ(progreso.veces(), 80u);
  EXPECT_EQ(maq->maquina->_pelosCortados, 80);
  // The uncut hairs vanish with the hair object; the clipper goes away.
  EXPECT_FALSE(maq->cabello->activeSelf());
  EXPECT_FALSE(maq->obj->activeSelf());
  EXPECT_TRUE(m.Sono("PlayStepCompleted"));
}

TEST_F(AfeitarMaquinaTest, PreparedHairsMustAllBeCutAndCountTowardsTheProgress) {
  Empezar(100, 100);
  EXPECT_EQ(maq->maquina->_pelosConCrema, 100);
  TomarYCargar();

  Pasar(cabeza, 0, 100);
  EXPECT_EQ(std::get<0>(progreso.oidos.back()), 55);  // 100 of 180
  EXPECT_EQ(terminada.veces(), 0u);
  Pasar(crema, 0, 99);
  EXPECT_EQ(terminada.veces(), 0u);
  Pasar(crema, 99, 100);
  EXPECT_EQ(terminada.veces(), 1u);
  EXPECT_EQ(std::get<0>(progreso.oidos.back()), 111);  // 200 of 180: the head was over-cut
}

TEST_F(AfeitarMaquinaTest, OverCuttingOneKindWhileTheOtherIsShortReportsMoreThanAHundred) {
  Empezar(100, 10);
  TomarYCargar();
  Pasar(cabeza, 0, 100);
  Pasar(crema, 0, 5);
  EXPECT_EQ(std::get<0>(progreso.oidos.back()), 116);
  EXPECT_EQ(terminada.veces(), 0u);
}

TEST_F(AfeitarMaquinaTest, WithoutHairObjectTheFirstContactOnAFullCircleFinishes) {
  Empezar(0, 0, /*conCabello=*/false);
  EXPECT_EQ(maq->maquina->_pelosTotales, 0);
  m.Tocar({540, 900});
  auto* algo = Maquinita::Pelo(m.w, "Algo", capas::kPelo);
  maq->Acercar(algo);
  m.Esperar(0.6);
  EXPECT_EQ(terminada.veces(), 0u);  // the contact that started the circle counted nothing
  auto* otro = Maquinita::Pelo(m.w, "Otro", 0);
  maq->Acercar(otro);
  m.Frame();
  EXPECT_EQ(terminada.veces(), 1u);
  EXPECT_EQ(std::get<0>(progreso.oidos.back()), 0);  // nothing to divide by
}

TEST_F(AfeitarMaquinaTest, NothingIsCutBeforeTheCircleIsFull) {
  Empezar(10, 0);
  m.Tocar({540, 900});
  Pasar(cabeza, 0, 5);  // within the first half second
  EXPECT_EQ(maq->maquina->_pelosCortados, 0);
  EXPECT_EQ(progreso.veces(), 0u);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(cabeza[i]);
}

TEST_F(AfeitarMaquinaTest, AReleaseDuringTheTiltDoesNotStopTheBladeFromStarting) {
  Empezar(10, 0);
  m.Tocar({540, 900});
  m.Esperar(0.2);
  m.Soltar();
  EXPECT_FALSE(maq->maquina->_colisionesAfeitadora);
  EXPECT_FALSE(m.Sono("PlayTrim"));
  m.Esperar(0.4);
  EXPECT_TRUE(maq->maquina->_colisionesAfeitadora);
  EXPECT_TRUE(m.Sono("PlayTrim"));
  m.Esperar(1.0);
  EXPECT_TRUE(maq->maquina->_colisionesAfeitadora);
  EXPECT_EQ(m.sonidos.back(), "PlayTrim");  // the trimmer keeps running until the next release
  m.Tocar({540, 900});
  m.Soltar();
  EXPECT_FALSE(maq->maquina->_colisionesAfeitadora);
  EXPECT_EQ(m.sonidos.back(), "StopTrim");
}

TEST_F(AfeitarMaquinaTest, APreparedHairIsCutDuringTheTiltAHeadHairIsNot) {
  Empezar(10, 2);
  m.Tocar({540, 900});
  // The circle is already full (left so by the previous grab) while this grab still tilts.
  maq->maquina->LlenarCirculo(1.0f);
  maq->maquina->_primerContacto = true;
  ASSERT_FALSE(maq->maquina->_colisionesAfeitadora);
  maq->Acercar(cabeza[0].get());
  m.Frame();
  EXPECT_TRUE(cabeza[0]);
  EXPECT_EQ(maq->maquina->_pelosCortados, 0);
  maq->Acercar(crema[0].get());
  m.Frame();
  EXPECT_EQ(maq->maquina->_pelosBlancosCortados, 1);
  EXPECT_FALSE(crema[0]);
}

TEST_F(AfeitarMaquinaTest, ParticlesLingerHalfASecondAfterTheLastHairAndStopAtTheRelease) {
  Empezar(10, 0);
  TomarYCargar();
  Pasar(cabeza, 0, 1);
  EXPECT_TRUE(maq->particulas->isPlaying());
  m.Esperar(0.4);
  EXPECT_TRUE(maq->particulas->isPlaying());
  m.Esperar(0.15);
  EXPECT_FALSE(maq->particulas->isPlaying());

  Pasar(cabeza, 1, 2);
  EXPECT_TRUE(maq->particulas->isPlaying());
  m.Soltar();
  EXPECT_FALSE(maq->particulas->isPlaying());
  EXPECT_FALSE(VariablesEstaticas::CheckAfeitando);
}

TEST_F(AfeitarMaquinaTest, ShavingSlowsTheOrbitUntilTheRelease) {
  Empezar(10, 0);
  EXPECT_FALSE(VariablesEstaticas::CheckAfeitando);
  TomarYCargar();
  Pasar(cabeza, 0, 1);
  EXPECT_TRUE(VariablesEstaticas::CheckAfeitando);
  m.Soltar();
  EXPECT_FALSE(VariablesEstaticas::CheckAfeitando);
}

}  // namespace
