// The tests' record of static events: every raise while a Registro lives, by name, with its
// arguments and the game time. Oyente is the same record kept to one event, with the
// arguments back in their own types.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/world.h"
#include "platform/events.h"

namespace test_support {

struct Evento {
  std::string nombre;
  std::vector<int> args;  // ints and bools as ints
  double t;
  std::vector<eng::TraceArg> crudos;  // the arguments as raised
};

class Registro {
 public:
  // `solo`: keep to the event of this name (empty: every event).
  explicit Registro(std::string solo = {}) : solo_(std::move(solo)) {
    vivos().push_back(this);
    eng::SetEventTracer(&Trazar);
  }
  virtual ~Registro() {
    std::erase(vivos(), this);
    if (vivos().empty()) eng::SetEventTracer(nullptr);
  }
  Registro(const Registro&) = delete;
  Registro& operator=(const Registro&) = delete;

  std::vector<Evento> De(const std::string& nombre) const {
    std::vector<Evento> out;
    for (auto& e : eventos)
      if (e.nombre == nombre) out.push_back(e);
    return out;
  }
  size_t Cuantos(const std::string& nombre) const { return De(nombre).size(); }
  // The first argument of each raise of one event, in order.
  std::vector<int> Argumentos(const std::string& nombre) const {
    std::vector<int> out;
    for (auto& e : De(nombre)) out.push_back(e.args.empty() ? 0 : e.args[0]);
    return out;
  }
  std::vector<Evento> eventos;

 protected:
  virtual void Oido(const Evento&) {}

 private:
  static std::vector<Registro*>& vivos() {
    static std::vector<Registro*> v;
    return v;
  }
  static void Trazar(std::string_view nombre, std::span<const eng::TraceArg> args) {
    Evento e{std::string(nombre), {}, eng::World::Current() ? eng::World::Current()->time() : 0.0,
             std::vector<eng::TraceArg>(args.begin(), args.end())};
    for (auto& a : args) {
      if (auto* i = std::get_if<int>(&a)) e.args.push_back(*i);
      else if (auto* b = std::get_if<bool>(&a)) e.args.push_back(*b ? 1 : 0);
      else e.args.push_back(static_cast<int>(std::get<float>(a)));
    }
    // A copy: a record may end while the raise is being written down.
    for (Registro* r : std::vector<Registro*>(vivos()))
      if (r->solo_.empty() || r->solo_ == e.nombre) {
        r->eventos.push_back(e);
        r->Oido(r->eventos.back());
      }
  }
  std::string solo_;
};

// Every raise of one event while it lives, its arguments in their own types.
template <class... A>
class Oyente : public Registro {
 public:
  explicit Oyente(eng::Event<A...>& ev) : Registro(std::string(ev.name())) {}
  std::vector<std::tuple<A...>> oidos;
  size_t veces() const { return oidos.size(); }

 protected:
  void Oido(const Evento& e) override {
    oidos.push_back(Tupla(e.crudos, std::index_sequence_for<A...>{}));
  }

 private:
  template <class T>
  static T Valor(const eng::TraceArg& a) {
    if constexpr (std::is_same_v<T, bool>) return std::get<bool>(a);
    else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) return static_cast<T>(std::get<int>(a));
    else return static_cast<T>(std::get<float>(a));
  }
  template <size_t... I>
  static std::tuple<A...> Tupla(const std::vector<eng::TraceArg>& c, std::index_sequence<I...>) {
    return std::tuple<A...>(Valor<A>(c[I])...);
  }
};

}  // namespace test_support
