// Base of the one-of-a-kind components: T::Instance() finds the component in the loaded scene,
// or makes one on an object that survives loads.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/engine.h"
#include "engine/core/handle.h"

namespace game {

/// Class name of T without its namespace, as the made object's name.
template <class T>
std::string ShortClassName() {
  int status = 0;
  char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : typeid(T).name();
  std::free(demangled);
  auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

template <class T>
class Singleton : public engine::Component {
 public:
  static T& Instance() {
    std::lock_guard<std::mutex> guard(lockObj);
    if (!_Instance.alive()) {
      engine::Scene& scene = engine::Engine::Current().scene();
      _Instance = scene.template FindObjectOfType<T>();
      if (!_Instance.alive()) {
        engine::GameObject& object = scene.CreateObject(ShortClassName<T>());
        _Instance = &object.AddComponent<T>();
        scene.SurviveLoad(object);
      }
    }
    return *_Instance.get();
  }

  static void ResetForTests() {
    std::lock_guard<std::mutex> guard(lockObj);
    _Instance = nullptr;
  }

 private:
  static inline std::mutex lockObj;
  static inline engine::Handle<T> _Instance;
};

}  // namespace game
