/*
 * Works a cashier counter with a simulated finger, reading the scene afresh before each move
 * instead of keeping a plan. Play runs three phases under one deadline: pay in until change bills
 * can be taken, give change until the tray is finished or gone, then wait for the customer-left
 * event. Drag turns world points into screen points for the first two phases, and ChooseBill picks
 * what to drag from the amount RemainingChange reads. Time moves on only through the frame
 * callback, so waiting loops have to run a frame on each idle turn.
 */
#include "app/bot/cashier_bot.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/scenario.h"
#include "cashier/billete.h"
#include "cashier/billete_vuelto.h"
#include "cashier/cajonde100.h"
#include "cashier/canas_vuelto.h"
#include "cashier/cliente_pago.h"
#include "cashier/vuelto.h"
#include "engine/input_state.h"
#include "engine/world.h"
#include "platform/camera.h"
#include "platform/physics.h"

namespace app {

namespace {

constexpr int kFramesToTarget = 24;   // the finger's trip across the counter
constexpr int kFramesToSettle = 20;   // small corrections once over the target
constexpr float kCloseEnough = 0.01f;

template <class T>
std::vector<T*> Live(eng::World& world) {
  std::vector<T*> out;
  for (eng::GameObject* g : world.AllObjects(false))
    for (T* c : g->GetComponents<T>())
      if (c->isActiveAndEnabled()) out.push_back(c);
  return out;
}

template <class T>
T* First(eng::World& world) {
  auto all = Live<T>(world);
  return all.empty() ? nullptr : all.front();
}

eng::Collider* ColliderOf(eng::GameObject* g) { return g ? g->GetComponent<eng::Collider>() : nullptr; }

// `g` must not be null here, although ColliderOf accepts null. Drag also takes a change from true
// to false as the sign that the carried object was taken.
bool Grabbable(eng::GameObject* g) {
  eng::Collider* c = ColliderOf(g);
  return g->activeInHierarchy() && c && c->enabled();
}

// Empty without a main camera, for a point level with or behind it, and for one outside the
// picture; the picture's edges still count as inside.
std::optional<eng::Vec2> OnScreen(eng::Vec3 world) {
  eng::Camera* cam = eng::Camera::main();
  if (!cam) return std::nullopt;
  const eng::Vec3 s = cam->WorldToScreenPoint(world);
  if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > cam->pixelWidth() || s.y > cam->pixelHeight()) return std::nullopt;
  return eng::Vec2(s.x, s.y);
}

eng::Vec3 CenterOf(eng::GameObject* g) {
  if (eng::Collider* c = ColliderOf(g)) return c->bounds().center();
  return g->transform()->position();
}

// What the change counter reads ("$ 30" -> 30), else what the tray still waits for.
int RemainingChange(eng::World& world, Vuelto& tray) {
  if (CanasVuelto* counter = First<CanasVuelto>(world); counter && counter->texto) {
    const std::string& t = counter->texto->text;
    const size_t at = t.find_first_of("0123456789");
    // Only a minus directly before the first digit counts: "$ -5" gives -5, while "$ 30" has a
    // space there and gives 30.
    int n = 0;
    if (at != std::string::npos && std::from_chars(t.data() + at, t.data() + t.size(), n).ec == std::errc())
      return (at > 0 && t[at - 1] == '-') ? -n : n;
  }
  return tray.vueltoADar - tray.vuelto;
}

// The bill to give next: the largest one of the fewest bills that make the change exactly.
BilleteVuelto* ChooseBill(const std::vector<BilleteVuelto*>& bills, int remaining) {
  // Searches combinations instead of taking the largest bill that fits. For 60 with bills 50, 20,
  // 20, 20, starting with 50 leaves 10, which nothing fills, so 20+20+20 wins and a 20 is
  // returned. Null when no exact sum exists or nothing is owed.
  std::vector<BilleteVuelto*> sorted = bills;
  std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->valor > b->valor; });
  std::vector<BilleteVuelto*> best, current;
  auto search = [&](auto& self, size_t from, int left) -> void {
    if (left == 0) {
      // Only a strictly shorter set replaces the best, so on a tie the one found first, starting
      // with the larger bill, stays.
      if (best.empty() || current.size() < best.size()) best = current;
      return;
    }
    // At least one more bill is needed from here, so this branch can no longer beat the best.
    if (!best.empty() && current.size() + 1 >= best.size()) return;
    for (size_t i = from; i < sorted.size(); ++i) {
      if (sorted[i]->valor > left) continue;
      // Comparing against `from` skips equal bills only as alternatives at the same depth; a
      // deeper call may still add a second bill of that value.
      if (i > from && sorted[i]->valor == sorted[i - 1]->valor) continue;  // same choice again
      current.push_back(sorted[i]);
      self(self, i + 1, left - sorted[i]->valor);
      current.pop_back();
    }
  };
  if (remaining > 0) search(search, 0, remaining);
  return best.empty() ? nullptr : best.front();
}

}  // namespace

bool IsCashierStage(eng::World& world) { return First<Vuelto>(world) != nullptr; }

