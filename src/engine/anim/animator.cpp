// Animator: parameter storage, condition tests and transitions.
#include "engine/anim/animator.h"

#include <algorithm>
#include <cassert>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/time/time.h"

namespace engine {

namespace {

// The name is hashed once, when the condition is made; testing it later compares integers only.
// Holds ignores the threshold for the two flag modes, so they pass 0.
AnimatorCondition Make(std::string_view name, AnimatorCondition::Mode mode, float threshold) {
  return {Animator::StringToHash(name), mode, threshold};
}

// The switch has no default, so a compiler can warn when a new type is not handled. The trigger
// case leaves the switch to reach the final return, which gives every path a value.
const char* TypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Trigger:
      break;
  }
  return "trigger";
}

}  // namespace

AnimatorCondition AnimatorCondition::If(std::string_view name) {
  return Make(name, Mode::If, 0.0f);
}
AnimatorCondition AnimatorCondition::IfNot(std::string_view name) {
  return Make(name, Mode::IfNot, 0.0f);
}
AnimatorCondition AnimatorCondition::Greater(std::string_view name, float threshold) {
  return Make(name, Mode::Greater, threshold);
}
AnimatorCondition AnimatorCondition::Less(std::string_view name, float threshold) {
  return Make(name, Mode::Less, threshold);
}
AnimatorCondition AnimatorCondition::Equals(std::string_view name, float threshold) {
  return Make(name, Mode::Equals, threshold);
}
AnimatorCondition AnimatorCondition::NotEqual(std::string_view name, float threshold) {
  return Make(name, Mode::NotEqual, threshold);
}

void Animator::AddParameter(std::string_view name, AnimatorParameterType type) {
  const int id = StringToHash(name);
  // Adding a name twice keeps the first parameter, with its type and current value. The assert
  // catches two different names with one hash, which lookups by id could not tell apart.
  if (const Parameter* existing = Find(id)) {
    assert(existing->name == name && "two animator parameter names share a hash");
    (void)existing;
    return;
  }
  parameters_.push_back({id, std::string(name), type});
}

// A repeated name is ignored and keeps its first length. A length of zero or less becomes 1, so
// normalizedTime can divide by it. The first state added becomes the current one.
void Animator::AddState(std::string_view name, float length) {
  if (FindState(name) >= 0) return;
  states_.push_back({std::string(name), length > 0.0f ? length : 1.0f});
  if (current_ < 0) current_ = 0;
  endsDirty_ = true;
}

// The names are not checked here, so a transition may be added before its states. The returned
// reference lets the caller set options such as exitTime; those are read from the transition
// itself and need no new ResolveEnds.
AnimatorTransition& Animator::AddTransition(std::string_view from, std::string_view to,
                                            std::vector<AnimatorCondition> conditions) {
  AnimatorTransition& transition = transitions_.emplace_back();
  transition.from = from;
  transition.to = to;
  transition.conditions = std::move(conditions);
  endsDirty_ = true;
  return transition;
}

const Animator::Parameter* Animator::Find(int id) const {
  for (const Parameter& parameter : parameters_)
    if (parameter.id == id) return &parameter;
  return nullptr;
}

Animator::Parameter* Animator::Find(int id) {
  for (Parameter& parameter : parameters_)
    if (parameter.id == id) return &parameter;
  return nullptr;
}

// All setters pass through here. An unknown id or a wrong type gives null, and the setter then
// drops the write after at most one warning.
Animator::Parameter* Animator::Writable(int id, AnimatorParameterType type, const char* operation) {
  Parameter* parameter = Find(id);
  if (!parameter) {
    WarnOnce(id, fmt::format("{}: no parameter with id {}", operation, id));
    return nullptr;
  }
  if (parameter->type != type) {
    WarnOnce(
        id, fmt::format("{}: parameter '{}' is a {}", operation, parameter->name, TypeName(parameter->type)));
    return nullptr;
  }
  return parameter;
}

// Remembers ids and not messages, so a second, different mistake with the same id stays silent.
// Play uses the hash of a state name in the same list, so a state and a parameter of one name
// share one warning.
void Animator::WarnOnce(int id, std::string_view what) const {
  if (std::find(warned_.begin(), warned_.end(), id) != warned_.end()) return;
  warned_.push_back(id);
  Log().warn("animator on '{}': {}", gameObject().name(), what);
}

void Animator::SetBool(int id, bool value) {
  if (Parameter* p = Writable(id, AnimatorParameterType::Bool, "SetBool")) p->flag = value;
}

// Also reads triggers, where true means set and not yet used. Unlike the setters, the getters give
// a default without a warning when the id or type does not fit.
bool Animator::GetBool(int id) const {
  const Parameter* p = Find(id);
  return p && (p->type == AnimatorParameterType::Bool || p->type == AnimatorParameterType::Trigger) &&
         p->flag;
}

// Integers are kept in the same float field as float parameters, so Holds needs one comparison for
// both. Values are exact up to 16,777,216 in size.
void Animator::SetInteger(int id, int value) {
  if (Parameter* p = Writable(id, AnimatorParameterType::Int, "SetInteger"))
    p->number = static_cast<float>(value);
}

int Animator::GetInteger(int id) const {
  const Parameter* p = Find(id);
  return p && p->type == AnimatorParameterType::Int ? static_cast<int>(p->number) : 0;
}

