#include "flow/aviso_partida.h"

#include "platform/scenes.h"

void AvisoPartida::Describe(eng::TypeBuilder<AvisoPartida>& t) {
  t.Field("texto", &AvisoPartida::texto).Handler("Cerrar", &AvisoPartida::Cerrar);
}

void AvisoPartida::Mostrar(const std::string& aviso) {
  if (texto) texto->text = aviso;
  // It stays while scenes change, until the player has read it.
  eng::DontDestroyOnLoad(transform()->root()->gameObject());
}

void AvisoPartida::Cerrar() { eng::Destroy(transform()->root()->gameObject()); }
