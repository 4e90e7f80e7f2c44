// The game's PlayerPrefs facade and the choice of the current store.
#include "engine/prefs/memory_store.h"
#include "platform/prefs.h"

namespace eng {
namespace {

// Not owned: the store must outlive its time here. Null selects the process's memory store.
PrefStore* g_current = nullptr;

PrefStore& ProcessMemoryStore() {
  static MemoryStore store;
  return store;
}

// Looked up on every call, so a newly set store serves the very next read; values are not carried
// over.
PrefStore& Current() { return g_current ? *g_current : ProcessMemoryStore(); }

}  // namespace

void SetCurrentPrefStore(PrefStore* store) { g_current = store; }

// Never null, which PrefGroup's default constructor relies on when it dereferences the result.
PrefStore* CurrentPrefStore() { return &Current(); }

int PlayerPrefs::GetInt(std::string_view key, int def) { return Current().GetInt(key, def); }
void PlayerPrefs::SetInt(std::string_view key, int value) { Current().SetInt(key, value); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) {
  return Current().GetString(key, def);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Current().SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) { return Current().HasKey(key); }
void PlayerPrefs::DeleteAll() { Current().DeleteAll(); }

}  // namespace eng