void Animator::SetFloat(int id, float value) {
  if (Parameter* p = Writable(id, AnimatorParameterType::Float, "SetFloat")) p->number = value;
}

float Animator::GetFloat(int id) const {
  const Parameter* p = Find(id);
  return p && p->type == AnimatorParameterType::Float ? p->number : 0.0f;
}

// The flag stays up until a transition that tests it is taken or ResetTrigger lowers it, so a
// trigger set too early is not lost but waits.
void Animator::SetTrigger(int id) {
  if (Parameter* p = Writable(id, AnimatorParameterType::Trigger, "SetTrigger")) p->flag = true;
}

void Animator::ResetTrigger(int id) {
  if (Parameter* p = Writable(id, AnimatorParameterType::Trigger, "ResetTrigger")) p->flag = false;
}

int Animator::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

// Jumps at once, without looking at transitions or conditions, and leaves set triggers as they
// are. A start of 0.5 in a state 1.2 long sets the time to 0.6; negative starts count as 0.
void Animator::Play(std::string_view state, float normalizedTime) {
  const int index = FindState(state);
  if (index < 0) {
    WarnOnce(StringToHash(state), fmt::format("Play: no state '{}'", state));
    return;
  }
  current_ = index;
  stateTime_ = std::max(normalizedTime, 0.0f) * states_[index].length;
}

const std::string& Animator::currentStateName() const {
  // The function returns a reference, so the case without a state needs a string that outlives the
  // call.
  static const std::string none;
  return current_ >= 0 ? states_[current_].name : none;
}

// Not wrapped at 1: a state 0.7 long that has run for 1.4 seconds gives 2.0. Exit times rely on
// this, since they stay passed once reached.
float Animator::normalizedTime() const {
  return current_ >= 0 ? stateTime_ / states_[current_].length : 0.0f;
}

// A condition on an unknown parameter fails, even IfNot and NotEqual. So does one whose mode does
// not suit the type, such as Greater on a bool.
bool Animator::Holds(const AnimatorCondition& condition) const {
  const Parameter* p = Find(condition.parameter);
  if (!p) return false;
  const bool isFlag = p->type == AnimatorParameterType::Bool || p->type == AnimatorParameterType::Trigger;
  using Mode = AnimatorCondition::Mode;
  switch (condition.mode) {
    case Mode::If:
      return isFlag && p->flag;
    case Mode::IfNot:
      return isFlag && !p->flag;
    case Mode::Greater:
      return !isFlag && p->number > condition.threshold;
    case Mode::Less:
      return !isFlag && p->number < condition.threshold;
    case Mode::Equals:
      return !isFlag && p->number == condition.threshold;
    case Mode::NotEqual:
      return !isFlag && p->number != condition.threshold;
  }
  return false;
}

// Turns state names into indices so that Advance need not compare strings each frame. The result
// runs parallel to transitions_, entry for entry, and has to be rebuilt after any state or
// transition is added. Unknown names become -1.
void Animator::ResolveEnds() {
  ends_.clear();
  for (const AnimatorTransition& transition : transitions_) {
    const bool fromAny = transition.from == kAnyState;
    ends_.push_back({fromAny ? -1 : FindState(transition.from), FindState(transition.to), fromAny});
  }
  endsDirty_ = false;
}

bool Animator::Ready(const AnimatorTransition& transition, const Ends& ends) const {
  if (ends.to < 0) return false;
  // From any state, only a move into the current state is refused, and only if the transition does
  // not allow it. Otherwise the source must be the current state; an unknown source is -1 and so
  // matches none.
  if (ends.fromAny ? ends.to == current_ && !transition.canTransitionToSelf : ends.from != current_)
    return false;
  if (transition.exitTime && normalizedTime() < *transition.exitTime) return false;
  // With no conditions this is true, so such a transition is taken as soon as its exit time, if it
  // has one, is reached.
  return std::all_of(transition.conditions.begin(), transition.conditions.end(),
                     [this](const AnimatorCondition& c) { return Holds(c); });
}

// Clears only the triggers this transition tested with If; others stay set for later transitions.
// The time restarts at 0, so any overshoot past the exit time is dropped.
void Animator::Take(const AnimatorTransition& transition, const Ends& ends) {
  for (const AnimatorCondition& condition : transition.conditions) {
    Parameter* p = Find(condition.parameter);
    if (p && p->type == AnimatorParameterType::Trigger && condition.mode == AnimatorCondition::Mode::If)
      p->flag = false;
  }
  current_ = ends.to;
  stateTime_ = 0.0f;
}

// The clock moves first, so exit times are judged on the new time. Transitions from any state are
// tried before the others, and within each group the one added first wins. At most one is taken
// per call, so a chain of open transitions needs several frames.
void Animator::Advance(float seconds) {
  if (current_ < 0) return;
  if (endsDirty_) ResolveEnds();
  // A negative speed runs the state backwards but stops at its start.
  stateTime_ = std::max(stateTime_ + seconds * speed_, 0.0f);
  for (bool fromAny : {true, false})
    for (size_t i = 0; i < transitions_.size(); ++i)
      if (ends_[i].fromAny == fromAny && Ready(transitions_[i], ends_[i])) {
        Take(transitions_[i], ends_[i]);
        return;
      }
}

// Parameters set earlier in the frame already count in this step.
void Animator::LateUpdate() {
  Advance(time().deltaTime());
}

}  // namespace engine
