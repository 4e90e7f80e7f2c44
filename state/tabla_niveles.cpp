#include "state/tabla_niveles.h"

#include <optional>

#include "platform/content.h"
#include "platform/log.h"

namespace {

template <class T>
bool Leer(const nlohmann::json& row, const char* key, T& out) {
  if (!row.contains(key)) return true;  // optional: keeps its default
  try {
    out = row.at(key).get<T>();
    return true;
  } catch (const nlohmann::json::exception&) {
    eng::Logf("Level table: \"{}\" has the wrong type", key);
    return false;
  }
}

std::vector<FilaNivel> Cargar() {
  std::vector<FilaNivel> rows;
  const nlohmann::json* t = eng::ContentData("levels");
  if (!t || !t->is_object() || !t->contains("levels") || !(*t)["levels"].is_array()) {
    eng::Log("Level table: no \"levels\" array");
    return rows;
  }
  for (const auto& r : (*t)["levels"]) {
    if (!r.is_object()) continue;
    FilaNivel f;
    bool ok = Leer(r, "level", f.level) && Leer(r, "intro", f.intro) && Leer(r, "grooming", f.grooming) &&
              Leer(r, "cashier", f.cashier) && Leer(r, "tools", f.tools) && Leer(r, "hairs", f.hairs) &&
              Leer(r, "beard", f.beard) && Leer(r, "price", f.price) && Leer(r, "customerBills", f.customerBills) &&
              Leer(r, "changeBills", f.changeBills) && Leer(r, "changeDue", f.changeDue);
    if (ok) rows.push_back(std::move(f));
  }
  return rows;
}

}  // namespace

const std::vector<FilaNivel>& FilasNivel() {
  // Read when first asked: the content is loaded by then.
  static std::vector<FilaNivel> rows = Cargar();
  return rows;
}

const FilaNivel* BuscarFilaNivel(int buildIndex) {
  for (const FilaNivel& f : FilasNivel())
    if (buildIndex == f.intro || buildIndex == f.grooming || buildIndex == f.cashier) return &f;
  eng::Logf("Level table: no level has scene {}", buildIndex);
  return nullptr;
}