namespace bot {

// True means the press was made and released, not that the object landed; callers look at the
// scene for that.
bool CashierPlayer::Drag(eng::GameObject* obj, eng::Vec3 target) {
  const auto start = OnScreen(obj->transform()->position());
  if (!start) return false;
  auto taken = [&] { return !Grabbable(obj); };
  // Where the target is on screen at the height the carried bill moves at.
  auto aimAt = [&]() -> std::optional<eng::Vec2> {
    const eng::Vec3 p = obj->transform()->position();
    return OnScreen(eng::Vec3(target.x, p.y, target.z));
  };

  eng::Vec2 finger = *start;
  input_.PointerMove(finger);
  input_.PointerDown(0, finger);
  Frame();
  const auto first = aimAt();
  // With the target off screen the object is released where it was pressed, and the result is
  // still true.
  if (first) {
    for (int i = 1; i <= kFramesToTarget && !taken(); ++i) {
      const float f = static_cast<float>(i) / kFramesToTarget;
      finger = *start + (*first - *start) * f;
      input_.PointerMove(finger);
      Frame();
    }
    // The bill sits under the finger at its own depth, which shifts as it moves: nudge the
    // finger by what is still missing on screen.
    for (int i = 0; i < kFramesToSettle && !taken(); ++i) {
      const eng::Vec3 p = obj->transform()->position();
      if (glm::length(eng::Vec2(target.x - p.x, target.z - p.z)) < kCloseEnough) break;
      const auto aim = aimAt();
      const auto now = OnScreen(p);
      if (!aim || !now) break;
      // The finger moves by the remaining error, not to the aim itself: with the bill at x 404 and
      // the aim at 410, it shifts 6 pixels from wherever it is.
      finger += *aim - *now;
      input_.PointerMove(finger);
      Frame();
    }
  }
  input_.PointerUp(0, finger);
  Frame();
  return true;
}

bool CashierPlayer::Play(double timeoutSeconds) {
  SetDeadline(timeoutSeconds);
  bool customerLeft = false;
  // Subscribed before the first phase so an early departure isn't missed. The handler refers to a
  // local variable, so it must be removed on every return, timeouts included.
  const auto leaving = ClientePago::SeVadelMostrador.Add([&] { customerLeft = true; });
  struct Unsubscribe {
    eng::HandlerId id;
    ~Unsubscribe() { ClientePago::SeVadelMostrador.Remove(id); }
  } unsubscribe{leaving};

  auto changeBills = [&] {
    std::vector<BilleteVuelto*> out;
    for (BilleteVuelto* b : Live<BilleteVuelto>(world_))
      if (!b->_billeteEntregado && Grabbable(b->gameObject()) && OnScreen(b->transform()->position())) out.push_back(b);
    return out;
  };
  auto tillOpen = [&] { return !changeBills().empty(); };

  // Paying in: every bill the customer laid down (once it shows) goes into the till.
  while (!tillOpen()) {
    if (TimeUp()) return false;
    Cajonde100* till = First<Cajonde100>(world_);
    Billete* bill = nullptr;
    for (Billete* b : Live<Billete>(world_))
      if (!b->_entroAlaCaja && b->sprite && b->sprite->enabled() && Grabbable(b->gameObject())) bill = b;
    if (!till || !bill) {
      Frame();
      continue;
    }
    // A failed Drag has run no frame, so one is run here; otherwise the loop would spin on an
    // unchanged scene.
    if (!Drag(bill->gameObject(), CenterOf(till->gameObject()))) Frame();
  }

  // Giving change: a bill at a time, waiting for each to land before the next.
  for (;;) {
    Vuelto* tray = First<Vuelto>(world_);
    if (!tray || tray->_terminoVuelto) break;
    if (TimeUp()) return false;
    const int before = RemainingChange(world_, *tray);
    BilleteVuelto* bill = ChooseBill(changeBills(), before);
    if (!bill) {
      Frame();
      continue;
    }
    if (!Drag(bill->gameObject(), CenterOf(tray->gameObject()))) {
      Frame();
      continue;
    }
    // A bill no longer marked as given ends the wait as well, so one that missed the tray can be
    // chosen again.
    WaitFor([&] { return tray->_terminoVuelto || RemainingChange(world_, *tray) != before || !bill->_billeteEntregado; },
            1.5);
  }

  // The customer dances, then leaves the counter.
  while (!customerLeft) {
    if (TimeUp()) return false;
    Frame();
  }
  return true;
}

}  // namespace bot

bool PlayCashierStage(Game& game, double timeoutSeconds, std::ostream& out) {
  (void)out;
  bot::CashierPlayer player(game.world(), [stepper = game.Stepper()]() mutable { stepper.Frame(); });
  return player.Play(timeoutSeconds);
}

void InstallCashierStagePlayer() {
  SetStagePlayer([](Game& game, double timeout, std::ostream& out) {
    // Checked first, because without a tray Play would normally wait out its whole deadline and
    // report a timeout instead.
    if (!IsCashierStage(game.world())) return StageResult::kNotAStage;
    return PlayCashierStage(game, timeout, out) ? StageResult::kDone : StageResult::kTimedOut;
  });
}

}  // namespace app
