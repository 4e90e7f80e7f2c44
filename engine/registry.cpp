/*
 * Keeps the table of component types and decodes JSON into field values. Registry finds a type by
 * name or by type_index; both maps lead to the same ComponentType, which the name map owns. The
 * FieldCodec decoders check the shape of the JSON before reading it and report through ctx.Fail,
 * which the code after it relies on not to return. Object paths are resolved in deferred steps,
 * while a handler call is checked against the registry during decoding, so its component type must
 * be registered by then.
 */
#include "platform/registry.h"

#include <fmt/format.h>

#include "platform/log.h"

namespace eng {

// The base class is built before the members, so the shortened message reads the three strings
// before they are moved from. The members keep the full text.
ContentError::ContentError(std::string file, std::string where, std::string expected)
    // The message quotes what it must but stays a line: a 10 MB name in a bad file is cut.
    : std::runtime_error(fmt::format("{}: at {}: expected {}", Shorten(file, 300),
                                     where.empty() ? "/" : Shorten(where, 300), Shorten(expected, 300))),
      file_(std::move(file)),
      where_(std::move(where)),
      expected_(std::move(expected)) {}

std::string ValueToString(const Value& v) {
  struct {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(float f) const { return fmt::format("{}", f); }
    std::string operator()(const std::string& s) const { return s; }
  } visit;
  return std::visit(visit, v);
}

const ComponentType::Field* ComponentType::FindField(std::string_view n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}
const ComponentType::Handler* ComponentType::FindHandler(std::string_view n) const {
  for (auto& h : handlers)
    if (h.name == n) return &h;
  return nullptr;
}

Registry& Registry::Get() {
  static Registry r;
  return r;
}

ComponentType& Registry::Insert(std::string name, std::type_index type,
                                std::function<std::unique_ptr<Component>()> create) {
  // Registering a type again under its own name is harmless (tests set their types up per case)
  // and hands back the first registration; any other clash would make a scene's component
  // name, or a component's TypeName(), mean something else than its author meant.
  if (auto it = byName_.find(name); it != byName_.end()) {
    if (it->second->type == type) return *it->second;
    throw std::logic_error(fmt::format("component name \"{}\" is already registered for another type", name));
  }
  // Both clash checks run before either map changes, so a refused registration leaves the registry
  // as it was. This one keeps a C++ type from having two names.
  if (auto it = byType_.find(type); it != byType_.end())
    throw std::logic_error(
        fmt::format("component \"{}\" cannot also be registered as \"{}\"", it->second->name, name));
  auto t = std::make_unique<ComponentType>();
  t->name = name;
  t->type = type;
  t->create = std::move(create);
  // Taken before ownership moves into byName_. The pointer stays valid for byType_ because moving
  // a unique_ptr does not move the ComponentType it holds.
  ComponentType* raw = t.get();
  byName_.emplace(std::move(name), std::move(t));
  byType_[type] = raw;
  return *raw;
}

const ComponentType* Registry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}
const ComponentType* Registry::FindByType(std::type_index t) const {
  auto it = byType_.find(t);
  return it == byType_.end() ? nullptr : it->second;
}
// Changes an entry that is already there, so it has to run after the component's own registration;
// an unknown name throws.
void Registry::RequireLayer(std::string_view name, int layer) {
  auto it = byName_.find(name);
  if (it == byName_.end())
    throw std::logic_error(fmt::format("a fixed layer for \"{}\", which is not a registered component", name));
  it->second->fixedLayer = layer;
}

std::vector<const ComponentType*> Registry::All() const {
  std::vector<const ComponentType*> out;
  for (auto& [n, t] : byName_) out.push_back(t.get());
  return out;
}

// Looks up the exact runtime type of the component, so handlers registered for a base class are
// not found. False means that the type or the handler is unknown.
bool Registry::CallHandler(Component& c, std::string_view handler, std::span<const Value> args) {
  const ComponentType* t = Get().FindByType(typeid(c));
  const ComponentType::Handler* h = t ? t->FindHandler(handler) : nullptr;
  if (!h) return false;
  h->call(c, args);
  return true;
}

// Calls the handler on the first component of the named type that is not being destroyed, then
// returns, so the loop does not go on over a list the handler may have changed. A dead target or
// an unregistered type ends the call silently; a target without a live component of that type is
// logged.
void HandlerCall::Invoke() const {
  GameObject* g = target.get();
  if (!g) return;
  const ComponentType* t = Registry::Get().Find(type);
  if (!t) return;
  for (auto& c : g->components()) {
    if (c->destroying()) continue;
    if (TypeOf(*c) == t->type) {
      if (auto* h = t->FindHandler(handler)) h->call(*c, args);
      return;
    }
  }
  Logf("{} has no {} for {}", g->name, type, handler);
}

// ---- codecs

