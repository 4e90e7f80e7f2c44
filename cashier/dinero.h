// A bill's face value, as the level author sets it on each bill:
//   "denominacion": {"name": "Billete20", "valor": 20}
#pragma once

#include <memory>
#include <string>

#include "platform/registry.h"

struct Dinero {
  std::string name;
  int valor = 0;
};

template <>
struct eng::FieldCodec<std::shared_ptr<const Dinero>> {
  static const char* Name() { return "a money value {\"name\": text, \"valor\": integer} or null"; }
  static void Decode(const eng::Json& j, std::shared_ptr<const Dinero>& out, eng::LoadContext& ctx);
};
