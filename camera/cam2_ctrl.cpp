/*
 * Copies the field of view one way each frame, after Awake and Start have filled whichever camera
 * references were left empty.
 */
#include "camera/cam2_ctrl.h"

void Cam2Ctrl::Describe(eng::TypeBuilder<Cam2Ctrl>& t) {
  t.Field("cam2", &Cam2Ctrl::cam2).Field("mainCam", &Cam2Ctrl::mainCam);
}

void Cam2Ctrl::Awake() {
  if (!cam2) cam2 = gameObject()->GetComponent<eng::Camera>();
}

void Cam2Ctrl::Start() {
  if (!mainCam) mainCam = eng::Camera::main();
}

void Cam2Ctrl::Update() {
  if (cam2 && mainCam) cam2->fieldOfView = mainCam->fieldOfView;
}
