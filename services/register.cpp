#include "services/register.h"

#include "platform/registry.h"
#include "services/ads_manager.h"

void RegisterServicesComponents() { eng::Registry::Get().Add<AdsManager>("AdsManager"); }
