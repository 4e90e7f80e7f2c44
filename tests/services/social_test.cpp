// Social links: the profile buttons with their design events, the profile handles from the
// data file, and the links written in a rich text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/content/content_store.h"
#include "engine/input_state.h"
#include "engine/services/services.h"
#include "platform/ui.h"
#include "services/social.h"
#include "tests/flow/level_flow_support.h"

namespace {

// Records what the services were asked to do (analytics, links).
struct Registro {
  std::vector<nlohmann::ordered_json> vistos;
  Registro() {
    // The tracer keeps a pointer to this object, so the destructor has to clear it before vistos
    // is gone.
    eng::SetServiceTracer([this](const nlohmann::ordered_json& j) { vistos.push_back(j); });
  }
  ~Registro() { eng::SetServiceTracer(nullptr); }
  // Keeps the links in the order they were opened, so a comparison checks order and number as well
  // as text.
  std::vector<std::string> Enlaces() const {
    std::vector<std::string> out;
    for (auto& j : vistos)
      if (j["kind"] == "link") out.push_back(j["url"]);
    return out;
  }
  int Eventos(const char* nombre) const {
    int n = 0;
    // Counts a record when its kind and its name both match. The empty default covers analytics
    // records that have no name, such as progression events.
    for (auto& j : vistos) n += j["kind"] == "analytics" && j.value("name", "") == nombre ? 1 : 0;
    return n;
  }
};

// A content folder holding only a social.json with the given text.
struct ContenidoSocial {
  std::filesystem::path dir;
  std::unique_ptr<eng::ContentStore> store;
  explicit ContenidoSocial(const std::string& social) {
    // mkdtemp fills in the X's in place, so this is a local array and not a pointer to a literal.
    char plantilla[] = "/tmp/trimvale-social-XXXXXX";
    dir = mkdtemp(plantilla);
    std::filesystem::create_directories(dir / "data");
    std::ofstream(dir / "data" / "social.json") << social;
    store = std::make_unique<eng::ContentStore>(dir);
    eng::SetCurrentContent(store.get());
  }
  ~ContenidoSocial() {
    // The current content is cleared first: the store member is destroyed after this body, and
    // nothing should still reach it through the global pointer.
    eng::SetCurrentContent(nullptr);
    std::filesystem::remove_all(dir);
  }
};

TEST(SocialButton, OnePressOpensTheProfileOnceAndReportsItTwice) {
  MundoDeNivel m(1);
  ContenidoSocial c(R"({"instagram": {"username": "barber.shop_1"}, "twitter": {"id": "42"}})");
  Registro r;
  auto* b = m.Con<SocialButton>("Sociales");
  b->LinkInsta();
  // One press gives two reports but a single link. A direct call of NuvoraFB::LinkToInstagram
  // reports once, as the next test shows.
  EXPECT_EQ(r.Eventos("InstagramButton"), 2);
  b->LinkTwitter();
  EXPECT_EQ(r.Eventos("TwitterButton"), 2);
  EXPECT_EQ(r.Enlaces(), (std::vector<std::string>{"instagram://user?username=barber.shop_1", "twitter://user?id=42"}));
}

TEST(NuvoraFB, AMissingOrUnsafeHandleOpensNothingButTheVisitIsStillReported) {
  // The cases are a missing entry, a number in place of text, an empty name, an & that would start
  // a second query parameter, and a space. Everything is rebuilt on each pass, so the counts start
  // from zero.
  for (const char* social : {R"({})", R"({"instagram": {"username": 7}})", R"({"instagram": {"username": ""}})",
                             R"({"instagram": {"username": "me&id=1"}})", R"({"instagram": {"username": "a b"}})"}) {
    SCOPED_TRACE(social);
    MundoDeNivel m(1);
    ContenidoSocial c(social);
    Registro r;
    NuvoraFB::LinkToInstagram();
    EXPECT_TRUE(r.Enlaces().empty());
    EXPECT_EQ(r.Eventos("InstagramButton"), 1);
  }
}

TEST(NuvoraFB, TheShippedHandlesMakeValidProfileAddresses) {
  eng::ContentStore store(eng::ContentStore::DefaultRoot());
  eng::SetCurrentContent(&store);
  // rfind with a start of 0 can match only at the very beginning, so a result of 0 means the
  // address has this prefix.
  EXPECT_EQ(NuvoraFB::DireccionInstagram().rfind("instagram://user?username=", 0), 0u);
  EXPECT_EQ(NuvoraFB::DireccionTwitter().rfind("twitter://user?id=", 0), 0u);
  // Being longer than the bare prefix shows that an identifier really follows it.
  EXPECT_GT(NuvoraFB::DireccionTwitter().size(), std::string("twitter://user?id=").size());
  // The store is a local, so the global pointer is cleared before the store goes out of scope.
  eng::SetCurrentContent(nullptr);
}

TEST(NuvoraSocial, TheFirstInstanceStaysAndALaterCopyRemovesItself) {
  MundoDeNivel m(1);
  auto* primera = m.Con<NuvoraSocial>("Social1");
  auto* otra = m.Con<NuvoraSocial>("Social2");
  m.w.Step(MundoDeNivel::dt);
  EXPECT_EQ(NuvoraSocial::instance(), primera);
  // Only the component has gone. The object "Social2" must still be found, or this line would
  // follow a null pointer.
  EXPECT_EQ(m.w.Find("Social2", false)->GetComponent<NuvoraSocial>(), nullptr);
  (void)otra;
  m.w.LoadSceneNow(3);
  EXPECT_EQ(NuvoraSocial::instance(), primera) << "it survives scene loads";
}

TEST(RichText, TheLinkTagsAreNotDrawnAndMarkTheirWords) {
  struct Caso {
    const char* rico;
    const char* plano;
    // Each entry is the identifier, then the begin and end positions in the plain text, with the
    // end not included. In "Go here!" the pair 3, 7 covers "here".
    std::vector<std::tuple<std::string, int, int>> enlaces;
  };
  // The cases cover double quotes, no quotes and an empty identifier. A link that is never closed
  // runs to the end of the text, 0 to 15 in "open to the end", while a lone < and other tags stay
  // in the plain text.
  for (const Caso& c : {Caso{"plain words", "plain words", {}},
                        Caso{R"(Go <link="a.org/x">here</link>!)", "Go here!", {{"a.org/x", 3, 7}}},
                        Caso{"<link=b.org>one</link> and <link=''>two</link>", "one and two", {{"b.org", 0, 3}, {"", 8, 11}}},
                        Caso{"<link=\"c.org\">open to the end", "open to the end", {{"c.org", 0, 15}}},
                        Caso{"a < b <b>bold</b>", "a < b <b>bold</b>", {}}}) {
    SCOPED_TRACE(c.rico);
    EXPECT_EQ(eng::RichTextPlain(c.rico), c.plano);
    std::vector<std::tuple<std::string, int, int>> vistos;
    for (const auto& l : eng::RichTextLinks(c.rico)) vistos.emplace_back(l.id, l.begin, l.end);
    EXPECT_EQ(vistos, c.enlaces);
  }
}

// A left-aligned line of 40 px text at the middle of a 1080 x 1920 screen, 1000 px wide from
// x = 40; without a renderer every character is 24 px wide.
struct TextoConEnlaces {
  MundoDeNivel m{1};
  eng::Text* texto = nullptr;
  LinkTMP* link = nullptr;
  explicit TextoConEnlaces(const std::string& rico) {
    m.w.GetModule<eng::InputState>()->SetScreenSize(1080, 1920);
    auto* ui = m.w.CreateObject("UI");
    ui->AddComponent<eng::Canvas>();
    auto* o = m.w.CreateObject("Creditos", ui->transform(), true);
    auto* rect = o->AddComponent<eng::RectTransform>();
    rect->sizeDelta = {1000, 100};
    texto = o->AddComponent<eng::Text>();
    texto->text = rico;
    texto->fontSize = 40;
    texto->alignment = eng::TextAnchor::MiddleLeft;
    texto->raycastTarget = true;
    link = o->AddComponent<LinkTMP>();
    // LinkTMP looks up clicks in the text it is given here, so both components must describe the
    // same line.
    link->textMessage = texto;
    m.w.FinishBuilding(o);
    m.w.Step(MundoDeNivel::dt);
  }
  // Gives the middle of character i, counted in the plain text without tags: for i = 7, x is 40 +
  // 168 + 12 = 220. The height 960 is half of 1920.
  static eng::Vec2 Caracter(int i) { return {40 + 24.0f * i + 12, 960}; }
};

TEST(LinkTMP, AClickOnALinkOpensItsPlainWebAddressAndNothingElseOpensAnything) {
  TextoConEnlaces t(R"(Visit <link="www.example.org/a">HERE</link> or <link="">there</link>)");
  Registro r;
  // The plain text is "Visit HERE or there", so 2 is a letter outside any link, 7 lies in "HERE"
  // and 16 in "there".
  t.link->Clic(TextoConEnlaces::Caracter(2));  // "s" of "Visit"
  t.link->Clic(TextoConEnlaces::Caracter(16));  // "there": a link with no identifier
  t.link->Clic({TextoConEnlaces::Caracter(7).x, 1500});  // above the text
  EXPECT_TRUE(r.Enlaces().empty());
  t.link->Clic(TextoConEnlaces::Caracter(7));  // "E" of "HERE"
  // The identifier has no scheme, so the opened address gains one in front.
  EXPECT_EQ(r.Enlaces(), (std::vector<std::string>{"http://www.example.org/a"}));
}

TEST(LinkTMP, ThePlayersTapOnTheLinkOpensIt) {
  TextoConEnlaces t(R"(Visit <link="www.example.org/a">HERE</link>)");
  Registro r;
  // Goes through the input state and not through Clic, so finding the text under the pointer is
  // tested too. Press and release fall in different frames, as with a real tap.
  auto* input = t.m.w.GetModule<eng::InputState>();
  const eng::Vec2 p = TextoConEnlaces::Caracter(8);
  input->PointerMove(p);
  input->PointerDown(0, p);
  t.m.w.Step(MundoDeNivel::dt);
  input->PointerUp(0, p);
  t.m.w.Step(MundoDeNivel::dt);
  t.m.w.Step(MundoDeNivel::dt);
  // One tap must give exactly one link, even though the world steps again after the release.
  EXPECT_EQ(r.Enlaces(), (std::vector<std::string>{"http://www.example.org/a"}));
}

}  // namespace
