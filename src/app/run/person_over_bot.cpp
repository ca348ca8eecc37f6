// Merging the person's input over the bot's, frame by frame.
#include "app/run/person_over_bot.h"

namespace app {

// Samples both sources every frame, the person into a state of their own and the bot into the
// engine's, then merges them. Keys and lost focus count from either side.
void PersonOverBot::Sample(uint64_t frame, engine::InputState& state) {
  engine::InputState person;
  person_.Sample(frame, person);
  bot_.Sample(frame, state);
  for (size_t key = 0; key < state.keysHeld.size(); ++key) {
    state.keysHeld[key] = state.keysHeld[key] || person.keysHeld[key];
    state.keysPressed[key] = state.keysPressed[key] || person.keysPressed[key];
  }
  state.focusLost = state.focusLost || person.focusLost;
  // The release is tested too, so the frame in which the person lets go still carries it. The
  // pointer fields are taken together, never mixed between the two.
  if (person.pointerHeld || person.pointerPressed || person.pointerReleased) {
    state.pointerHeld = person.pointerHeld;
    state.pointerPressed = person.pointerPressed;
    state.pointerReleased = person.pointerReleased;
    state.pointerPosition = person.pointerPosition;
    state.pointerVirtual = person.pointerVirtual;
  }
}

}  // namespace app