void FieldCodec<bool>::Decode(const Json& j, bool& out, LoadContext& ctx) {
  if (!j.is_boolean()) ctx.Fail(Name());
  out = j.get<bool>();
}
namespace {
// An integer value within [lo, hi]; numbers past int64 (read as unsigned) are not.
bool WithinBits(const Json& j, int64_t lo, int64_t hi) {
  // Compared as unsigned because a conversion to int64 could wrap: 18446744073709551615 would
  // become -1 and pass. The lower bound needs no check here, as both ranges in use start below
  // zero.
  if (j.is_number_unsigned()) return j.get<uint64_t>() <= static_cast<uint64_t>(hi);
  const auto v = j.get<int64_t>();
  return v >= lo && v <= hi;
}
}  // namespace

void FieldCodec<int>::Decode(const Json& j, int& out, LoadContext& ctx) {
  if (!j.is_number_integer()) ctx.Fail(Name());
  // The range is checked before the conversion, so 3000000000 is refused instead of being cut to
  // 32 bits.
  if (!WithinBits(j, INT32_MIN, INT32_MAX)) ctx.Fail("an integer within 32 bits");
  out = j.get<int>();
}
void FieldCodec<short>::Decode(const Json& j, short& out, LoadContext& ctx) {
  if (!j.is_number_integer()) ctx.Fail(Name());
  // 32767 passes and 32768 fails, though both fit the int that is read below.
  if (!WithinBits(j, INT16_MIN, INT16_MAX)) ctx.Fail("an integer within 16 bits");
  out = static_cast<short>(j.get<int>());
}
void FieldCodec<float>::Decode(const Json& j, float& out, LoadContext& ctx) {
  if (!j.is_number()) ctx.Fail(Name());
  out = j.get<float>();
}
void FieldCodec<double>::Decode(const Json& j, double& out, LoadContext& ctx) {
  if (!j.is_number()) ctx.Fail(Name());
  out = j.get<double>();
}
void FieldCodec<std::string>::Decode(const Json& j, std::string& out, LoadContext& ctx) {
  if (!j.is_string()) ctx.Fail(Name());
  out = j.get<std::string>();
}

namespace {
// Reads exactly N numbers into consecutive floats starting at out. Callers pass the address of x,
// so the vector's members must lie next to each other in x, y, z, w order.
template <int N>
void Numbers(const Json& j, float* out, LoadContext& ctx, const char* what) {
  if (!j.is_array() || j.size() != N) ctx.Fail(what);
  for (int i = 0; i < N; ++i) {
    if (!j[i].is_number()) ctx.Fail(what);
    out[i] = j[i].get<float>();
  }
}
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

void FieldCodec<Vec2>::Decode(const Json& j, Vec2& out, LoadContext& ctx) { Numbers<2>(j, &out.x, ctx, Name()); }
void FieldCodec<Vec3>::Decode(const Json& j, Vec3& out, LoadContext& ctx) { Numbers<3>(j, &out.x, ctx, Name()); }
void FieldCodec<Vec4>::Decode(const Json& j, Vec4& out, LoadContext& ctx) { Numbers<4>(j, &out.x, ctx, Name()); }

// Takes "#RRGGBB", "#RRGGBBAA" or an array of three or four numbers; alpha is 1 when left out.
// Array numbers are stored as given, without scaling or clamping.
void FieldCodec<Color>::Decode(const Json& j, Color& out, LoadContext& ctx) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      float v[4] = {0, 0, 0, 1};
      // Steps over the digit pairs after the '#'. For "#FF8000", i = 0, 2, 4 gives 255, 128 and 0,
      // so about 1, 0.5 and 0; with nine characters i = 6 fills alpha.
      for (size_t i = 0; i + 1 < s.size(); i += 2) {
        const int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) ctx.Fail(Name());
        v[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
      }
      out = {v[0], v[1], v[2], v[3]};
      return;
    }
    ctx.Fail(Name());
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) ctx.Fail(Name());
  float v[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) ctx.Fail(Name());
    v[i] = j[i].get<float>();
  }
  out = {v[0], v[1], v[2], v[3]};
}

// The JSON holds three Euler angles, not the four components of a quaternion.
void FieldCodec<Quat>::Decode(const Json& j, Quat& out, LoadContext& ctx) {
  Vec3 e;
  Numbers<3>(j, &e.x, ctx, Name());
  out = QuatFromEuler(e);
}

void FieldCodec<Ref<GameObject>>::Decode(const Json& j, Ref<GameObject>& out, LoadContext& ctx) {
  if (j.is_null()) {
    out = nullptr;
    return;
  }
  if (!j.is_string()) ctx.Fail(Name());
  std::string path = j.get<std::string>();
  // The path is copied, but out and ctx are captured by reference, so both must stay in place
  // until the deferred steps have run.
  ctx.Defer([&out, path, &ctx] { out = ctx.ResolveObject(path); });
}

