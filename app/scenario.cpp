// Sections: 1. trace output  2. reading the file  3. steps  4. the run
#include "app/scenario.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <sstream>

#include "app/game.h"
#include "app/trace_hooks.h"
#include "engine/world.h"
#include "platform/events.h"
#include "platform/log.h"
#include "platform/registry.h"
#include "platform/scenes.h"

namespace app {

using nlohmann::json;

namespace {

StagePlayer g_stagePlayer;
LevelsPlayer g_levelsPlayer;

// ---------------------------------------------------------------------------------------------
// 1. Trace output

class Trace {
 public:
  Trace(std::ostream& out, eng::World* const& world) : out_(out), world_(world) {}
  // Fields in the order given, after "t".
  void Line(const nlohmann::ordered_json& j) {
    const double t = world_ ? world_->time() : 0.0;
    nlohmann::ordered_json line;
    line["t"] = std::round(t * 1000.0) / 1000.0;
    for (auto& [k, v] : j.items()) line[k] = v;
    out_ << line.dump() << '\n';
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
Running* g_running = nullptr;

json TraceArgToJson(const eng::TraceArg& a) {
  if (auto* b = std::get_if<bool>(&a)) return *b;
  if (auto* i = std::get_if<int>(&a)) return *i;
  return std::get<float>(a);
}

void TraceEvent(std::string_view name, std::span<const eng::TraceArg> args) {
  if (!g_running) return;
  json a = json::array();
  for (auto& x : args) a.push_back(TraceArgToJson(x));
  g_running->raised.emplace_back(name);
  g_running->trace->Line({{"kind", "event"}, {"name", std::string(name)}, {"args", a}});
}

json PrefValueToJson(const eng::PrefValue& v) {
  if (auto* i = std::get_if<int>(&v)) return *i;
  return std::get<std::string>(v);
}

json AllPrefs(eng::PrefStore& store) {
  json o = json::object();
  for (auto& [k, v] : store.All()) o[k] = PrefValueToJson(v);
  return o;
}

// ---------------------------------------------------------------------------------------------
// 2. Reading the file

class BadScenario : public std::runtime_error {
 public:
  BadScenario(const std::string& where, const std::string& expected)
      : std::runtime_error(fmt::format("at {}: expected {}", where, expected)) {}
};

struct Timeout {
  size_t step;
  std::string what;
};

std::optional<eng::Vec2> PointOf(const json& j, const std::string& where) {
  if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())
    return eng::Vec2(j[0].get<float>(), j[1].get<float>());
  if (j.is_string()) {
    eng::GameObject* g = eng::FindObject(j.get<std::string>());
    if (!g) throw BadScenario(where, "the name of an active object (\"" + j.get<std::string>() + "\" is not there)");
    auto p = LocateOnScreen(g);
    if (!p) throw BadScenario(where, "an object on screen (\"" + j.get<std::string>() + "\" is not)");
    return p;
  }
  throw BadScenario(where, "a screen point [x, y] or an object name");
}

eng::Value ToValue(const json& j, const std::string& where) {
  if (j.is_boolean()) return j.get<bool>();
  if (j.is_number_integer()) return j.get<int>();
  if (j.is_number()) return j.get<float>();
  if (j.is_string()) return j.get<std::string>();
  if (j.is_null()) return std::monostate{};
  throw BadScenario(where, "plain arguments (numbers, texts, booleans)");
}

// ---------------------------------------------------------------------------------------------
// 3. Steps

class Runner {
 public:
  Runner(Game& game, eng::FixedWallClock& clock, Trace& trace, Running& running, std::ostream& out)
      : game_(game), clock_(clock), stepper_(game.world(), &clock), trace_(trace), running_(running), out_(out) {}

  void Frame() { stepper_.Frame(); }
  void Frames(double seconds) { stepper_.Run(seconds); }

