#pragma once
// Registers the camera components (touch orbit, rigs and blends, the photo moment).
void RegisterCameraRigComponents();
