/*
 * Decodes a bill's value from JSON into a shared, read-only Dinero. Null gives a null pointer;
 * otherwise "valor" must be an integer, "name" is optional text, and other keys are reported as
 * errors.
 */
#include "cashier/dinero.h"

void eng::FieldCodec<std::shared_ptr<const Dinero>>::Decode(const eng::Json& j, std::shared_ptr<const Dinero>& out,
                                                            eng::LoadContext& ctx) {
  if (j.is_null()) {
    out = nullptr;
    return;
  }
  if (!j.is_object() || !j.contains("valor") || !j["valor"].is_number_integer()) ctx.Fail(Name());
  for (auto& [k, v] : j.items())
    if (k != "name" && k != "valor") {
      std::string what(Name());
      what += " (\"";
      what += k;
      what += "\" is not a member)";
      ctx.Fail(what);
    }
  auto d = std::make_shared<Dinero>();
  // Read as 64 bits so that 3000000000 is still intact for the range check instead of being
  // narrowed first.
  const auto valor = j["valor"].get<long long>();
  if (valor < INT32_MIN || valor > INT32_MAX) ctx.Fail("a 32-bit integer \"valor\"");
  d->valor = static_cast<int>(valor);
  if (j.contains("name")) {
    if (!j["name"].is_string()) ctx.Fail(Name());
    d->name = j["name"].get<std::string>();
  }
  out = std::move(d);
}
