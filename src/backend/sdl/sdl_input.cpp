// Turning SDL events (mouse, touch, keys, game controllers) into the engine's per-frame input state.
#include "backend/sdl/sdl_input.h"

namespace backend {

namespace {

// Turns each SDL event into pointer, key or stick calls on the base input source. HandleEvent is
// the way in: KeyOf and ControllerKeyOf translate codes, and ToScreen converts positions with the
// layout last stored by SetMapping, which therefore has to follow each change of window or screen
// size. The flags mouseDown_ and fingerDown_ keep mouse and touch from holding the pointer
// together. The controllers_ map owns the opened handles until their device goes or
// CloseControllers runs.
bool KeyOf(SDL_Keycode key, engine::Key& out) {
  // Letters and digits run in order in both sets; the pad's 0 comes after its 9.
  const auto offset = [](engine::Key first, SDL_Keycode steps) {
    return static_cast<engine::Key>(static_cast<int>(first) + steps);
  };
  if (key >= SDLK_a && key <= SDLK_z) {
    // SDLK_c lies 2 past SDLK_a, so it becomes the key 2 past Key::A.
    out = offset(engine::Key::A, key - SDLK_a);
    return true;
  }
  if (key >= SDLK_0 && key <= SDLK_9) {
    out = offset(engine::Key::Digit0, key - SDLK_0);
    return true;
  }
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
    out = offset(engine::Key::Digit1, key - SDLK_KP_1);
    return true;
  }
  using engine::Key;
  constexpr struct {
    SDL_Keycode sdl;
    Key key;
  } keys[] = {{SDLK_KP_0, Key::Digit0},  {SDLK_LEFT, Key::Left},      {SDLK_RIGHT, Key::Right},
              {SDLK_UP, Key::Up},        {SDLK_DOWN, Key::Down},      {SDLK_SPACE, Key::Space},
              {SDLK_RETURN, Key::Enter}, {SDLK_KP_ENTER, Key::Enter}, {SDLK_ESCAPE, Key::Escape},
              {SDLK_TAB, Key::Tab},      {SDLK_BACKSPACE, Key::Back}, {SDLK_AC_BACK, Key::Back}};
  for (auto [sdl, engineKey] : keys)
    if (sdl == key) {
      out = engineKey;
      return true;
    }
  // `out` stays unwritten here, so callers must test the result before reading their key.
  return false;
}

bool ControllerKeyOf(Uint8 button, engine::Key& out) {
  using engine::Key;
  constexpr struct {
    Uint8 button;
    Key key;
  } buttons[] = {{SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::PadLeft},
                 {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::PadRight},
                 {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::PadUp},
                 {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::PadDown},
                 {SDL_CONTROLLER_BUTTON_A, Key::PadA},
                 {SDL_CONTROLLER_BUTTON_B, Key::PadB},
                 {SDL_CONTROLLER_BUTTON_X, Key::PadX},
                 {SDL_CONTROLLER_BUTTON_Y, Key::PadY},
                 {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::PadLeftShoulder},
                 {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::PadRightShoulder},
                 {SDL_CONTROLLER_BUTTON_BACK, Key::PadBack},
                 {SDL_CONTROLLER_BUTTON_START, Key::PadStart}};
  for (auto [sdl, engineKey] : buttons)
    if (sdl == button) {
      out = engineKey;
      return true;
    }
  // Buttons outside the table, such as the stick clicks, end here and are ignored.
  return false;
}

/// A stick axis in -1..1, dead zone out.
float AxisValue(Sint16 raw) {
  return engine::EventInputSource::StickValue(static_cast<float>(raw) / 32767.0f);
}

}  // namespace

SdlInputSource::~SdlInputSource() {
  CloseControllers();
}

