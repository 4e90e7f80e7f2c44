// Sections: 1. trace output  2. reading the file  3. steps  4. the run
#include "app/scenario.h"

#include <fmt/format.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <random>
#include <algorithm>
#include <sstream>

#include "app/game.h"
#include "app/trace_hooks.h"
#include "engine/world.h"
#include "platform/events.h"
#include "platform/log.h"
#include "platform/registry.h"
#include "platform/scenes.h"
#include "state/claves.h"
#include "state/escenas.h"

namespace app {

using nlohmann::json;

namespace {

// Both players are process-wide and stay empty until SetStagePlayer and SetLevelsPlayer fill them.
// The autoplay steps test them first and stop the run with BadScenario when one is not there.
StagePlayer g_stagePlayer;
LevelsPlayer g_levelsPlayer;

// ---------------------------------------------------------------------------------------------
// 1. Trace output

// The length of the UTF-8 sequence at `at`, or 0 when it is not a valid one (overlong forms,
// surrogates and code points past U+10FFFF included).
size_t Utf8Length(std::string_view s, size_t at) {
  // The lead byte gives the length and the range allowed for the second byte; later bytes must be
  // 80 to BF. E2 82 AC gives 3, while E2 82 at the end of the text gives 0. `at` must lie inside
  // the text, because its byte is read before any size check.
  const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char c = b(at);
  if (c < 0x80) return 1;
  size_t n = 0;
  // C0 and C1 are no lead bytes below, because they could only begin overlong forms. For the same
  // reason E0 needs a second byte from A0 up, and F0 one from 90 up. ED stops at 9F, since ED A0
  // 80 would be the surrogate U+D800, and F4 stops at 8F, since F4 8F BF BF is U+10FFFF.
  unsigned lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) n = 2;
  else if (c >= 0xE0 && c <= 0xEF) { n = 3; if (c == 0xE0) lo = 0xA0; if (c == 0xED) hi = 0x9F; }
  else if (c >= 0xF0 && c <= 0xF4) { n = 4; if (c == 0xF0) lo = 0x90; if (c == 0xF4) hi = 0x8F; }
  else return 0;
  // Has to come before the reads below, which would run past the end of a text cut off in the
  // middle of a sequence.
  if (at + n > s.size()) return 0;
  if (b(at + 1) < lo || b(at + 1) > hi) return 0;
  for (size_t i = 2; i < n; ++i)
    if (b(at + i) < 0x80 || b(at + i) > 0xBF) return 0;
  return n;
}

// Text as it may be printed: each byte that is not part of valid UTF-8 becomes "\\xNN".
std::string EscapeBadUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    if (const size_t n = Utf8Length(s, i)) {
      out.append(s, i, n);
      i += n;
    } else {
      // Just one byte is passed over after a failure, so the search goes on at the very next one.
      // The bytes 61 FF 62 become "a\xFFb", and a cut-off E2 82 becomes "\xE2\x82".
      out += fmt::format("\\x{:02X}", static_cast<unsigned char>(s[i]));
      ++i;
    }
  }
  return out;
}

// Copies the whole tree, passing texts and keys alike through EscapeBadUtf8; numbers, booleans and
// null come back unchanged. The copy is an ordered_json too, so the fields keep their order.
nlohmann::ordered_json Mended(const nlohmann::ordered_json& j) {
  if (j.is_string()) return EscapeBadUtf8(j.get_ref<const std::string&>());
  if (j.is_array()) {
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    for (const auto& v : j) a.push_back(Mended(v));
    return a;
  }
  if (j.is_object()) {
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    for (auto it = j.begin(); it != j.end(); ++it) o[EscapeBadUtf8(it.key())] = Mended(it.value());
    return o;
  }
  return j;
}

// One trace line. A text that is not valid UTF-8 (a hand-edited store value, a log line quoting
// one) is printed with its bad bytes escaped rather than stopping the run.
std::string DumpEscaped(const nlohmann::ordered_json& line) {
  // dump() throws type_error on invalid UTF-8, so the copy made by Mended is paid for only by a
  // line that needs it.
  try {
    return line.dump();
  } catch (const nlohmann::json::type_error&) {
    return Mended(line).dump();
  }
}

class Trace {
 public:
  // Takes a reference to the caller's pointer, not its value: RunScenario builds the trace before
  // there is a world and sets the pointer after Boot. Lines written until then carry a time of 0.
  Trace(std::ostream& out, eng::World* const& world) : out_(out), world_(world) {}
  // Fields in the order given, after "t".
  void Line(const nlohmann::ordered_json& j) {
    const double t = world_ ? world_->time() : 0.0;
    nlohmann::ordered_json line;
    // Rounded to whole milliseconds: 1.23456 is printed as 1.235. It is set first because
    // ordered_json prints fields in the order they were added.
    line["t"] = std::round(t * 1000.0) / 1000.0;
    for (auto& [k, v] : j.items()) line[k] = v;
    out_ << DumpEscaped(line) << '\n';
  }

 private:
  std::ostream& out_;
  eng::World* const& world_;
};

// The event tracer is a plain function: it reaches the running scenario through this.
struct Running {
  Trace* trace = nullptr;
  std::vector<std::string> raised;  // names raised since the current step began
};
// Null outside a run, when TraceEvent returns without doing anything. It points at a local of
// RunScenario, so Unhook clears it before that local is gone.
Running* g_running = nullptr;

// An int is written as a whole number. A float is widened to double first, so 0.1f is printed as
// 0.10000000149011612.
json TraceArgToJson(const eng::TraceArg& a) {
  if (auto* b = std::get_if<bool>(&a)) return *b;
  if (auto* i = std::get_if<int>(&a)) return *i;
  return std::get<float>(a);
}

