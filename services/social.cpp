/*
 * Opens two sorts of address: profiles built from configured handles, and links found in a rich
 * text under the pointer. A button press goes from SocialButton to NuvoraFB, which builds the
 * address, hands it to Abrir and reports the visit. An unusable handle travels as an empty string,
 * which Abrir ignores. LinkTMP works by itself: Update recognises a click, EnlaceEn finds the
 * address and Clic opens it.
 */
#include "services/social.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "platform/analytics.h"
#include "platform/content.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/shared_instance.h"
#include "platform/system.h"

namespace {

// A handle from the configuration, checked: a non-empty text of letters, digits, '.', '_'
// or '-' (what the two services allow), so it cannot add anything to the address.
std::string Handle(const char* servicio, const char* clave) {
  const nlohmann::json* d = eng::ContentData("social");
  // The order matters: each test makes the next one valid, since indexing a const JSON object by a
  // key it lacks is undefined behaviour.
  if (!d || !d->is_object() || !d->contains(servicio) || !(*d)[servicio].is_object() ||
      !(*d)[servicio].contains(clave) || !(*d)[servicio][clave].is_string()) {
    eng::Logf("Social: no \"{}.{}\" text in data/social.json", servicio, clave);
    return {};
  }
  const std::string h = (*d)[servicio][clave].get<std::string>();
  // all_of is true for an empty text, hence the separate test. The unsigned char parameter keeps
  // isalnum defined for bytes above 127. A handle such as "shop&x=1" fails at the '&'.
  const bool ok = !h.empty() && std::all_of(h.begin(), h.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '.' || c == '_' || c == '-';
  });
  if (!ok) {
    eng::Logf("Social: \"{}.{}\" in data/social.json is not a valid handle", servicio, clave);
    return {};
  }
  return h;
}

void Abrir(const std::string& direccion) {
  if (!direccion.empty()) eng::System::OpenURL(direccion);
}

}  // namespace

std::string NuvoraFB::DireccionInstagram() {
  const std::string h = Handle("instagram", "username");
  return h.empty() ? std::string() : "instagram://user?username=" + h;
}

std::string NuvoraFB::DireccionTwitter() {
  const std::string h = Handle("twitter", "id");
  return h.empty() ? std::string() : "twitter://user?id=" + h;
}

void NuvoraFB::LinkToInstagram() {
  Abrir(DireccionInstagram());
  // The report does not depend on whether an address was opened.
  eng::Analytics::DesignEvent("InstagramButton");
}

void NuvoraFB::LinkToTwitter() {
  Abrir(DireccionTwitter());
  eng::Analytics::DesignEvent("TwitterButton");
}

void NuvoraSocial::Describe(eng::TypeBuilder<NuvoraSocial>&) {}

NuvoraSocial* NuvoraSocial::instance() { return eng::SharedInstance<NuvoraSocial>::Get(); }

void NuvoraSocial::Awake() { eng::SharedInstance<NuvoraSocial>::Claim(this, eng::LaterCopy::RemovesComponent, true); }

void NuvoraSocial::OnDestroy() { eng::SharedInstance<NuvoraSocial>::Release(this); }

void SocialButton::Describe(eng::TypeBuilder<SocialButton>& t) {
  t.Handler("LinkInsta", &SocialButton::LinkInsta).Handler("LinkTwitter", &SocialButton::LinkTwitter);
}

void SocialButton::LinkInsta() {
  NuvoraFB::LinkToInstagram();
  eng::Analytics::DesignEvent("InstagramButton");
}

void SocialButton::LinkTwitter() {
  NuvoraFB::LinkToTwitter();
  eng::Analytics::DesignEvent("TwitterButton");
}

void LinkTMP::Describe(eng::TypeBuilder<LinkTMP>& t) {
  t.Field("textMessage", &LinkTMP::textMessage);
}

std::string LinkTMP::EnlaceEn(eng::Vec2 pantalla) const {
  if (!textMessage) return {};
  const int i = eng::TextCharacterAt(textMessage.get(), pantalla);
  if (i < 0) return {};
  for (const eng::TextLink& l : eng::RichTextLinks(textMessage->text)) {
    // The range is half open: a link with begin 5 and end 9 covers characters 5 to 8.
    if (i < l.begin || i >= l.end) continue;
    if (l.id.empty()) return {};
    // The identifier is the address without its scheme; one with spaces or control
    // characters is not an address.
    for (unsigned char c : l.id)
      if (c <= ' ' || c == 0x7F) return {};
    return "http://" + l.id;
  }
  return {};
}

void LinkTMP::Clic(eng::Vec2 pantalla) {
  const std::string direccion = EnlaceEn(pantalla);
  if (direccion.empty()) return;
  eng::Logf("Open link {}", direccion.substr(7));
  eng::System::OpenURL(direccion);
}

void LinkTMP::Update() {
  // A click: pressed and released over the text.
  if (!textMessage) return;
  auto sobreElTexto = [this] {
    // The ray may hit a child of the text object, so children count as the text too.
    eng::GameObject* g = eng::UiRaycast(eng::Input::mousePosition());
    return g && (g == textMessage->gameObject() || g->transform()->IsChildOf(textMessage->transform()));
  };
  // The press is tested before the release, so both can fall in one frame. A press elsewhere
  // stores false, and dragging onto a link then opens nothing.
  if (eng::Input::GetMouseButtonDown(0)) apretado_ = sobreElTexto();
  if (eng::Input::GetMouseButtonUp(0)) {
    if (apretado_ && sobreElTexto()) Clic(eng::Input::mousePosition());
    apretado_ = false;
  }
}
