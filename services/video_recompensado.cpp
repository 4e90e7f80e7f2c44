/*
 * Shows the video through a callback that owns the moved reward and runs it only if it is not
 * empty.
 */
#include "services/video_recompensado.h"

#include "platform/ads.h"

void MostrarVideoRecompensado(const eng::Component* quien, std::function<void()> premio,
                              std::string texto, int numero) {
  eng::Ads::ShowRewarded(
      [premio = std::move(premio)](const std::string& status, const std::string&, int) {
        if (EsVideoExitoso(status) && premio) premio();
      },
      std::move(texto), numero, quien);
}