void TraceEvent(std::string_view name, std::span<const eng::TraceArg> args) {
  if (!g_running) return;
  json a = json::array();
  for (auto& x : args) a.push_back(TraceArgToJson(x));
  // The name is kept as well as printed, because UntilEvent searches this list between frames.
  g_running->raised.emplace_back(name);
  g_running->trace->Line({{"kind", "event"}, {"name", std::string(name)}, {"args", a}});
}

json PrefValueToJson(const eng::PrefValue& v) {
  if (auto* i = std::get_if<int>(&v)) return *i;
  return std::get<std::string>(v);
}

// A plain json object is sorted by key, unlike the trace line it goes into, so the stored values
// are printed in the same order whatever order All() gives them in.
json AllPrefs(eng::PrefStore& store) {
  json o = json::object();
  for (auto& [k, v] : store.All()) o[k] = PrefValueToJson(v);
  return o;
}

// ---------------------------------------------------------------------------------------------
// 2. Reading the file

class BadScenario : public std::runtime_error {
 public:
  // `expected` finishes the sentence, so callers describe a good value and not the mistake: "at
  // /steps/2/wait: expected game seconds, 0 to 86400". An empty `where` stands for the file as a
  // whole.
  BadScenario(const std::string& where, const std::string& expected)
      : std::runtime_error(fmt::format("at {}: expected {}", where.empty() ? "the top" : where, expected)) {}
};

// Thrown by steps and caught around the step loop in RunScenario, which writes the closing trace
// lines and returns 3. It does not derive from std::exception, so a handler for that type would
// not catch it.
struct Timeout {
  // Place in the "steps" array counted from 0, the same number as in the "/steps/N" of error
  // messages.
  size_t step;
  std::string what;
};

// A step that cannot be done at all (a picture that cannot be written, the built-in player asked
// to play a scene it does not play): the run stops, as a timeout does, with a code of its own.
struct StepFailed {
  size_t step;
  std::string what;
};

// The ranges every number of a scenario must keep to (docs/scenarios.md lists them).
constexpr int kLastScene = escenas::kTotal - 1;
constexpr double kLongestWait = 86400;              // game seconds: a day of frames
constexpr double kLongestMove = 3600;               // game seconds for one pointer move
constexpr double kFurthestClockJump = 3155760000;   // wall-clock seconds: 100 years either way
constexpr int kWidestZone = 18 * 60;                // minutes east or west of UTC
constexpr double kFarthestPoint = 1e6;              // pixels from the origin
constexpr int kLargestScreen = 16384;
constexpr int64_t kLastTick = 3155378975999999999;  // 9999-12-31 23:59:59.9999999

bool IsNumber(const json& j) { return j.is_number() && !j.is_boolean(); }

// Both bounds are included. The one text in `what` is used for a wrong type and for a value out of
// range, so it has to describe both.
double NumberIn(const json& j, const std::string& where, double lo, double hi, const std::string& what) {
  if (!IsNumber(j)) throw BadScenario(where, what);
  const double v = j.get<double>();
  if (!std::isfinite(v) || v < lo || v > hi) throw BadScenario(where, what);
  return v;
}

int64_t IntegerIn(const json& j, const std::string& where, int64_t lo, int64_t hi, const std::string& what) {
  // A number written as 5.0 is a float to the parser and is refused, although its value is whole.
  if (!j.is_number_integer()) throw BadScenario(where, what);
  // The parser holds non-negative whole numbers as unsigned. Read as int64_t, a large one would
  // wrap: 18446744073709551615 would become -1 and pass any range that includes -1.
  if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) throw BadScenario(where, what);
  const int64_t v = j.get<int64_t>();
  if (v < lo || v > hi) throw BadScenario(where, what);
  return v;
}

std::string Pointer(const std::string& where, const std::string& key) {
  // JSON pointer escapes: "~" as "~0", "/" as "~1".
  std::string escaped;
  // The key is read once, character by character, so the "~" that an escape puts in is not escaped
  // again: "a/b~c" gives "a~1b~0c".
  for (char c : key) {
    if (c == '~') escaped += "~0";
    else if (c == '/') escaped += "~1";
    else escaped += c;
  }
  return where + "/" + eng::Shorten(escaped, 60);
}

// A point: [x, y] in pixels, or an object's name (found when the step runs).
void CheckPoint(const json& j, const std::string& where) {
  const std::string what = fmt::format("a screen point [x, y] (each within {:g} pixels) or an object name", kFarthestPoint);
  // Any text passes here, because the object may come into being only as the steps run; PointOf
  // looks it up then.
  if (j.is_string()) return;
  if (!j.is_array() || j.size() != 2) throw BadScenario(where, what);
  for (size_t i = 0; i < 2; ++i) NumberIn(j[i], where, -kFarthestPoint, kFarthestPoint, what);
}

// Relies on CheckPoint having accepted the value: an array is read as two numbers without another
// look. A name that is not found, or not on screen, throws BadScenario in the middle of the run,
// which then returns 2 and writes no "end" line.
eng::Vec2 PointOf(const json& j, const std::string& where) {
  if (j.is_array()) return eng::Vec2(j[0].get<float>(), j[1].get<float>());
  const std::string name = j.get<std::string>();
  eng::GameObject* g = eng::FindObject(name);
  if (!g) throw BadScenario(where, "the name of an active object (\"" + eng::Shorten(name) + "\" is not there)");
  auto p = LocateOnScreen(g);
  if (!p) throw BadScenario(where, "an object on screen (\"" + eng::Shorten(name) + "\" is not)");
  return *p;
}