  void RunStep(const json& s, size_t index) {
    const std::string where = fmt::format("/steps/{}", index);
    if (!s.is_object() || s.empty()) throw BadScenario(where, "a step object");
    running_.raised.clear();
    const std::string kind = s.begin().key();
    // Checked before it is read: a text there is a bad scenario, not a crash of the runner.
    if (s.contains("timeout") && (!s["timeout"].is_number() || !(s["timeout"].get<double>() >= 0)))
      throw BadScenario(where + "/timeout", "a number of seconds, 0 or more");
    const double timeout = s.value("timeout", 30.0);
    auto timeoutOk = [&](const json& v) {
      if (s.contains("timeout") && !s["timeout"].is_number()) throw BadScenario(where + "/timeout", "a number of seconds");
      (void)v;
    };
    if (s.contains("wait")) {
      if (!s["wait"].is_number() || s["wait"].get<double>() < 0) throw BadScenario(where + "/wait", "seconds, 0 or more");
      Frames(s["wait"].get<double>());
    } else if (s.contains("until_scene")) {
      timeoutOk(s);
      if (!s["until_scene"].is_number_integer()) throw BadScenario(where + "/until_scene", "a build index");
      const int want = s["until_scene"].get<int>();
      const double end = game_.world().time() + timeout;
      while (eng::Scenes::ActiveIndex() != want) {
        if (game_.world().time() >= end) throw Timeout{index, fmt::format("until_scene {}", want)};
        Frame();
      }
    } else if (s.contains("until_event")) {
      timeoutOk(s);
      if (!s["until_event"].is_string()) throw BadScenario(where + "/until_event", "an event name \"Class.Event\"");
      const std::string want = s["until_event"].get<std::string>();
      const double end = game_.world().time() + timeout;
      auto seen = [&] { return std::find(running_.raised.begin(), running_.raised.end(), want) != running_.raised.end(); };
      while (!seen()) {
        if (game_.world().time() >= end) throw Timeout{index, "until_event " + want};
        Frame();
      }
    } else if (s.contains("call")) {
      Call(s, where);
    } else if (s.contains("press")) {
      if (!s["press"].is_string()) throw BadScenario(where + "/press", "the name of a button's object");
      const eng::Vec2 p = *PointOf(s["press"], where + "/press");
      game_.input().PointerDown(0, p);
      Frame();
      game_.input().PointerUp(0, p);
      Frame();
    } else if (s.contains("pointer_down")) {
      const eng::Vec2 p = *PointOf(s["pointer_down"], where + "/pointer_down");
      game_.input().PointerDown(s.value("button", 0), p);
      Frame();
    } else if (s.contains("pointer_move")) {
      const eng::Vec2 to = *PointOf(s["pointer_move"], where + "/pointer_move");
      const double over = s.value("over", 0.0);
      const eng::Vec2 from = game_.input().position();
      const long n = std::max(1L, eng::FramesIn(over));
      for (long i = 1; i <= n; ++i) {
        game_.input().PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(n)));
        Frame();
      }
    } else if (s.contains("pointer_up")) {
      const eng::Vec2 p = s["pointer_up"].is_boolean() ? game_.input().position()
                                                        : *PointOf(s["pointer_up"], where + "/pointer_up");
      game_.input().PointerUp(s.value("button", 0), p);
      Frame();
    } else if (s.contains("focus")) {
      if (!s["focus"].is_boolean()) throw BadScenario(where + "/focus", "true or false");
      game_.world().SendApplicationFocus(s["focus"].get<bool>());
    } else if (s.contains("advance_clock")) {
      if (!s["advance_clock"].is_number()) throw BadScenario(where + "/advance_clock", "seconds");
      clock_.Advance(s["advance_clock"].get<double>());
    } else if (s.contains("set_pref")) {
      SetPrefs(s["set_pref"], where + "/set_pref", game_.store());
    } else if (s.contains("screen")) {
      const json& sc = s["screen"];
      if (!sc.is_array() || sc.size() != 2 || !sc[0].is_number_integer() || !sc[1].is_number_integer() ||
          sc[0].get<int>() <= 0 || sc[1].get<int>() <= 0)
        throw BadScenario(where + "/screen", "[width, height] in pixels");
      game_.input().SetScreenSize(sc[0].get<int>(), sc[1].get<int>());
    } else if (s.contains("screenshot")) {
      if (!s["screenshot"].is_string()) throw BadScenario(where + "/screenshot", "a PNG file name");
      int width = 540, height = 960;
      if (s.contains("size")) {
        const json& sz = s["size"];
        if (!sz.is_array() || sz.size() != 2 || !sz[0].is_number_integer() || !sz[1].is_number_integer() ||
            sz[0].get<int>() < 16 || sz[1].get<int>() < 16 || sz[0].get<int>() > 4096 || sz[1].get<int>() > 4096)
          throw BadScenario(where + "/size", "[width, height] in pixels, 16 to 4096");
        width = sz[0].get<int>();
        height = sz[1].get<int>();
      }
      std::string problem;
      if (!TakeScreenshot(game_, s["screenshot"].get<std::string>(), width, height, problem))
        trace_.Line({{"kind", "log"}, {"text", "Screenshot failed: " + problem}});
    } else if (s.contains("autoplay_stage")) {
      if (!g_stagePlayer) throw BadScenario(where + "/autoplay_stage", "a built-in player (none is installed)");
      if (!g_stagePlayer(game_, timeout, out_)) throw Timeout{index, "autoplay_stage"};
    } else if (s.contains("autoplay_levels")) {
      const json& n = s["autoplay_levels"];
      if (!n.is_number_integer() || n.get<int64_t>() < 1 || n.get<int64_t>() > 1000)
        throw BadScenario(where + "/autoplay_levels", "a number of whole levels, 1 to 1000");
      timeoutOk(s);
      if (!g_levelsPlayer) throw BadScenario(where + "/autoplay_levels", "a built-in player (none is installed)");
      const int levels = n.get<int>();
      // Without a timeout of its own, each level may take as long as the built-in player allows one.
      const double limit = s.contains("timeout") ? timeout : 600.0 * levels;
      std::string problem;
      if (!g_levelsPlayer(game_, levels, limit, out_, problem)) throw Timeout{index, "autoplay_levels: " + problem};
    } else {
      throw BadScenario(where, "one of wait, until_scene, until_event, call, press, pointer_down, pointer_move, "
                               "pointer_up, focus, advance_clock, set_pref, screen, screenshot, autoplay_stage, "
                               "autoplay_levels "
                               "(\"" + kind + "\" is not one)");
    }
  }

