/*
 * Keeps a single object alive across scenes that schedules a reminder when the game loses focus
 * and reports openings that came from one. Awake settles which copy is the keeper; the later
 * callbacks act only when registrado_ is true.
 */
#include "rewards/daily_first_time_show.h"

#include <chrono>

#include "platform/analytics.h"
#include "platform/log.h"
#include "platform/notifications.h"
#include "platform/prefs.h"
#include "platform/shared_instance.h"

DailyFirstTimeShow* DailyFirstTimeShow::Instance() { return eng::SharedInstance<DailyFirstTimeShow>::Get(); }

void DailyFirstTimeShow::Describe(eng::TypeBuilder<DailyFirstTimeShow>& t) {
  t.Field("firstTimePref", &DailyFirstTimeShow::firstTimePref);
}

void DailyFirstTimeShow::Awake() {
  if (Instance() && Instance() != this) {
    eng::Destroy(gameObject());
    return;
  }
  // Detached before claiming, so the keeper does not go down with a parent from the scene.
  gameObject()->transform()->SetParent(nullptr);
  registrado_ = eng::SharedInstance<DailyFirstTimeShow>::Claim(this, eng::LaterCopy::DestroyItself, true);
  eng::Log("First time");
  // Read before Start stores 1, so the field keeps the value from before this launch.
  firstTimeGameOpen = eng::PlayerPrefs::GetInt(firstTimePref, claves::firstTimeGameOpen.defInt);
}

void DailyFirstTimeShow::OnDestroy() {
  // A rejected copy is destroyed too; without this check it would release the real keeper's claim.
  if (registrado_) eng::SharedInstance<DailyFirstTimeShow>::Release(this);
}

void DailyFirstTimeShow::AbiertoDesdeNotificacion() {
  if (eng::Notifications::OpenedFromData() == kDatosNotificacion) eng::Analytics::DesignEvent("Notifications:Open");
}

void DailyFirstTimeShow::Start() {
  if (!registrado_) return;
  eng::Notifications::Initialize();
  AbiertoDesdeNotificacion();
  eng::PlayerPrefs::SetInt(firstTimePref, 1);
}

void DailyFirstTimeShow::OnApplicationFocus(bool focused) {
  if (!registrado_) return;
  if (focused) {
    AbiertoDesdeNotificacion();
    eng::Notifications::Initialize();
    return;
  }
  eng::LocalNotification n;
  n.title = "Trimvale";
  n.text = "Your Trimvale has generated offline revenue! Grab it now!";
  n.smallIcon = "icon_0";
  n.largeIcon = "icon_1";
  n.delay = std::chrono::hours(kHorasAviso);
  // The same text AbiertoDesdeNotificacion compares with, which is how an opening is recognised.
  n.data = kDatosNotificacion;
  eng::Notifications::Schedule(n);
}