eng::Value ToValue(const json& j, const std::string& where) {
  // Each argument of a "call" comes through here twice: the check before the run drops the result,
  // and the step itself passes it on. The spelling in the file picks the type, so 3 becomes an int
  // and 3.0 a float.
  const char* what = "plain arguments (32-bit whole numbers, finite numbers, texts, booleans, null)";
  if (j.is_boolean()) return j.get<bool>();
  // Whole numbers are tested before numbers in general, because is_number() is true for them as
  // well and they would arrive as floats.
  if (j.is_number_integer()) return static_cast<int>(IntegerIn(j, where, INT32_MIN, INT32_MAX, what));
  // The limit lies just under the largest float, about 3.4028e38, so the cast cannot overflow.
  if (j.is_number()) return static_cast<float>(NumberIn(j, where, -3.4e38, 3.4e38, what));
  if (j.is_string()) return j.get<std::string>();
  if (j.is_null()) return std::monostate{};
  throw BadScenario(where, what);
}

void CheckPrefs(const json& j, const std::string& where) {
  // A key that is not in the game's table is accepted with either a text or a 32-bit whole number;
  // the kind has to match only for a key the table knows.
  if (!j.is_object()) throw BadScenario(where, "an object of keys and values");
  for (auto& [k, v] : j.items()) {
    // A key the game knows holds one type: a text in a number key would read as its default.
    const Clave* known = BuscarClave(k);
    if (v.is_string()) {
      if (known && known->tipo == TipoClave::Entero)
        throw BadScenario(Pointer(where, k), "a 32-bit whole number (the game stores " + k + " as one)");
      continue;
    }
    if (known && known->tipo == TipoClave::Texto)
      throw BadScenario(Pointer(where, k), "a text (the game stores " + k + " as one)");
    IntegerIn(v, Pointer(where, k), INT32_MIN, INT32_MAX, "a 32-bit whole number or a text");
  }
}

// Needs an object that CheckPrefs has accepted: whatever is not a text is read as an int, with no
// range check here.
void WritePrefs(const json& j, eng::PrefStore& store) {
  for (auto& [k, v] : j.items()) {
    if (v.is_string()) store.SetString(k, v.get<std::string>());
    else store.SetInt(k, v.get<int>());
  }
}

// Shared by the check before the run, which passes null for `type`, and by Runner::Call, which
// needs the type to find a component. The "call" key must be present, as KindOf ensures, because
// reading an absent key of a const json is undefined.
const eng::ComponentType::Handler* HandlerOf(const json& s, const std::string& where, const eng::ComponentType** type) {
  if (!s["call"].is_string()) throw BadScenario(where + "/call", "\"Type.Handler\"");
  const std::string call = s["call"].get<std::string>();
  // Splits at the first dot, so "Shop.Open.Now" would ask the type Shop for a handler named
  // "Open.Now".
  const size_t dot = call.find('.');
  if (dot == std::string::npos) throw BadScenario(where + "/call", "\"Type.Handler\"");
  const std::string typeName = call.substr(0, dot), handler = call.substr(dot + 1);
  const eng::ComponentType* t = eng::Registry::Get().Find(typeName);
  if (!t) throw BadScenario(where + "/call", "a known component type (\"" + eng::Shorten(typeName) + "\" is not one)");
  const eng::ComponentType::Handler* h = t->FindHandler(handler);
  if (!h)
    throw BadScenario(where + "/call",
                      "a handler of " + typeName + " (\"" + eng::Shorten(handler) + "\" is not one)");
  if (type) *type = t;
  return h;
}

// ---------------------------------------------------------------------------------------------
// 3. Steps
//
// Every step is one row: its name, the other keys it takes, what checks it before the run (types
// and ranges, so a bad file stops before anything is played), and what runs it. The list of
// steps in error messages and the keys each step accepts come from this table alone.

class Runner;

struct StepKind {
  // Also the key that holds the step's main value: in {"wait": 2} the name is wait and the value
  // is 2.
  const char* name;
  std::vector<const char*> extraKeys;
  // A plain function pointer, so the lambdas in the table cannot capture anything; they get all
  // they need from the step and its place.
  void (*check)(const json& s, const std::string& where);
  // The run functions read the step's values without testing their types again, so a looser check
  // has to be matched by more care in the function beside it.
  void (Runner::*run)(const json& s, const std::string& where, size_t index);
};

void CheckTimeout(const json& s, const std::string& where) {
  if (s.contains("timeout"))
    NumberIn(s["timeout"], where + "/timeout", 0, kLongestWait,
             fmt::format("a timeout in game seconds, 0 to {:g}", kLongestWait));
}
// In game seconds. The default of 30 serves the until steps and autoplay_stage; autoplay_levels
// works out its own when the key is absent.
double TimeoutOf(const json& s) { return s.contains("timeout") ? s["timeout"].get<double>() : 30.0; }

void CheckButton(const json& s, const std::string& where) {
  if (s.contains("button")) IntegerIn(s["button"], where + "/button", 0, 1, "a pointer button, 0 (primary) or 1");
}
int ButtonOf(const json& s) { return s.contains("button") ? s["button"].get<int>() : 0; }

void CheckPixels(const json& j, const std::string& where, int lo, int hi) {
  const std::string what = fmt::format("[width, height] in pixels, {} to {}", lo, hi);
  if (!j.is_array() || j.size() != 2) throw BadScenario(where, what);
  for (size_t i = 0; i < 2; ++i) IntegerIn(j[i], where, lo, hi, what);
}

