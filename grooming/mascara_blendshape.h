// The face mask's peel (the step object on layer 17): a drag that begins on the mask starts the
// peel animation of the mask mesh; the mask object goes away after twice the first clip's length,
// and its going away, by whatever cause, completes the step.
#pragma once

#include <vector>

#include "grooming/senales.h"
#include "platform/animation.h"
#include "platform/object.h"
#include "platform/registry.h"

class MascaraBlendshape : public eng::Behaviour, public senales::MascaraBlendshape {
 public:
  eng::Ref<eng::Animator> _anim;        // plays the peel once enabled; left disabled by the author
  std::vector<eng::AnimationClip> clip; // the animator's clips
  bool _inicioAnimacion = false;

  // Starts the peel.
  void QuitarMascara();
  // Deactivates the peel object after `segundos`.
  void ApagarMascara(float segundos);
  // The timed deactivation.
  void Delay();

  // How long the peel lasts: twice the first clip.
  float DuracionPelado() const;

  static void Describe(eng::TypeBuilder<MascaraBlendshape>& t);

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnPointerDrag() override;

 private:
  bool pelando_ = false;
};
