// The component registry's names, and the handler names the game's code hands to Invoke.
#include <gtest/gtest.h>

#include <filesystem>
#include <cctype>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "engine/world.h"
#include "platform/log.h"
#include "platform/registry.h"

namespace {

// The counter shows how often the handler ran, and Describe ties the name "Cortar" to the method,
// so an Invoke by that name can reach it.
struct Tijera : eng::Component {
  int cortes = 0;
  void Cortar() { ++cortes; }
  static void Describe(eng::TypeBuilder<Tijera>& t) { t.Handler("Cortar", &Tijera::Cortar); }
};
// Peine and Navaja are empty on purpose: two distinct types are all the name clashes need.
struct Peine : eng::Component {};
struct Navaja : eng::Component {};

// The registry is one object for the whole process, so what a test adds is still there for the
// next. The names start with "Prueba" to keep them apart from the game's own, and adding Tijera
// again under the same name in a later test relies on the rule checked here.
TEST(Registry, AddingATypeAgainUnderItsNameHandsBackTheFirstRegistration) {
  auto& r = eng::Registry::Get();
  eng::ComponentType& first = r.Add<Tijera>("PruebaTijera");
  EXPECT_EQ(&r.Add<Tijera>("PruebaTijera"), &first);
  EXPECT_EQ(first.handlers.size(), 1u) << "Describe runs once";
}

TEST(Registry, ANameOrATypeRegisteredTwiceDifferentlyIsAnError) {
  auto& r = eng::Registry::Get();
  r.Add<Peine>("PruebaPeine");
  try {
    r.Add<Navaja>("PruebaPeine");
    FAIL() << "another type took a registered name";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "component name \"PruebaPeine\" is already registered for another type");
  }
  // A refused Add must leave the registry as it was: the name still leads to Peine, and further
  // down the refused second name leads nowhere.
  EXPECT_EQ(r.Find("PruebaPeine")->type, std::type_index(typeid(Peine))) << "the first one stays";

  try {
    r.Add<Peine>("PruebaPeineBis");
    FAIL() << "one type took a second name";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "component \"PruebaPeine\" cannot also be registered as \"PruebaPeineBis\"");
  }
  EXPECT_EQ(r.Find("PruebaPeineBis"), nullptr);
}

TEST(Registry, AnInvokeOfAnUnknownHandlerSaysSoAndSchedulesNothing) {
  eng::Registry::Get().Add<Tijera>("PruebaTijera");
  std::vector<std::string> logs;
  // The sink writes into the local vector by reference, so it has to be taken out again before the
  // test ends.
  eng::SetLogSink([&](std::string_view line) { logs.emplace_back(line); });
  eng::World w;
  auto* t = w.CreateObject("Tijera")->AddComponent<Tijera>();
  // "Corta" lacks the last letter of "Cortar". Both calls use the same delay, so the count of 1
  // after half a second comes from the second call alone.
  t->Invoke("Corta", 0.1f);
  t->Invoke("Cortar", 0.1f);
  EXPECT_FALSE(t->IsInvoking("Corta"));
  w.Advance(0.5);
  eng::SetLogSink(nullptr);
  EXPECT_EQ(t->cortes, 1);
  // Comparing the whole list also proves that the message is logged once. It carries the
  // registered name, PruebaTijera, and not the object's name, Tijera.
  EXPECT_EQ(logs, std::vector<std::string>{"Invoke: PruebaTijera has no handler \"Corta\""});
}

// Every Invoke("Name", t) in the game's code names a handler that the calling component's
// registered type has: a misspelt name, or a new tool that leaves out the handle's shared
// handlers, would otherwise only show as a log line when the delay starts.
namespace fs = std::filesystem;

struct Fuente {
  std::string archivo;
  std::string texto;
};

// Reads the sources from the checkout at run time, so the check follows the code without a list of
// files to maintain. Paths are kept relative to the source root for short failure messages.
std::vector<Fuente> FuentesDelJuego() {
  std::vector<Fuente> out;
  for (const char* dir : {"state", "flow", "grooming", "cashier", "economy", "rewards", "camera", "presentation",
                          "services"}) {
    const fs::path p = fs::path(TRIMVALE_SOURCE_DIR) / dir;
    // The directory iterator throws on a folder that does not exist.
    if (!fs::exists(p)) continue;
    for (const auto& e : fs::recursive_directory_iterator(p)) {
      const auto ext = e.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(e.path());
      std::stringstream ss;
      ss << in.rdbuf();
      out.push_back({fs::relative(e.path(), TRIMVALE_SOURCE_DIR).string(), ss.str()});
    }
  }
  return out;
}

