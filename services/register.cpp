/*
 * Adds the four service components to the shared registry, each under its own class name as text.
 */
#include "services/register.h"

#include "platform/registry.h"
#include "services/ads_manager.h"
#include "services/social.h"

void RegisterServicesComponents() {
  auto& r = eng::Registry::Get();
  r.Add<AdsManager>("AdsManager");
  // Social links.
  r.Add<NuvoraSocial>("NuvoraSocial");
  r.Add<SocialButton>("SocialButton");
  r.Add<LinkTMP>("LinkTMP");
}