  static void SetPrefs(const json& j, const std::string& where, eng::PrefStore& store) {
    if (!j.is_object()) throw BadScenario(where, "an object of keys and values");
    for (auto& [k, v] : j.items()) {
      if (v.is_number_integer()) {
        const auto n = v.get<int64_t>();
        if (n < INT32_MIN || n > INT32_MAX) throw BadScenario(where + "/" + k, "a 32-bit integer");
        store.SetInt(k, static_cast<int>(n));
      } else if (v.is_string()) {
        store.SetString(k, v.get<std::string>());
      } else {
        throw BadScenario(where + "/" + k, "an integer or a text");
      }
    }
  }

 private:
  void Call(const json& s, const std::string& where) {
    if (!s["call"].is_string()) throw BadScenario(where + "/call", "\"Type.Handler\"");
    const std::string call = s["call"].get<std::string>();
    const size_t dot = call.find('.');
    if (dot == std::string::npos) throw BadScenario(where + "/call", "\"Type.Handler\"");
    const std::string type = call.substr(0, dot), handler = call.substr(dot + 1);
    const eng::ComponentType* t = eng::Registry::Get().Find(type);
    if (!t) throw BadScenario(where + "/call", "a known component type (\"" + type + "\" is not one)");
    const eng::ComponentType::Handler* h = t->FindHandler(handler);
    if (!h) throw BadScenario(where + "/call", "a handler of " + type + " (\"" + handler + "\" is not one)");
    std::vector<eng::Value> args;
    if (s.contains("args")) {
      if (!s["args"].is_array()) throw BadScenario(where + "/args", "an array of plain values");
      for (size_t i = 0; i < s["args"].size(); ++i) args.push_back(ToValue(s["args"][i], fmt::format("{}/args/{}", where, i)));
    }
    // The first component of that type: an active one where there is one, else an inactive one.
    eng::Component* target = nullptr;
    eng::Component* inactive = nullptr;
    for (eng::GameObject* g : game_.world().AllObjects(true))
      for (auto& c : g->components())
        if (std::type_index(typeid(*c)) == t->type && !c->destroying()) {
          if (c->isActiveAndEnabled() && !target) target = c.get();
          if (!inactive) inactive = c.get();
        }
    if (!target) target = inactive;
    if (!target) {
      trace_.Line({{"kind", "log"}, {"text", "No " + type + " in the scene for " + call}});
      return;
    }
    h->call(*target, args);
  }

  Game& game_;
  eng::FixedWallClock& clock_;
  eng::FixedStepper stepper_;
  Trace& trace_;
  Running& running_;
  std::ostream& out_;
};

}  // namespace

void SetStagePlayer(StagePlayer player) { g_stagePlayer = std::move(player); }
void SetLevelsPlayer(LevelsPlayer player) { g_levelsPlayer = std::move(player); }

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
  }
  return RunScenario(j, file.string(), options, out, err);
}