// Declared ahead because of a circle: the table names members of Runner and so must follow the
// class, while Runner calls KindOf, which reads the table.
const std::vector<StepKind>& Steps();

std::string StepNames() {
  std::string names;
  for (const StepKind& k : Steps()) names += (names.empty() ? "" : ", ") + std::string(k.name);
  return names;
}

// The row of a step, after checking that it has one step name and only that step's keys.
const StepKind& KindOf(const json& s, const std::string& where) {
  if (!s.is_object() || s.empty()) throw BadScenario(where, "a step object with one of " + StepNames());
  const StepKind* found = nullptr;
  // The walk goes on after a match so that a second step name is noticed: {"wait": 1, "press":
  // "Play"} is refused with both names in the message.
  for (const StepKind& k : Steps()) {
    if (!s.contains(k.name)) continue;
    if (found) throw BadScenario(where, fmt::format("one step per object (\"{}\" and \"{}\")", found->name, k.name));
    found = &k;
  }
  if (!found)
    throw BadScenario(where, "one of " + StepNames() + " (\"" + eng::Shorten(s.begin().key()) + "\" is not one)");
  // With the step known, each other key must be among its row's extra keys. The message is built
  // from the same row, for example: only timeout, for beside "autoplay_stage".
  for (auto& [key, v] : s.items()) {
    if (key == found->name) continue;
    bool allowed = false;
    for (const char* extra : found->extraKeys) allowed = allowed || key == extra;
    if (!allowed) {
      std::string keys;
      for (const char* extra : found->extraKeys) keys += (keys.empty() ? "" : ", ") + std::string(extra);
      throw BadScenario(Pointer(where, key),
                        keys.empty() ? fmt::format("nothing else in a \"{}\" step", found->name)
                                     : fmt::format("only {} beside \"{}\"", keys, found->name));
    }
  }
  return *found;
}

class Runner {
 public:
  // Apart from the stepper, the runner holds only references, so the game, clock, trace and
  // running record must outlive it. The stepper is handed the same clock that AdvanceClock moves.
  Runner(Game& game, eng::FixedWallClock& clock, Trace& trace, Running& running, std::ostream& out)
      : game_(game), clock_(clock), stepper_(game.world(), &clock), trace_(trace), running_(running), out_(out) {}

  void Frame() { stepper_.Frame(); }
  void Frames(double seconds) { stepper_.Run(seconds); }

  void RunStep(const json& s, size_t index) {
    const std::string where = fmt::format("/steps/{}", index);
    // Because of this, until_event finds only events raised during its own frames. One raised
    // within the two frames of a "press" step is already forgotten when the until_event after it
    // begins.
    running_.raised.clear();
    // Finds the row again but does not repeat its check, which CheckFile has already run on each
    // step before the game was started.
    const StepKind& kind = KindOf(s, where);
    (this->*kind.run)(s, where, index);
  }

  void Wait(const json& s, const std::string&, size_t) { Frames(s["wait"].get<double>()); }

  void UntilScene(const json& s, const std::string&, size_t index) {
    const int want = s["until_scene"].get<int>();
    // The limit is in game time: at time 12 with a timeout of 5 the wait ends at 17. The scene is
    // tested before the limit, so one that is already active succeeds without a frame, even with a
    // timeout of 0.
    const double end = game_.world().time() + TimeoutOf(s);
    while (eng::Scenes::ActiveIndex() != want) {
      if (game_.world().time() >= end) throw Timeout{index, fmt::format("until_scene {}", want)};
      Frame();
    }
  }

  void UntilEvent(const json& s, const std::string&, size_t index) {
    const std::string want = s["until_event"].get<std::string>();
    const double end = game_.world().time() + TimeoutOf(s);
    // Searched afresh on each turn, because TraceEvent adds names to the list while a frame runs.
    // The whole name must match.
    auto seen = [&] { return std::find(running_.raised.begin(), running_.raised.end(), want) != running_.raised.end(); };
    while (!seen()) {
      if (game_.world().time() >= end) throw Timeout{index, "until_event " + eng::Shorten(want)};
      Frame();
    }
  }

  void Call(const json& s, const std::string& where, size_t) {
    const eng::ComponentType* t = nullptr;
    const eng::ComponentType::Handler* h = HandlerOf(s, where, &t);
    std::vector<eng::Value> args;
    if (s.contains("args"))
      for (size_t i = 0; i < s["args"].size(); ++i) args.push_back(ToValue(s["args"][i], fmt::format("{}/args/{}", where, i)));
    // The first component of that type: an active one where there is one, else an inactive one.
    eng::Component* target = nullptr;
    eng::Component* inactive = nullptr;
    // The loop does not stop at a match; the tests for null keep the first of each kind.
    // `inactive` may hold an active component too, which does not matter, as it is used only when
    // no active one was found.
    for (eng::GameObject* g : game_.world().AllObjects(true))
      for (auto& c : g->components())
        if (eng::TypeOf(*c) == t->type && !c->destroying()) {
          if (c->isActiveAndEnabled() && !target) target = c.get();
          if (!inactive) inactive = c.get();
        }
    if (!target) target = inactive;
    if (!target) {
      // Finding no component is noted in the trace and is not a failure: the next step still runs.
      trace_.Line({{"kind", "log"}, {"text", "No " + t->name + " in the scene for " + s["call"].get<std::string>()}});
      return;
    }
    // The list may be shorter than the handler's arity; the check before the run refuses only a
    // longer one.
    h->call(*target, args);
  }

