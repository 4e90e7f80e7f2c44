// Sending the player out of the game: the publisher's Instagram and Twitter profiles (the
// handles are in content/data/social.json) and the links written in rich texts. Every profile
// visit is reported to analytics. Links go to the system's opener as one address, never
// through a shell.
#pragma once

#include <string>
#include <string_view>

#include "platform/object.h"
#include "platform/registry.h"
#include "platform/ui.h"

// Plain static operations: open a profile and report it.
class NuvoraFB {
 public:
  NuvoraFB() = delete;
  static void LinkToInstagram();
  static void LinkToTwitter();

  // The profile addresses from the handles of content/data/social.json; "" when the file
  // lacks a handle or holds a wrong one (nothing is opened then).
  static std::string DireccionInstagram();
  static std::string DireccionTwitter();
};

// The one instance that keeps itself alive across scene loads; a later copy removes itself.
class NuvoraSocial : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<NuvoraSocial>& t);
  static NuvoraSocial* instance();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

// The social buttons: each reports its visit once more after NuvoraFB has, so a press counts
// twice.
class SocialButton : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<SocialButton>& t);
  void LinkInsta();
  void LinkTwitter();
};

// Makes the links of a rich text clickable: a click on a link opens its address on the web.
class LinkTMP : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<LinkTMP>& t);
  eng::Ref<eng::Text> textMessage;

  // What a click at this screen point opens: the link's web address, or "" for none.
  std::string EnlaceEn(eng::Vec2 pantalla) const;
  void Clic(eng::Vec2 pantalla);

 protected:
  void Update() override;

 private:
  bool apretado_ = false;
};
