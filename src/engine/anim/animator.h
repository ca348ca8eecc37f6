// An animator: named parameters (bool, int, float, trigger) and a small state table whose
// transitions the parameters drive. Headless, the parameters and the current state are the result.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace engine {

enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };

/// One test of a transition. If / IfNot read a bool or trigger; the others compare a number.
struct AnimatorCondition {
  enum class Mode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };
  int parameter = 0;
  Mode mode = Mode::If;
  float threshold = 0.0f;

  static AnimatorCondition If(std::string_view name);
  static AnimatorCondition IfNot(std::string_view name);
  static AnimatorCondition Greater(std::string_view name, float threshold);
  static AnimatorCondition Less(std::string_view name, float threshold);
  static AnimatorCondition Equals(std::string_view name, float threshold);
  static AnimatorCondition NotEqual(std::string_view name, float threshold);
};

struct AnimatorTransition {
  /// A state name, or Animator::kAnyState.
  std::string from;
  std::string to;
  /// All must hold. Triggers they test are consumed when the transition is taken.
  std::vector<AnimatorCondition> conditions;
  /// With a value, the transition also waits until the state has played this many times its length.
  std::optional<float> exitTime;
  /// Whether a transition from any state may enter the state that is already playing.
  bool canTransitionToSelf = false;
};

/// Each LateUpdate (after the frame's Update and sequences, so parameters set this frame count)
/// the current state's time advances by deltaTime x speed, then at most one transition is taken:
/// the first in the order added whose conditions hold, transitions from any state before those
/// from the current state. A trigger stays set until a transition consumes it or ResetTrigger.
/// The first state added is the default state. Setting an unknown parameter, or one of another
/// type, is logged (once per parameter) and changes nothing.
class Animator : public Component {
 public:
  static constexpr std::string_view kAnyState = "Any State";

  /// A stable id for a parameter or state name (32-bit FNV-1a).
  static constexpr int StringToHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (char c : name) {
      hash ^= static_cast<uint8_t>(c);
      hash *= 16777619u;
    }
    return static_cast<int>(hash);
  }

  // The table, built by the template.
  void AddParameter(std::string_view name, AnimatorParameterType type);
  /// `length` in seconds, for exit times.
  void AddState(std::string_view name, float length = 1.0f);
  /// The returned transition (valid until the next AddTransition) takes further settings:
  /// `AddTransition("Bite", "Idle").exitTime = 1.0f;`. Its ends are looked up when the animator
  /// next advances after the table changed; renaming them later has no effect.
  AnimatorTransition& AddTransition(std::string_view from, std::string_view to,
                                    std::vector<AnimatorCondition> conditions = {});
  bool HasParameter(int id) const { return Find(id) != nullptr; }
  bool HasState(std::string_view name) const { return FindState(name) >= 0; }

  // Parameters, by id or name.
  void SetBool(int id, bool value);
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  /// Also reads a trigger's state.
  bool GetBool(int id) const;
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  void SetInteger(int id, int value);
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  int GetInteger(int id) const;
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  void SetFloat(int id, float value);
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  float GetFloat(int id) const;
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  void SetTrigger(int id);
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void ResetTrigger(int id);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }

  // States.
  /// Enters the state at once, at `normalizedTime` of its length; an unknown state is logged.
  void Play(std::string_view state, float normalizedTime = 0.0f);
  /// Empty while the table has no state.
  const std::string& currentStateName() const;
  bool IsInState(std::string_view name) const { return currentStateName() == name; }
  /// Time in the current state over its length (grows past 1 as the state keeps playing).
  float normalizedTime() const;

  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

  /// Advances the state time by `seconds` x speed and takes at most one transition.
  void Advance(float seconds);
  void LateUpdate() override;

 private:
  struct Parameter {
    int id;
    std::string name;
    AnimatorParameterType type;
    float number = 0.0f;  // float and int values
    bool flag = false;    // bool and trigger values
  };
  struct State {
    std::string name;
    float length;
  };

  const Parameter* Find(int id) const;
  Parameter* Find(int id);
  Parameter* Writable(int id, AnimatorParameterType type, const char* operation);
  int FindState(std::string_view name) const;
  /// State indices of a transition's ends, looked up once (-1: any state, or unknown).
  struct Ends {
    int from;
    int to;
    bool fromAny;
  };

  bool Holds(const AnimatorCondition& condition) const;
  bool Ready(const AnimatorTransition& transition, const Ends& ends) const;
  void Take(const AnimatorTransition& transition, const Ends& ends);
  void ResolveEnds();
  void WarnOnce(int id, std::string_view what) const;

  std::vector<Parameter> parameters_;
  std::vector<State> states_;
  std::vector<AnimatorTransition> transitions_;
  std::vector<Ends> ends_;  // by transition; rebuilt after the table changes
  bool endsDirty_ = true;
  int current_ = -1;
  float stateTime_ = 0.0f;
  float speed_ = 1.0f;
  mutable std::vector<int> warned_;
};

}  // namespace engine
