// The review prompt, links and haptics.
//
// A link is opened with "xdg-open", started directly with the link as its one argument: no
// shell ever sees the text, so quotes, spaces, ';' or '$(...)' in a link are just characters
// of the address. Headless runs only log and trace the link.
#include "platform/system.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "engine/services/services.h"
#include "platform/log.h"

extern char** environ;

namespace eng {

namespace {
ServicesModule* CurrentServices() {
  World* w = World::Current();
  return w ? w->GetModule<ServicesModule>() : nullptr;
}
std::vector<pid_t> g_openers;
}  // namespace

void ReapLinkOpeners() {
  std::erase_if(g_openers, [](pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) != 0;  // done (or gone)
  });
}

void System::RequestStoreReview() {
  if (ServicesModule* s = CurrentServices()) ++s->reviewRequests;
  Log("Review: the store's rating prompt was requested");
  TraceService({{"kind", "review"}});
}

void System::OpenURL(std::string_view url) {
  TraceService({{"kind", "link"}, {"url", std::string(url)}});
  ServicesModule* s = CurrentServices();
  if (!s || s->headless()) {
    Logf("Open URL (headless): {}", url);
    return;
  }
#ifdef __EMSCRIPTEN__
  // In the browser a link opens in a new tab, the address passed as plain data.
  const std::string address(url);
  EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, address.c_str());
  return;
#else
  ReapLinkOpeners();
  std::string prog = "xdg-open";
  std::string arg(url);
  char* argv[] = {prog.data(), arg.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (rc != 0) {
    Logf("Open URL: could not start xdg-open ({})", std::strerror(rc));
    return;
  }
  g_openers.push_back(pid);
#endif
}

void Haptics::LightPulse() {
  if (ServicesModule* s = CurrentServices()) ++s->hapticPulses;
}

int Haptics::PulseCount() {
  ServicesModule* s = CurrentServices();
  return s ? s->hapticPulses : 0;
}

}  // namespace eng