  void Press(const json& s, const std::string& where, size_t) {
    // The point is worked out once, so the release lands where the press did even if the object
    // moves in the frame between. Each half gets a frame of its own, so the step takes two.
    const eng::Vec2 p = PointOf(s["press"], where + "/press");
    game_.input().PointerDown(0, p);
    Frame();
    game_.input().PointerUp(0, p);
    Frame();
  }

  void PointerDown(const json& s, const std::string& where, size_t) {
    const eng::Vec2 p = PointOf(s["pointer_down"], where + "/pointer_down");
    game_.input().PointerDown(ButtonOf(s), p);
    Frame();
  }

  void PointerMove(const json& s, const std::string& where, size_t) {
    const eng::Vec2 to = PointOf(s["pointer_move"], where + "/pointer_move");
    const double over = s.contains("over") ? s["over"].get<double>() : 0.0;
    const eng::Vec2 from = game_.input().position();
    // At least one move is made, so an "over" of 0 jumps there in a single frame. With four frames
    // from x 100 to x 200 the pointer goes through 125, 150, 175 and 200.
    const long n = std::max(1L, eng::FramesIn(over));
    for (long i = 1; i <= n; ++i) {
      game_.input().PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(n)));
      Frame();
    }
  }

  void PointerUp(const json& s, const std::string& where, size_t) {
    // A boolean here can only be true, which lets go wherever the pointer is now.
    const eng::Vec2 p = s["pointer_up"].is_boolean() ? game_.input().position()
                                                      : PointOf(s["pointer_up"], where + "/pointer_up");
    game_.input().PointerUp(ButtonOf(s), p);
    Frame();
  }

  void Focus(const json& s, const std::string&, size_t) { game_.world().SendApplicationFocus(s["focus"].get<bool>()); }

  void AdvanceClock(const json& s, const std::string& where, size_t) {
    const double seconds = s["advance_clock"].get<double>();
    // The clock keeps to the calendar's years 1 to 9999.
    const double after = static_cast<double>(clock_.NowUtcTicks()) + seconds * 1e7;
    // Ticks are 100 ns long, so one hour adds 36,000,000,000 of them. The sum is made in double,
    // where it cannot overflow as an integer could. This has to wait for the run, because the
    // clock's reading depends on the steps before.
    if (after < 0 || after > static_cast<double>(kLastTick))
      throw BadScenario(where + "/advance_clock", "a jump that keeps the clock between the years 1 and 9999");
    clock_.Advance(seconds);
  }

  // The store's write observer is in place by the time steps run, so these writes are traced,
  // unlike the file's own "prefs".
  void SetPref(const json& s, const std::string&, size_t) { WritePrefs(s["set_pref"], game_.store()); }

  void Screen(const json& s, const std::string&, size_t) {
    game_.input().SetScreenSize(s["screen"][0].get<int>(), s["screen"][1].get<int>());
  }

  void Screenshot(const json& s, const std::string&, size_t index) {
    // The picture has a size of its own; a "screen" step does not change it.
    int width = 540, height = 960;
    if (s.contains("size")) {
      width = s["size"][0].get<int>();
      height = s["size"][1].get<int>();
    }
    std::string problem;
    if (!TakeScreenshot(game_, s["screenshot"].get<std::string>(), width, height, problem))
      throw StepFailed{index, "screenshot: " + problem};
  }

  void AutoplayLevels(const json& s, const std::string& where, size_t index) {
    // The check before the run does not look for a player, so a file can pass CheckScenarioText
    // and still stop here.
    if (!g_levelsPlayer) throw BadScenario(where + "/autoplay_levels", "a built-in player (none is installed)");
    const int levels = s["autoplay_levels"].get<int>();
    // Without a timeout of its own, each level may take as long as the built-in player allows one.
    const double limit = s.contains("timeout") ? TimeoutOf(s) : 600.0 * levels;
    std::string problem;
    // Whatever reason the player has for returning false, it is reported as a timeout, with the
    // player's own text added. Three levels without a "timeout" get a limit of 1800.
    if (!g_levelsPlayer(game_, levels, limit, out_, problem)) throw Timeout{index, "autoplay_levels: " + problem};
  }

  void AutoplayStage(const json& s, const std::string& where, size_t index) {
    if (!g_stagePlayer) throw BadScenario(where + "/autoplay_stage", "a built-in player (none is installed)");
    // With "for", the player stops after that long and leaves the stage half done (a picture of
    // a tool at work), which is no failure.
    const bool porUnRato = s.contains("for");
    // When a step has both "for" and "timeout", "for" is the limit that counts.
    switch (g_stagePlayer(game_, porUnRato ? s["for"].get<double>() : TimeoutOf(s), out_)) {
      case StageResult::kDone: return;
      case StageResult::kTimedOut:
        if (porUnRato) return;
        throw Timeout{index, "autoplay_stage"};
      case StageResult::kNotAStage:
        // A scene without a stage ends the run even when "for" is given, since nothing was played
        // at all.
        throw StepFailed{index, fmt::format("autoplay_stage: the built-in player plays no stage in scene {} "
                                            "(it plays the hub, the upgrade scene, a level's grooming or "
                                            "cashier scene and the chest room)",
                                            eng::Scenes::ActiveIndex())};
    }
  }

 private:
  Game& game_;
  eng::FixedWallClock& clock_;
  eng::FixedStepper stepper_;
  Trace& trace_;
  Running& running_;
  std::ostream& out_;
};

