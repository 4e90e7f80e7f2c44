// The component registry: every component type that scenes may name registers its name, a
// factory, its public fields (the values a scene sets) and its handlers by name (what buttons,
// delayed calls and scenario steps call).
//
//   void AfeitarMaquina::Describe(eng::TypeBuilder<AfeitarMaquina>& t) {
//     t.Field("porcentaje", &AfeitarMaquina::porcentaje)
//      .Handler("Empezar", &AfeitarMaquina::Empezar);
//   }
//   eng::Registry::Get().Add<AfeitarMaquina>("AfeitarMaquina");
//
// Field values come from JSON. A value of the wrong type fails the load with a ContentError that
// names the file, the place and what was expected.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/object.h"
#include "platform/scenes.h"

namespace eng {

// The most derived type of a component, as the registry keys it.
inline std::type_index TypeOf(const Component& c) { return std::type_index(typeid(c)); }

using Json = nlohmann::json;

// A plain argument of a handler call (from a button binding, a scenario step).
using Value = std::variant<std::monostate, bool, int, float, std::string>;
std::string ValueToString(const Value& v);

// Bad content: where it is and what was expected.
class ContentError : public std::runtime_error {
 public:
  ContentError(std::string file, std::string where, std::string expected);
  const std::string& file() const { return file_; }
  const std::string& where() const { return where_; }
  const std::string& expected() const { return expected_; }

 private:
  std::string file_, where_, expected_;
};

// What a field decoder can use while a scene or template is being built.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  virtual const std::string& file() const = 0;
  // JSON-pointer-like place of the value being decoded ("/objects/2/components/0/porcentaje").
  virtual const std::string& where() const = 0;
  [[noreturn]] void Fail(const std::string& expected) const {
    throw ContentError(file(), where(), expected);
  }
  // Runs `fn` once the whole tree exists (object references are resolved then).
  virtual void Defer(std::function<void()> fn) = 0;
  // Resolves a reference written as a path of object names ("Canvas/Panel"), relative to the
  // tree being loaded; fails the load when nothing is there.
  virtual GameObject* ResolveObject(const std::string& path) = 0;
  virtual TemplateRef ResolveTemplate(const std::string& path) = 0;
  // Nested places ("/3" for an array element, "/onClick" for a member).
  virtual void PushPlace(const std::string& part) = 0;
  virtual void PopPlace() = 0;
  // The object whose component is being decoded.
  virtual GameObject* CurrentObject() = 0;
};

// Field decoding: one codec per field type.
template <class T, class Enable = void>
struct FieldCodec;  // Decode(const Json&, T&, LoadContext&), static const char* Name()

class ComponentType {
 public:
  struct Field {
    std::string name;
    std::string typeName;
    std::function<void(Component&, const Json&, LoadContext&)> decode;
  };
  struct Handler {
    std::string name;
    int arity = 0;
    std::function<void(Component&, std::span<const Value>)> call;
  };

  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::vector<Field> fields;
  std::vector<Handler> handlers;
  // The physics layer its object must be on in content, or -1 for any.
  int fixedLayer = -1;

  const Field* FindField(std::string_view n) const;
  const Handler* FindHandler(std::string_view n) const;
};

namespace detail {
template <class A>
A ArgAs(const Value& v);
template <>
inline int ArgAs<int>(const Value& v) {
  if (auto* i = std::get_if<int>(&v)) return *i;
  if (auto* f = std::get_if<float>(&v)) return static_cast<int>(*f);
  if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  return 0;
}
template <>
inline float ArgAs<float>(const Value& v) {
  if (auto* f = std::get_if<float>(&v)) return *f;
  if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
  return 0.f;
}
template <>
inline bool ArgAs<bool>(const Value& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b;
  if (auto* i = std::get_if<int>(&v)) return *i != 0;
  return false;
}
template <>
inline std::string ArgAs<std::string>(const Value& v) {
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  return ValueToString(v);
}
}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentType& t) : t_(t) {}

  template <class M, class C>
  TypeBuilder& Field(const char* name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    t_.fields.push_back({name, FieldCodec<M>::Name(),
                         [member](Component& c, const Json& j, LoadContext& ctx) {
                           FieldCodec<M>::Decode(j, static_cast<T&>(c).*member, ctx);
                         }});
    return *this;
  }
  // A field whose decoding the component does itself (an enumeration by name, say).
  TypeBuilder& CustomField(const char* name, const char* typeName,
                           std::function<void(T&, const Json&, LoadContext&)> decode) {
    t_.fields.push_back({name, typeName, [decode](Component& c, const Json& j, LoadContext& ctx) {
                           decode(static_cast<T&>(c), j, ctx);
                         }});
    return *this;
  }

  template <class C, class R, class... A>
  TypeBuilder& Handler(const char* name, R (C::*fn)(A...)) {
    static_assert(std::is_base_of_v<C, T>);
    static_assert(sizeof...(A) <= 2, "handlers take at most two plain arguments");
    t_.handlers.push_back({name, static_cast<int>(sizeof...(A)),
                           [fn](Component& c, std::span<const Value> args) {
                             Call(static_cast<T&>(c), fn, args, std::index_sequence_for<A...>{});
                           }});
    return *this;
  }

 private:
  template <class C, class R, class... A, size_t... I>
  static void Call(T& self, R (C::*fn)(A...), std::span<const Value> args,
                   std::index_sequence<I...>) {
    static const Value none;
    (self.*fn)(detail::ArgAs<std::decay_t<A>>(I < args.size() ? args[I] : none)...);
  }
  ComponentType& t_;
};

