// Scenes by build index, spawning copies of templates, destroying objects, and objects that
// survive scene loads.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace eng {

// An object template: a whole tree that can be spawned any number of times. Templates come
// from content files (loaded by resource path, "Levels/BarberiaIntro") or are built in code.
class Template {
 public:
  virtual ~Template() = default;
  virtual std::string_view path() const = 0;
  // Builds a fresh, inactive-until-attached tree; the engine activates it.
  virtual GameObject* Build(World& world, Transform* parent) const = 0;
};
using TemplateRef = std::shared_ptr<const Template>;

struct Scenes {
  // Requests a load of the scene with that build index; it happens after the current frame
  // (every object of the old scene becomes inactive and is destroyed first). The last request
  // in a frame wins.
  static void Load(int buildIndex);
  static int ActiveIndex();
  static int SceneCount();
};

// Spawns a copy of a template; its active parts are created and become active during the call
// and start before their first frame. Returns nullptr for a null template.
GameObject* Instantiate(const TemplateRef& tmpl, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const TemplateRef& tmpl, Transform* parent = nullptr);
// A new empty object in the active scene.
GameObject* CreateObject(std::string name, Transform* parent = nullptr);

// Destroys at the end of the frame (the object's tree, or one component).
void Destroy(GameObject* obj);
void Destroy(Component* comp);
void Destroy(GameObject* obj, float delaySeconds);
// Keeps a root object (and its tree) alive across scene loads.
void DontDestroyOnLoad(GameObject* obj);

struct Resources {
  // The template at a resource path, or nullptr (with a log line) when there is none.
  static TemplateRef LoadTemplate(std::string_view path);
};

// Finds a live object by name among the loaded scene's objects and the surviving ones.
GameObject* FindObject(std::string_view name, bool includeInactive = false);
std::vector<GameObject*> AllObjects(bool includeInactive);

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  for (GameObject* g : AllObjects(includeInactive))
    if (auto* c = g->GetComponent<T>())
      if (includeInactive || c->isActiveAndEnabled()) return c;
  return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (GameObject* g : AllObjects(includeInactive))
    for (T* c : g->template GetComponents<T>())
      if (includeInactive || c->isActiveAndEnabled()) out.push_back(c);
  return out;
}

}  // namespace eng