const std::vector<StepKind>& Steps() {
  // Built on the first call and kept until the program ends, so the reference that KindOf returns
  // stays valid. The order of the rows is also the order of the names in error messages.
  static const std::vector<StepKind> steps = {
      {"wait", {},
       [](const json& s, const std::string& w) {
         NumberIn(s["wait"], w + "/wait", 0, kLongestWait, fmt::format("game seconds, 0 to {:g}", kLongestWait));
       },
       &Runner::Wait},
      {"until_scene", {"timeout"},
       [](const json& s, const std::string& w) {
         IntegerIn(s["until_scene"], w + "/until_scene", 0, kLastScene, fmt::format("a build index, 0 to {}", kLastScene));
         CheckTimeout(s, w);
       },
       &Runner::UntilScene},
      {"until_event", {"timeout"},
       [](const json& s, const std::string& w) {
         // The name is not compared with any list of events, so a misspelt one shows up only as a
         // timeout.
         if (!s["until_event"].is_string() || s["until_event"].get<std::string>().empty())
           throw BadScenario(w + "/until_event", "an event name \"Class.Event\"");
         CheckTimeout(s, w);
       },
       &Runner::UntilEvent},
      {"call", {"args"},
       [](const json& s, const std::string& w) {
         // Throws for an unknown type or handler, which is why the component types must be
         // registered before a file is checked.
         const eng::ComponentType::Handler* h = HandlerOf(s, w, nullptr);
         if (!s.contains("args")) return;
         const json& args = s["args"];
         if (!args.is_array()) throw BadScenario(w + "/args", "an array of plain values");
         if (static_cast<int>(args.size()) > h->arity)
           throw BadScenario(w + "/args", fmt::format("at most {} argument(s) for {}", h->arity, s["call"].get<std::string>()));
         for (size_t i = 0; i < args.size(); ++i) ToValue(args[i], fmt::format("{}/args/{}", w, i));
       },
       &Runner::Call},
      {"press", {},
       [](const json& s, const std::string& w) {
         // Narrower than PointOf, which would take [x, y] as well: a press has to name an object.
         if (!s["press"].is_string()) throw BadScenario(w + "/press", "the name of a button's object");
       },
       &Runner::Press},
      {"pointer_down", {"button"},
       [](const json& s, const std::string& w) {
         CheckPoint(s["pointer_down"], w + "/pointer_down");
         CheckButton(s, w);
       },
       &Runner::PointerDown},
      {"pointer_move", {"over"},
       [](const json& s, const std::string& w) {
         CheckPoint(s["pointer_move"], w + "/pointer_move");
         if (s.contains("over"))
           NumberIn(s["over"], w + "/over", 0, kLongestMove, fmt::format("game seconds, 0 to {:g}", kLongestMove));
       },
       &Runner::PointerMove},
      {"pointer_up", {"button"},
       [](const json& s, const std::string& w) {
         // Anything but true goes to CheckPoint, which knows only points and names and so refuses
         // false.
         if (!s["pointer_up"].is_boolean() || !s["pointer_up"].get<bool>()) CheckPoint(s["pointer_up"], w + "/pointer_up");
         CheckButton(s, w);
       },
       &Runner::PointerUp},
      {"focus", {},
       [](const json& s, const std::string& w) {
         if (!s["focus"].is_boolean()) throw BadScenario(w + "/focus", "true or false");
       },
       &Runner::Focus},
      {"advance_clock", {},
       [](const json& s, const std::string& w) {
         NumberIn(s["advance_clock"], w + "/advance_clock", -kFurthestClockJump, kFurthestClockJump,
                  fmt::format("wall-clock seconds, {:g} to {:g}", -kFurthestClockJump, kFurthestClockJump));
       },
       &Runner::AdvanceClock},
      {"set_pref", {}, [](const json& s, const std::string& w) { CheckPrefs(s["set_pref"], w + "/set_pref"); },
       &Runner::SetPref},
      {"screen", {}, [](const json& s, const std::string& w) { CheckPixels(s["screen"], w + "/screen", 1, kLargestScreen); },
       &Runner::Screen},
      {"screenshot", {"size"},
       [](const json& s, const std::string& w) {
         if (!s["screenshot"].is_string() || s["screenshot"].get<std::string>().empty())
           throw BadScenario(w + "/screenshot", "a PNG file name");
         if (s.contains("size")) CheckPixels(s["size"], w + "/size", 16, 4096);
       },
       &Runner::Screenshot},
      {"autoplay_levels", {"timeout"},
       [](const json& s, const std::string& w) {
         IntegerIn(s["autoplay_levels"], w + "/autoplay_levels", 1, 1000, "a number of whole levels, 1 to 1000");
         CheckTimeout(s, w);
       },
       &Runner::AutoplayLevels},
      {"autoplay_stage", {"timeout", "for"},
       [](const json& s, const std::string& w) {
         // False is refused too, so that a step cannot look switched off while its name still
         // makes it run.
         if (s["autoplay_stage"] != true) throw BadScenario(w + "/autoplay_stage", "true");
         CheckTimeout(s, w);
         if (s.contains("for"))
           NumberIn(s["for"], w + "/for", 0, kLongestWait,
                    fmt::format("game seconds to play before stopping, 0 to {:g}", kLongestWait));
       },
       &Runner::AutoplayStage},
  };
  return steps;
}