class Registry {
 public:
  static Registry& Get();

  // Registers T under `name`; calls T::Describe(TypeBuilder<T>&) when T has one. Registering T
  // again under the same name returns the first registration; a name already taken by another
  // type, or a second name for T, throws std::logic_error.
  template <class T>
  ComponentType& Add(std::string name) {
    auto& t = Insert(std::move(name), typeid(T), [] { return std::make_unique<T>(); });
    if constexpr (requires(TypeBuilder<T>& b) { T::Describe(b); }) {
      if (t.fields.empty() && t.handlers.empty()) {
        TypeBuilder<T> b(t);
        T::Describe(b);
      }
    }
    return t;
  }
  template <class T>
  TypeBuilder<T> Builder() {
    return TypeBuilder<T>(*const_cast<ComponentType*>(FindByType(typeid(T))));
  }

  const ComponentType* Find(std::string_view name) const;
  const ComponentType* FindByType(std::type_index t) const;
  // Content must put objects carrying the registered component `name` on `layer`; checked when
  // a scene or template is built. Throws std::logic_error for a name that is not registered.
  void RequireLayer(std::string_view name, int layer);
  std::vector<const ComponentType*> All() const;

  // Calls handler `handler` of `c`'s registered type; false when there is none.
  static bool CallHandler(Component& c, std::string_view handler, std::span<const Value> args = {});

 private:
  ComponentType& Insert(std::string name, std::type_index type,
                        std::function<std::unique_ptr<Component>()> create);
  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
  std::map<std::type_index, ComponentType*> byType_;
};

// A handler bound in content ("call TapToStartScript.Empezar on object Menu with these
// arguments"): buttons, toggles and animation events hold lists of these.
struct HandlerCall {
  Ref<GameObject> target;
  std::string type;     // "TapToStartScript"
  std::string handler;  // "Empezar"
  std::vector<Value> args;
  // Runs the handler on the first component of `type` on the target; does nothing when the
  // target is gone (as a button whose target was destroyed would).
  void Invoke() const;
};

// ---- codecs for the common field types ----

#define ENG_SIMPLE_CODEC(T, NAME)                                     \
  template <>                                                         \
  struct FieldCodec<T> {                                              \
    static const char* Name() { return NAME; }                        \
    static void Decode(const Json& j, T& out, LoadContext& ctx);      \
  };
ENG_SIMPLE_CODEC(bool, "a boolean")
ENG_SIMPLE_CODEC(int, "an integer")
ENG_SIMPLE_CODEC(short, "an integer")
ENG_SIMPLE_CODEC(float, "a number")
ENG_SIMPLE_CODEC(double, "a number")
ENG_SIMPLE_CODEC(std::string, "a text")
ENG_SIMPLE_CODEC(Vec2, "an array of 2 numbers")
ENG_SIMPLE_CODEC(Vec3, "an array of 3 numbers")
ENG_SIMPLE_CODEC(Vec4, "an array of 4 numbers")
ENG_SIMPLE_CODEC(Color, "a colour [r, g, b] or [r, g, b, a] with values 0..1, or \"#rrggbb\"")
ENG_SIMPLE_CODEC(Quat, "Euler angles in degrees [x, y, z]")
ENG_SIMPLE_CODEC(Ref<GameObject>, "an object path or null")
ENG_SIMPLE_CODEC(TemplateRef, "a template resource path or null")
ENG_SIMPLE_CODEC(HandlerCall, "a handler call {\"target\": path, \"call\": \"Type.Handler\", \"args\": [...]}")
ENG_SIMPLE_CODEC(Value, "a plain value")
#undef ENG_SIMPLE_CODEC

template <>
struct FieldCodec<Transform*> {
  static const char* Name() { return "an object path or null"; }
  static void Decode(const Json& j, Transform*& out, LoadContext& ctx);
};

// A reference to a component: the path of its object; the object must carry a T.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static const char* Name() { return "an object path (of an object with the component) or null"; }
  static void Decode(const Json& j, Ref<T>& out, LoadContext& ctx) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    if (!j.is_string()) ctx.Fail(Name());
    std::string path = j.get<std::string>();
    std::string file = ctx.file(), where = ctx.where();
    ctx.Defer([&out, path, file, where, &ctx] {
      GameObject* g = ctx.ResolveObject(path);
      T* c = g ? g->template GetComponent<T>() : nullptr;
      if (!c) throw ContentError(file, where, "object \"" + path + "\" to carry the referenced component");
      out = c;
    });
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static const char* Name() { return "an array"; }
  static void Decode(const Json& j, std::vector<T>& out, LoadContext& ctx);
};

// Scoped place for nested decoding (arrays): implemented by the loader.
void DecodeArrayElements(const Json& j, LoadContext& ctx, size_t& count,
                         const std::function<void(size_t, const Json&)>& each);

template <class T>
void FieldCodec<std::vector<T>>::Decode(const Json& j, std::vector<T>& out, LoadContext& ctx) {
  if (!j.is_array()) ctx.Fail(std::string("an array of ") + FieldCodec<T>::Name());
  out.clear();
  out.resize(j.size());  // fixed size first: deferred decoders keep element addresses
  size_t n = 0;
  DecodeArrayElements(j, ctx, n, [&](size_t i, const Json& e) { FieldCodec<T>::Decode(e, out[i], ctx); });
}

}  // namespace eng