int RunScenario(const json& sc, const std::string& fileName, const ScenarioOptions& options, std::ostream& out,
                std::ostream& err) {
  eng::World* worldPtr = nullptr;
  Trace trace(out, worldPtr);
  try {
    if (!sc.is_object()) throw BadScenario("/", "an object with \"steps\"");
    static const std::set<std::string> keys = {"seed", "start_scene", "clock", "prefs", "rewarded_video", "steps"};
    for (auto& [k, v] : sc.items())
      if (!keys.count(k)) throw BadScenario("/" + k, "one of seed, start_scene, clock, prefs, rewarded_video, steps");
    if (!sc.contains("steps") || !sc["steps"].is_array()) throw BadScenario("/steps", "an array of steps");
    if (sc.contains("seed") && !sc["seed"].is_number_unsigned()) throw BadScenario("/seed", "a whole number, 0 or more");
    if (sc.contains("start_scene") && !sc["start_scene"].is_number_integer()) throw BadScenario("/start_scene", "a build index");

    eng::LocalDateTime start{2026, 1, 1, 12, 0, 0};
    int offset = 0;
    if (sc.contains("clock")) {
      const json& c = sc["clock"];
      if (!c.is_object()) throw BadScenario("/clock", "{\"local\": \"YYYY-MM-DDTHH:MM:SS\", \"utc_offset_minutes\": n}");
      if (c.contains("local")) {
        auto parsed = c["local"].is_string() ? eng::ParseLocalDateTime(c["local"].get<std::string>()) : std::nullopt;
        if (!parsed) throw BadScenario("/clock/local", "a local time \"YYYY-MM-DDTHH:MM:SS\"");
        start = *parsed;
      }
      if (c.contains("utc_offset_minutes")) {
        if (!c["utc_offset_minutes"].is_number_integer() || std::abs(c["utc_offset_minutes"].get<int>()) > 18 * 60)
          throw BadScenario("/clock/utc_offset_minutes", "minutes east of UTC, within 18 hours");
        offset = c["utc_offset_minutes"].get<int>();
      }
    }
    std::vector<std::string> videos;
    if (sc.contains("rewarded_video")) {
      const json& v = sc["rewarded_video"];
      if (!v.is_array()) throw BadScenario("/rewarded_video", "an array of statuses");
      for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_string()) throw BadScenario(fmt::format("/rewarded_video/{}", i), "a status text");
        videos.push_back(v[i].get<std::string>());
      }
    }

    eng::FixedWallClock clock(start, offset);
    std::filesystem::path dataDir = options.dataDir;
    std::filesystem::path tempDir;
    if (dataDir.empty()) {
      std::random_device rd;
      tempDir = std::filesystem::temp_directory_path() / fmt::format("trimvale-scenario-{:08x}", rd());
      dataDir = tempDir;
    }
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
    cfg.seed = sc.value("seed", uint64_t{1});
    cfg.startScene = sc.value("start_scene", 0);
    cfg.clock = &clock;
    cfg.headless = true;
    Game game(cfg);
    Running running;
    running.trace = &trace;

    eng::SetLogSink([&](std::string_view line) { trace.Line({{"kind", "log"}, {"text", std::string(line)}}); });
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
    worldPtr = &game.world();
    if (sc.contains("prefs")) Runner::SetPrefs(sc["prefs"], "/prefs", game.store());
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
      for (size_t i = 0; i < steps.size(); ++i) runner.RunStep(steps[i], i);
    } catch (const Timeout& t) {
      trace.Line({{"kind", "timeout"}, {"step", t.step}, {"text", "step " + std::to_string(t.step) + " timed out: " + t.what}});
      trace.Line({{"kind", "end"}, {"scene", eng::Scenes::ActiveIndex()}, {"prefs", AllPrefs(game.store())}});
      return 3;
    }
    trace.Line({{"kind", "end"}, {"scene", eng::Scenes::ActiveIndex()}, {"prefs", AllPrefs(game.store())}});
    game.store().SetWriteObserver(nullptr);
    return 0;
  } catch (const BadScenario& e) {
    err << fileName << ": " << e.what() << "\n";
    return 2;
  } catch (const eng::ContentError& e) {
    err << "Broken content: " << e.what() << "\n";
    return 2;
  }
}

}  // namespace app