// Emptying the map makes a second call harmless: Window::Close calls this before it quits the
// controller subsystem, and the destructor then finds no handle left to close.
void SdlInputSource::CloseControllers() {
  for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
  controllers_.clear();
  // A closed controller sends no more axis events, so its last deflection would otherwise stay in
  // force.
  SetStick(0.0f);
}

void SdlInputSource::SetMapping(const Letterbox& canvas, glm::ivec2 windowSize, glm::ivec2 screen) {
  canvas_ = canvas;
  window_ = glm::max(windowSize, glm::ivec2(1));
  screen_ = glm::max(screen, glm::ivec2(1));
  SetScreen(screen_);
}

glm::vec2 SdlInputSource::ToScreen(glm::vec2 windowPoint) const {
  return WindowToScreen(windowPoint, canvas_, screen_);
}

void SdlInputSource::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL_TOUCH_MOUSEID marks mouse events that SDL makes from touches; taking them would count
      // one finger twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || fingerDown_)
        break;
      mouseDown_ = true;
      // Mouse positions are whole units, so the half aims at the middle: x 10 becomes 10.5.
      PointerDown(
          ToScreen({static_cast<float>(event.button.x) + 0.5f, static_cast<float>(event.button.y) + 0.5f}));
      break;
    case SDL_MOUSEBUTTONUP:
      // Testing mouseDown_ drops the release of a press that was ignored or already let go by
      // ReleaseAll.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_)
        break;
      mouseDown_ = false;
      PointerUp(
          ToScreen({static_cast<float>(event.button.x) + 0.5f, static_cast<float>(event.button.y) + 0.5f}));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) break;
      PointerMove(
          ToScreen({static_cast<float>(event.motion.x) + 0.5f, static_cast<float>(event.motion.y) + 0.5f}));
      break;
    case SDL_FINGERDOWN:
      if (fingerDown_ || mouseDown_) break;  // multi-touch is off: only the first finger counts
      fingerDown_ = true;
      finger_ = event.tfinger.fingerId;
      // Finger positions are fractions of the window: x 0.25 in a window 540 wide is 135.
      PointerDown(ToScreen(glm::vec2(event.tfinger.x, event.tfinger.y) * glm::vec2(window_)));
      break;
    case SDL_FINGERMOTION:
      if (!fingerDown_ || event.tfinger.fingerId != finger_) break;
      PointerMove(ToScreen(glm::vec2(event.tfinger.x, event.tfinger.y) * glm::vec2(window_)));
      break;
    case SDL_FINGERUP:
      if (!fingerDown_ || event.tfinger.fingerId != finger_) break;
      fingerDown_ = false;
      PointerUp(ToScreen(glm::vec2(event.tfinger.x, event.tfinger.y) * glm::vec2(window_)));
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      engine::Key key;
      if (KeyOf(event.key.keysym.sym, key)) SetKey(key, event.type == SDL_KEYDOWN, event.key.repeat != 0);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // Here `which` is a device index, but on removal it is an instance id, so the map is keyed
      // by the instance id.
      if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        // Opening a device again adds a reference to the same handle; if the id is already listed,
        // this close gives that extra reference back.
        if (!controllers_.emplace(id, controller).second) SDL_GameControllerClose(controller);
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto found = controllers_.find(event.cdevice.which); found != controllers_.end()) {
        SDL_GameControllerClose(found->second);
        controllers_.erase(found);
        SetStick(0.0f);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      ControllerButton(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      // The controller's id is not checked: they all drive the one stick.
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) SetStick(AxisValue(event.caxis.value));
      break;
    default:
      break;
  }
}

void SdlInputSource::ControllerButton(Uint8 button, bool down) {
  engine::Key key;
  if (ControllerKeyOf(button, key)) SetKey(key, down, false);
}

void SdlInputSource::ReleaseAll() {
  EventInputSource::ReleaseAll();
  // With the flags cleared, a finger still on the glass is ignored until it touches down anew.
  mouseDown_ = fingerDown_ = false;
}

}  // namespace backend