// The whole file, before anything runs: its keys, and each value's type and range.
void CheckFile(const json& sc) {
  if (!sc.is_object()) throw BadScenario("", "an object with \"steps\"");
  static const std::vector<std::string> keys = {"seed",           "start_scene",  "clock", "prefs",
                                                "rewarded_video", "notification", "steps"};
  for (auto& [k, v] : sc.items())
    if (std::find(keys.begin(), keys.end(), k) == keys.end())
      throw BadScenario(Pointer("", k), "one of seed, start_scene, clock, prefs, rewarded_video, notification, steps");
  if (sc.contains("notification") && !sc["notification"].is_string())
    throw BadScenario("/notification", "the data text of the notification that opened the game");
  // The one key a file must have; an empty array passes. The others have defaults or are simply
  // left out.
  if (!sc.contains("steps") || !sc["steps"].is_array()) throw BadScenario("/steps", "an array of steps");
  // The parser holds a whole number as unsigned only when it is not negative, so this single test
  // refuses -1, 1.5 and "7".
  if (sc.contains("seed") && !sc["seed"].is_number_unsigned())
    throw BadScenario("/seed", "a whole number, 0 to 18446744073709551615");
  if (sc.contains("start_scene"))
    IntegerIn(sc["start_scene"], "/start_scene", 0, kLastScene, fmt::format("a build index, 0 to {}", kLastScene));
  if (sc.contains("clock")) {
    const json& c = sc["clock"];
    if (!c.is_object()) throw BadScenario("/clock", "{\"local\": \"YYYY-MM-DDTHH:MM:SS\", \"utc_offset_minutes\": n}");
    for (auto& [k, v] : c.items())
      if (k != "local" && k != "utc_offset_minutes") throw BadScenario(Pointer("/clock", k), "only local and utc_offset_minutes");
    if (c.contains("local")) {
      // RunScenario parses the same text again and uses the result without testing it, so a time
      // that does not parse has to be stopped here.
      auto parsed = c["local"].is_string() ? eng::ParseLocalDateTime(c["local"].get<std::string>()) : std::nullopt;
      if (!parsed) throw BadScenario("/clock/local", "a local time \"YYYY-MM-DDTHH:MM:SS\"");
    }
    if (c.contains("utc_offset_minutes"))
      IntegerIn(c["utc_offset_minutes"], "/clock/utc_offset_minutes", -kWidestZone, kWidestZone,
                fmt::format("minutes east of UTC, {} to {}", -kWidestZone, kWidestZone));
  }
  if (sc.contains("prefs")) CheckPrefs(sc["prefs"], "/prefs");
  if (sc.contains("rewarded_video")) {
    const json& v = sc["rewarded_video"];
    if (!v.is_array()) throw BadScenario("/rewarded_video", "an array of statuses");
    for (size_t i = 0; i < v.size(); ++i)
      if (!v[i].is_string()) throw BadScenario(fmt::format("/rewarded_video/{}", i), "a status text");
  }
  const json& steps = sc["steps"];
  // A mistake in the last step is found before the first one is played. Whether named objects
  // exist, a clock jump fits or a player is installed is left to the run.
  for (size_t i = 0; i < steps.size(); ++i) {
    const std::string where = fmt::format("/steps/{}", i);
    KindOf(steps[i], where).check(steps[i], where);
  }
}

}  // namespace

// Takes the place of any earlier player, for all later runs in the process.
void SetStagePlayer(StagePlayer player) { g_stagePlayer = std::move(player); }
void SetLevelsPlayer(LevelsPlayer player) { g_levelsPlayer = std::move(player); }

std::string CheckScenarioText(std::string_view text) {
  RegisterAllComponents();
  try {
    // An empty answer means that the file passed; nothing is played.
    CheckFile(json::parse(text));
    return {};
  } catch (const json::parse_error& e) {
    // parse_error derives from json::exception, so it has to be caught first; the handler below
    // would take it otherwise, and the byte position would not be told.
    return fmt::format("at byte {}: expected valid JSON", e.byte);
  } catch (const json::exception& e) {
    return "expected valid JSON (" + eng::Shorten(e.what(), 200) + ")";
  } catch (const BadScenario& e) {
    return e.what();
  }
}

// ---------------------------------------------------------------------------------------------
// 4. The run

