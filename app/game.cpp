#include "app/game.h"

#include <ostream>

#include "engine/content/content_stamp.h"
#include "engine/modules.h"
#include "engine/prefs/data_dir.h"
#include "engine/prefs/sqlite_store.h"
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include "engine/prefs/json_file_store.h"
#endif
#include "engine/services/services.h"
#include "platform/log.h"
#include "platform/random.h"
#include "economy/plata.h"
#include "flow/aviso_partida.h"
#include "rewards/tabla_recompensas.h"
#include "state/aspecto.h"
#include "state/variables_estaticas.h"

namespace app {

namespace {

// Runs the game's after-frame work at the end of every frame, whoever steps the world (the
// window's loop, the fixed stepper, a test), after the frame's own stages.
class AfterEachFrame final : public eng::WorldModule {
 public:
  explicit AfterEachFrame(std::function<void()> work) : work_(std::move(work)) {}
  void RunStage(eng::FrameStage stage) override {
    if (stage == eng::FrameStage::Render) work_();
  }

 private:
  std::function<void()> work_;
};

}  // namespace

Game::Game(GameConfig config) : config_(std::move(config)) {}

Game::~Game() {
  world_.reset();  // objects go first; they may still read the store while shutting down
  eng::SetCurrentContent(nullptr);
  if (eng::CurrentPrefStore() == store_.get()) eng::SetCurrentPrefStore(nullptr);
  if (config_.clock) eng::SetCurrentWallClock(nullptr);
}

int Game::Boot(std::string& error) {
  RegisterAllComponents();
  if (config_.clock) eng::SetCurrentWallClock(config_.clock);
  eng::Random::Seed(config_.seed);
  VariablesEstaticas::ReiniciarProceso();

  const auto dataDir = config_.dataDir.empty() ? eng::DefaultDataDir() : config_.dataDir;
#ifdef __EMSCRIPTEN__
  storeFile_ = dataDir / "prefs.json";
  eng::OpenResult opened = eng::JsonFileStore::Open(dataDir / "prefs.json", [] {
    // Each save goes on to the browser's IndexedDB; saves made while one is on its way follow
    // in one more pass.
    EM_ASM({
      if (Module.trimvaleSyncing) { Module.trimvaleSyncAgain = true; return; }
      Module.trimvaleSyncing = true;
      function pass() {
        FS.syncfs(false, function (err) {
          if (err) console.warn('Trimvale: could not save to the browser: ' + err);
          if (Module.trimvaleSyncAgain) { Module.trimvaleSyncAgain = false; pass(); }
          else Module.trimvaleSyncing = false;
        });
      }
      pass();
    });
  });
#else
  storeFile_ = dataDir / "prefs.db";
  eng::OpenResult opened = eng::SqliteStore::Open(storeFile_);
#endif
  store_ = std::move(opened.store);
  storeNotice_ = opened.notice;
  storeSaves_ = opened.on_disk;
  if (!opened.detail.empty()) eng::Log(opened.detail);
  eng::SetCurrentPrefStore(store_.get());
  eng::ServicesConfig services;
  services.dataDir = dataDir;
  services.launchNotificationData = config_.notificationData;
  eng::ConfigureServices(services);

  content_ = std::make_unique<eng::ContentStore>(
      config_.contentRoot.empty() ? eng::ContentStore::DefaultRoot() : config_.contentRoot);
  // A content already checked by this very program is not built scene by scene again.
  const std::filesystem::path stamp = dataDir / "content-checked";
  const std::string fingerprint = eng::ContentFingerprint(content_->root());
  const bool checkNow = !eng::ContentStampMatches(stamp, fingerprint);
  try {
    content_->LoadBuildList();
    if (checkNow) content_->CheckAll();
    LeerTablaRecompensas(content_->Data("rewards"));
  } catch (const eng::ContentError& e) {
    error = std::string("Broken content: ") + e.what();
    return 2;
  }
  eng::SetCurrentContent(content_.get());
  // The barbershop's prices are read by several scenes: a broken table stops the game here.
  if (std::string precios = plata::ComprobarTablaPrecios(); !precios.empty()) {
    error = "Broken content: " + precios;
    return 2;
  }
  // So is the look table every customer is dressed from.
  if (std::string aspectos = aspecto::ComprobarTabla(); !aspectos.empty()) {
    error = "Broken content: " + aspectos;
    return 2;
  }
  if (checkNow) eng::WriteContentStamp(stamp, fingerprint);

  world_ = std::make_unique<eng::World>();
  eng::ModuleOptions mo;
  mo.headless = config_.headless;
  eng::InstallEngineModules(*world_, mo);
  world_->AddModule(std::make_unique<AfterEachFrame>([this] { AfterFrame(); }));
  content_->Attach(*world_);
  return 0;
}

int Game::BootReporting(std::ostream& err) {
  std::string error;
  if (int rc = Boot(error); rc != 0) {
    err << error << "\n";
    return rc;
  }
  if (!storeNotice_.empty()) err << storeNotice_ << "\n";
  return 0;
}

void Game::CreateSharedObjects() {
  if (auto t = content_->GetTemplate("Boot/Compartidos")) eng::Instantiate(t);
}

void Game::Start() {
  world_->LoadSceneNow(config_.startScene);
  // The player is told, on screen, when their saved progress could not be read or saved.
  if (!storeNotice_.empty()) ShowNotice(storeNotice_);
}

void Game::ShowNotice(const std::string& text) {
  if (!config_.noticesOnScreen) return;
  if (auto t = content_->GetTemplate("Boot/AvisoPartida"))
    if (eng::GameObject* g = eng::Instantiate(t))
      if (auto* aviso = g->GetComponent<AvisoPartida>()) aviso->Mostrar(text);
}

void Game::AfterFrame() {
  // Long enough for another program's ordinary write to pass; short enough to be told in time.
  constexpr double kSecondsBeforeTelling = 3;
  if (!store_->HasKeptBack() || store_->SaveKeptBack()) {
    keptBackSince_ = -1;
    return;
  }
  const double now = world_->time();
  if (keptBackSince_ < 0) keptBackSince_ = now;
  if (toldNotSaving_ || now - keptBackSince_ < kSecondsBeforeTelling) return;
  toldNotSaving_ = true;
  eng::Log("prefs: the player is told that their progress is not being saved");
#ifdef __EMSCRIPTEN__
  const auto* onDisk = dynamic_cast<const eng::JsonFileStore*>(store_.get());
#else
  const auto* onDisk = dynamic_cast<const eng::SqliteStore*>(store_.get());
#endif
  const std::string problem = onDisk ? onDisk->LastProblem() : std::string();
  const std::string why = problem.find("locked") != std::string::npos
                              ? "another program is using the save file " + storeFile_.string()
                              : "the save file " + storeFile_.string() + " cannot be written (" +
                                    problem.substr(problem.rfind(": ") == std::string::npos ? 0 : problem.rfind(": ") + 2) + ")";
  ShowNotice("Your progress is not being saved right now: " + why +
             ". The game keeps trying and saves it as soon as it can.");
}

}  // namespace app