void FieldCodec<Transform*>::Decode(const Json& j, Transform*& out, LoadContext& ctx) {
  if (j.is_null()) {
    out = nullptr;
    return;
  }
  if (!j.is_string()) ctx.Fail(Name());
  std::string path = j.get<std::string>();
  ctx.Defer([&out, path, &ctx] { out = ctx.ResolveObject(path)->transform(); });
}

void FieldCodec<TemplateRef>::Decode(const Json& j, TemplateRef& out, LoadContext& ctx) {
  if (j.is_null()) {
    out = nullptr;
    return;
  }
  if (!j.is_string()) ctx.Fail(Name());
  // Resolved at once, unlike object paths, so the template must be available to ctx at this point.
  out = ctx.ResolveTemplate(j.get<std::string>());
}

// Integers are tested before numbers in general, because is_number() is true for both: 3 becomes
// an int and 3.0 a float. Arrays and objects are refused.
void FieldCodec<Value>::Decode(const Json& j, Value& out, LoadContext& ctx) {
  if (j.is_null()) out = std::monostate{};
  else if (j.is_boolean()) out = j.get<bool>();
  else if (j.is_number_integer()) {
    if (!WithinBits(j, INT32_MIN, INT32_MAX)) ctx.Fail("an integer within 32 bits");
    out = j.get<int>();
  }
  else if (j.is_number()) out = j.get<float>();
  else if (j.is_string()) out = j.get<std::string>();
  else ctx.Fail(Name());
}

void FieldCodec<HandlerCall>::Decode(const Json& j, HandlerCall& out, LoadContext& ctx) {
  if (!j.is_object() || !j.contains("call") || !j["call"].is_string()) ctx.Fail(Name());
  for (auto& [k, v] : j.items())
    if (k != "target" && k != "call" && k != "args") {
      // The place is pushed before failing so that the error points at the unknown key itself.
      ctx.PushPlace("/" + k);
      ctx.Fail("only \"target\", \"call\" and \"args\" in a handler call");
    }
  const std::string call = j["call"].get<std::string>();
  // Splits at the first dot: "A.B.C" gives type "A" and handler "B.C".
  const size_t dot = call.find('.');
  ctx.PushPlace("/call");
  if (dot == std::string::npos) ctx.Fail("\"Type.Handler\"");
  out.type = call.substr(0, dot);
  out.handler = call.substr(dot + 1);
  const ComponentType* t = Registry::Get().Find(out.type);
  if (!t) ctx.Fail("a known component type (\"" + out.type + "\" is not one)");
  const ComponentType::Handler* h = t->FindHandler(out.handler);
  if (!h) ctx.Fail("a handler of " + out.type + " (\"" + out.handler + "\" is not one)");
  ctx.PopPlace();
  out.args.clear();
  if (j.contains("args")) {
    ctx.PushPlace("/args");
    if (!j["args"].is_array()) ctx.Fail("an array of plain values");
    FieldCodec<std::vector<Value>>::Decode(j["args"], out.args, ctx);
    // Checked while "/args" is still the current place. Leaving "args" out is accepted only for a
    // handler of arity 0.
    if (static_cast<int>(out.args.size()) != h->arity)
      ctx.Fail(fmt::format("{} argument(s) for {}", h->arity, call));
    ctx.PopPlace();
  } else if (h->arity != 0) {
    ctx.Fail(fmt::format("\"args\" with {} argument(s) for {}", h->arity, call));
  }
  out.target = ctx.CurrentObject();  // no target: the object that holds the binding
  if (j.contains("target") && !j["target"].is_null()) {
    ctx.PushPlace("/target");
    if (!j["target"].is_string()) ctx.Fail("an object path");
    std::string path = j["target"].get<std::string>();
    // File and place are copied now because ctx will have moved on when the deferred step runs;
    // its error must still name this binding.
    const std::string file = ctx.file(), where = ctx.where();
    const std::type_index type = t->type;
    const std::string typeName = out.type;
    ctx.Defer([&out, path, &ctx, file, where, type, typeName] {
      GameObject* g = ctx.ResolveObject(path);
      bool has = false;
      // Needs a component of exactly the named type on the target. Until this check passes,
      // out.target remains the object that holds the binding.
      for (auto& c : g->components()) has = has || TypeOf(*c) == type;
      if (!has) throw ContentError(file, where, "object \"" + path + "\" to carry a " + typeName);
      out.target = g;
    });
    ctx.PopPlace();
  }
}

// Pushes each index as a place, so an error in the third element is reported under "/2".
void DecodeArrayElements(const Json& j, LoadContext& ctx, size_t& count,
                         const std::function<void(size_t, const Json&)>& each) {
  count = 0;
  for (size_t i = 0; i < j.size(); ++i) {
    ctx.PushPlace("/" + std::to_string(i));
    each(i, j[i]);
    ctx.PopPlace();
    // Raised only after an element is done, so if one throws, count tells how many were completed
    // before it.
    ++count;
  }
}

}  // namespace eng