int RunScenarioFile(const std::filesystem::path& file, const ScenarioOptions& options, std::ostream& out,
                    std::ostream& err) {
  std::ifstream in(file);
  if (!in) {
    err << "Cannot read the scenario file " << file << "\n";
    return 2;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  json j;
  try {
    j = json::parse(ss.str());
  } catch (const json::parse_error& e) {
    err << file.string() << ": at byte " << e.byte << ": expected valid JSON\n";
    return 2;
  } catch (const json::exception& e) {
    // Parses but does not fit: a number past the range of a double (1e400), say.
    err << file.string() << ": expected valid JSON (" << eng::Shorten(e.what(), 200) << ")\n";
    return 2;
  }
  // The path goes along only to begin the error messages.
  return RunScenario(j, file.string(), options, out, err);
}

int RunScenario(const json& sc, const std::string& fileName, const ScenarioOptions& options, std::ostream& out,
                std::ostream& err) {
  eng::World* worldPtr = nullptr;
  Trace trace(out, worldPtr);
  // Returns 0 when all steps ran, 2 for a bad file or broken content, 3 after a timeout and 4
  // after a failed step. When Boot fails, its own code is returned.
  try {
    RegisterAllComponents();  // the check of "call" steps looks handlers up
    CheckFile(sc);
    // Noon on 1 January 2026 at offset 0 unless the file says otherwise. With the default seed of
    // 1 below, a file that gives neither starts from the same values each time.
    eng::LocalDateTime start{2026, 1, 1, 12, 0, 0};
    int offset = 0;
    if (sc.contains("clock")) {
      const json& c = sc["clock"];
      if (c.contains("local")) start = *eng::ParseLocalDateTime(c["local"].get<std::string>());
      if (c.contains("utc_offset_minutes")) offset = c["utc_offset_minutes"].get<int>();
    }
    std::vector<std::string> videos;
    if (sc.contains("rewarded_video"))
      for (const json& v : sc["rewarded_video"]) videos.push_back(v.get<std::string>());

    // The game's settings hold a pointer to this clock, so it is declared before the game and
    // destroyed after it.
    eng::FixedWallClock clock(start, offset);
    std::filesystem::path dataDir = options.dataDir;
    std::filesystem::path tempDir;
    if (dataDir.empty()) {
      std::random_device rd;
      // The random suffix of eight hex digits keeps runs going on side by side out of each other's
      // folders.
      tempDir = std::filesystem::temp_directory_path() / fmt::format("trimvale-scenario-{:08x}", rd());
      dataDir = tempDir;
    }
    // Declared before the game and so destroyed after it: the folder goes only once the game is
    // gone. The path is empty when the caller named a data folder, and that folder is kept. Errors
    // go into `ec`, because an exception leaving a destructor would end the program.
    struct RemoveAfter {
      std::filesystem::path p;
      ~RemoveAfter() {
        std::error_code ec;
        if (!p.empty()) std::filesystem::remove_all(p, ec);
      }
    } cleanup{tempDir};

    GameConfig cfg;
    cfg.dataDir = dataDir;
    cfg.contentRoot = options.contentRoot;
    cfg.seed = sc.contains("seed") ? sc["seed"].get<uint64_t>() : uint64_t{1};
    cfg.startScene = sc.contains("start_scene") ? sc["start_scene"].get<int>() : 0;
    cfg.clock = &clock;
    cfg.headless = true;
    cfg.notificationData = sc.value("notification", std::string());
    Game game(cfg);
    Running running;
    running.trace = &trace;

    // Set before Boot, so that log lines from the start-up reach the trace as well.
    eng::SetLogSink([&](std::string_view line) { trace.Line({{"kind", "log"}, {"text", std::string(line)}}); });
    // The hooks are process-wide and refer to locals of this function. The destructor runs on
    // every way out from here, early returns and exceptions included, and before `running` and
    // `game`, which were declared earlier, are destroyed.
    struct Unhook {
      ~Unhook() {
        eng::SetLogSink(nullptr);
        eng::SetEventTracer(nullptr);
        g_running = nullptr;
        ClearTraceHooks();
      }
    } unhook;

    std::string error;
    if (int rc = game.Boot(error); rc != 0) {
      err << error << "\n";
      return rc;
    }
    // From here on trace lines carry the world's time.
    worldPtr = &game.world();
    // Written before the observer is set, so the starting values make no "pref" lines, and before
    // Start, so they are in the store when the game begins.
    if (sc.contains("prefs")) WritePrefs(sc["prefs"], game.store());
    game.store().SetWriteObserver([&](const eng::PrefWrite& w) {
      if (w.deleted_all) trace.Line({{"kind", "pref"}, {"deleted_all", true}});
      else trace.Line({{"kind", "pref"}, {"key", w.key}, {"value", PrefValueToJson(w.value)}});
    });
    InstallTraceHooks([&](const nlohmann::ordered_json& line) { trace.Line(line); }, videos);
    g_running = &running;
    eng::SetEventTracer(&TraceEvent);
    game.world().onSceneLoaded = [&](int idx) { trace.Line({{"kind", "scene"}, {"index", idx}}); };

    Runner runner(game, clock, trace, running, out);
    if (cfg.startScene != 0) game.CreateSharedObjects();
    game.Start();
    const json& steps = sc["steps"];
    try {
      // The handlers stand around the whole loop, so the first step that gives up ends the run and
      // the later ones are not played.
      for (size_t i = 0; i < steps.size(); ++i) runner.RunStep(steps[i], i);
    } catch (const Timeout& t) {
      // A run that gives up still gets its "end" line after this one, so a reader of the trace
      // finds the last scene and the stored values there as after a full run.
      trace.Line({{"kind", "timeout"}, {"step", t.step}, {"text", "step " + std::to_string(t.step) + " timed out: " + t.what}});
      trace.Line({{"kind", "end"}, {"scene", eng::Scenes::ActiveIndex()}, {"prefs", AllPrefs(game.store())}});
      return 3;
    } catch (const StepFailed& f) {
      trace.Line({{"kind", "failed"}, {"step", f.step}, {"text", "step " + std::to_string(f.step) + " failed: " + f.what}});
      trace.Line({{"kind", "end"}, {"scene", eng::Scenes::ActiveIndex()}, {"prefs", AllPrefs(game.store())}});
      err << fileName << ": step " << f.step << " failed: " << f.what << "\n";
      return 4;
    }
    trace.Line({{"kind", "end"}, {"scene", eng::Scenes::ActiveIndex()}, {"prefs", AllPrefs(game.store())}});
    game.store().SetWriteObserver(nullptr);
    return 0;
  } catch (const BadScenario& e) {
    // Also reached from a step in mid-run, such as a pointer step whose object is not there, and
    // not only from the check of the file.
    err << fileName << ": " << e.what() << "\n";
    return 2;
  } catch (const json::exception& e) {
    err << fileName << ": " << eng::Shorten(e.what(), 200) << "\n";
    return 2;
  } catch (const eng::ContentError& e) {
    err << "Broken content: " << e.what() << "\n";
    return 2;
  }
}

}  // namespace app