// Works on source text in two passes. The first collects registrations and inheritance from all
// files, since a class and its registration may sit in different ones; the second finds each
// Invoke, works out which class's method contains it, and looks the handler up in the live
// registry for that class and its descendants.
TEST(InvokeNames, EveryInvokeInTheGameNamesAHandlerOfEveryComponentThatRunsIt) {
  app::RegisterAllComponents();
  const std::vector<Fuente> fuentes = FuentesDelJuego();
  ASSERT_FALSE(fuentes.empty());

  // C++ class -> registered name, and class -> its direct bases.
  std::map<std::string, std::string> registrado;
  // Keyed by the base: each entry holds the classes that name it directly, which lets familia walk
  // downward from a class to what is built on it.
  std::map<std::string, std::set<std::string>> hijos;
  const std::regex alta(R"(Add<(\w+)>\(\"(\w+)\"\))");
  // Stopping at a brace or semicolon keeps forward declarations out. An enum class with an
  // underlying type matches too, but adds nothing because the base pattern wants an access word.
  const std::regex clase(R"(\bclass\s+(\w+)\s*(?:final\s*)?:\s*([^{;]*)\{)");
  const std::regex base(R"((?:public|protected|private)\s+([\w:]+))");
  for (const Fuente& f : fuentes) {
    for (std::sregex_iterator m(f.texto.begin(), f.texto.end(), alta), end; m != end; ++m)
      registrado[(*m)[1]] = (*m)[2];
    for (std::sregex_iterator m(f.texto.begin(), f.texto.end(), clase), end; m != end; ++m) {
      const std::string bases = (*m)[2];
      for (std::sregex_iterator b(bases.begin(), bases.end(), base); b != end; ++b) {
        std::string nombre = (*b)[1];
        // Drops the namespace: in "eng::Component" the last colon is at index 4, so the name
        // starts at 5 and leaves "Component".
        nombre = nombre.substr(nombre.rfind(':') == std::string::npos ? 0 : nombre.rfind(':') + 1);
        if (nombre != (*m)[1]) hijos[nombre].insert((*m)[1]);
      }
    }
  }
  ASSERT_FALSE(registrado.empty());

  // The components that run a method of `c`: c itself and everything built on it.
  std::function<void(const std::string&, std::set<std::string>&)> familia = [&](const std::string& c,
                                                                                  std::set<std::string>& out) {
    // The set doubles as the visited mark, so a class reached by two routes is expanded once and a
    // loop in the names ends.
    if (!out.insert(c).second) return;
    // Indexing adds an empty entry for a class with no descendants. That is harmless during the
    // walk, as inserting into a std::map leaves its iterators valid.
    for (const std::string& h : hijos[c]) familia(h, out);
  };

  // The character before Invoke must not be part of a word, which leaves out CancelInvoke("...").
  // The match needs a literal name on the same line as the call.
  const std::regex invoke(R"((?:^|[^\w])Invoke\(\"(\w+)\")");
  const std::regex definicion(R"((\w+)::~?\w+\()");
  int vistos = 0;
  for (const Fuente& f : fuentes) {
    // The class found last stays in force until the next definition, and is forgotten at the end
    // of each file.
    std::istringstream lineas(f.texto);
    std::string linea, metodoDe;
    for (int n = 1; std::getline(lineas, linea); ++n) {
      std::smatch m;
      // A definition starts at the line's start: "void Clase::Metodo(" or "eng::Sequence Clase::M(".
      if (!linea.empty() && !std::isspace(static_cast<unsigned char>(linea[0])) && linea[0] != '#' &&
          std::regex_search(linea, m, definicion))
        metodoDe = m[1];
      for (std::sregex_iterator i(linea.begin(), linea.end(), invoke), end; i != end; ++i) {
        const std::string handler = (*i)[1];
        const std::string donde = f.archivo + ":" + std::to_string(n);
        ASSERT_FALSE(metodoDe.empty()) << donde << ": cannot tell which component calls Invoke";
        std::set<std::string> clases;
        familia(metodoDe, clases);
        int registrados = 0;
        for (const std::string& c : clases) {
          auto r = registrado.find(c);
          // Unregistered classes, such as a shared base, have no handlers to look up; the count
          // after the loop makes sure at least one class of the family was checked.
          if (r == registrado.end()) continue;
          ++registrados;
          const eng::ComponentType* t = eng::Registry::Get().Find(r->second);
          ASSERT_NE(t, nullptr) << r->second;
          EXPECT_NE(t->FindHandler(handler), nullptr)
              << donde << ": " << r->second << " has no handler \"" << handler << "\" for Invoke";
        }
        EXPECT_GT(registrados, 0) << donde << ": no registered component is a " << metodoDe;
        ++vistos;
      }
    }
  }
  // Without this, a pattern that stopped matching would let the test pass having checked nothing.
  EXPECT_GT(vistos, 0) << "the scan found no Invoke at all";
}

}  // namespace
