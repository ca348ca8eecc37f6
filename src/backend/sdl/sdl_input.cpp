// Turning SDL events (mouse, touch, keys, game controllers) into the engine's per-frame input state.
#include "backend/sdl/sdl_input.h"

#include <algorithm>
#include <cmath>

namespace backend {

namespace {

bool KeyOf(SDL_Keycode key, engine::Key& out) {
  using engine::Key;
  constexpr struct {
    SDL_Keycode sdl;
    Key key;
  } keys[] = {{SDLK_r, Key::R},         {SDLK_ESCAPE, Key::Escape},  {SDLK_LEFT, Key::Left},
              {SDLK_RIGHT, Key::Right}, {SDLK_UP, Key::Up},          {SDLK_DOWN, Key::Down},
              {SDLK_SPACE, Key::Space}, {SDLK_RETURN, Key::Enter},   {SDLK_KP_ENTER, Key::Enter},
              {SDLK_p, Key::P},         {SDLK_BACKSPACE, Key::Back}, {SDLK_AC_BACK, Key::Back},
              {SDLK_1, Key::Digit1},    {SDLK_KP_1, Key::Digit1},    {SDLK_2, Key::Digit2},
              {SDLK_KP_2, Key::Digit2}, {SDLK_3, Key::Digit3},       {SDLK_KP_3, Key::Digit3},
              {SDLK_4, Key::Digit4},    {SDLK_KP_4, Key::Digit4}};
  for (auto [sdl, engineKey] : keys)
    if (sdl == key) {
      out = engineKey;
      return true;
    }
  return false;
}

bool ControllerKeyOf(Uint8 button, engine::Key& out) {
  using engine::Key;
  constexpr struct {
    Uint8 button;
    Key key;
  } buttons[] = {{SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right},
                 {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down},
                 {SDL_CONTROLLER_BUTTON_A, Key::Enter},        {SDL_CONTROLLER_BUTTON_B, Key::Back},
                 {SDL_CONTROLLER_BUTTON_START, Key::P}};
  for (auto [sdl, engineKey] : buttons)
    if (sdl == button) {
      out = engineKey;
      return true;
    }
  return false;
}

size_t Index(engine::Key key) {
  return static_cast<size_t>(key);
}

/// A stick reading in -1..1, 0 inside the dead zone and rising from 0 at its edge.
float StickValue(Sint16 raw) {
  const float value = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  const float beyond = std::abs(value) - SdlInputSource::kStickDeadZone;
  if (beyond <= 0.0f) return 0.0f;
  return std::copysign(beyond / (1.0f - SdlInputSource::kStickDeadZone), value);
}

}  // namespace

SdlInputSource::~SdlInputSource() {
  CloseControllers();
}

void SdlInputSource::CloseControllers() {
  for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
  controllers_.clear();
  stickX_ = 0.0f;
}

void SdlInputSource::SetMapping(const Letterbox& canvas, glm::ivec2 windowSize, glm::ivec2 screen) {
  canvas_ = canvas;
  window_ = glm::max(windowSize, glm::ivec2(1));
  screen_ = glm::max(screen, glm::ivec2(1));
}

glm::vec2 SdlInputSource::ToScreen(glm::vec2 windowPoint) const {
  return WindowToScreen(windowPoint, canvas_, screen_);
}

void SdlInputSource::PointerDown(glm::vec2 position) {
  virtualDown_ = false;  // a real finger takes over from the arrow keys
  state_.pointerVirtual = false;
  if (!state_.pointerHeld) state_.pointerPressed = true;
  state_.pointerHeld = true;
  state_.pointerPosition = position;
}

void SdlInputSource::PointerUp(glm::vec2 position) {
  state_.pointerPosition = position;
  if (state_.pointerHeld) state_.pointerReleased = true;
  state_.pointerHeld = false;
}

void SdlInputSource::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || fingerDown_)
        break;
      mouseDown_ = true;
      PointerDown(ToScreen({event.button.x + 0.5f, event.button.y + 0.5f}));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_)
        break;
      mouseDown_ = false;
      PointerUp(ToScreen({event.button.x + 0.5f, event.button.y + 0.5f}));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || fingerDown_ || virtualDown_) break;
      state_.pointerPosition = ToScreen({event.motion.x + 0.5f, event.motion.y + 0.5f});
      break;
    case SDL_FINGERDOWN:
      if (fingerDown_ || mouseDown_) break;  // multi-touch is off: only the first finger counts
      fingerDown_ = true;
      finger_ = event.tfinger.fingerId;
      PointerDown(ToScreen(glm::vec2(event.tfinger.x, event.tfinger.y) * glm::vec2(window_)));
      break;
    case SDL_FINGERMOTION:
      if (!fingerDown_ || event.tfinger.fingerId != finger_) break;
      state_.pointerPosition = ToScreen(glm::vec2(event.tfinger.x, event.tfinger.y) * glm::vec2(window_));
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
      if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        if (!controllers_.emplace(id, controller).second) SDL_GameControllerClose(controller);
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto found = controllers_.find(event.cdevice.which); found != controllers_.end()) {
        SDL_GameControllerClose(found->second);
        controllers_.erase(found);
        stickX_ = 0.0f;
        SyncVirtualFinger();
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      ControllerButton(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        stickX_ = StickValue(event.caxis.value);
        SyncVirtualFinger();
      }
      break;
    default:
      break;
  }
}

void SdlInputSource::ControllerButton(Uint8 button, bool down) {
  engine::Key key;
  if (ControllerKeyOf(button, key)) SetKey(key, down, false);
}

void SdlInputSource::SetKey(engine::Key key, bool down, bool repeat) {
  if (down && !repeat && !state_.keysHeld[Index(key)]) state_.keysPressed[Index(key)] = true;
  state_.keysHeld[Index(key)] = down;
  if (key == engine::Key::Left || key == engine::Key::Right) SyncVirtualFinger();
}

void SdlInputSource::SyncVirtualFinger() {
  const bool wanted = state_.keysHeld[Index(engine::Key::Left)] ||
                      state_.keysHeld[Index(engine::Key::Right)] || stickX_ != 0.0f;
  if (wanted && !virtualDown_ && !state_.pointerHeld) {
    virtualX_ = static_cast<float>(screen_.x) * 0.5f;
    PointerDown({virtualX_, static_cast<float>(screen_.y) * 0.5f});
    // PointerDown hands over to real pointers; this one is the virtual finger.
    virtualDown_ = true;
    state_.pointerVirtual = true;
  } else if (!wanted && virtualDown_) {
    virtualDown_ = false;
    PointerUp(state_.pointerPosition);
  }
}

void SdlInputSource::LoseFocus() {
  ReleaseAll();
  state_.focusLost = true;
}

void SdlInputSource::ReleaseAll() {
  if (state_.pointerHeld) PointerUp(state_.pointerPosition);
  mouseDown_ = fingerDown_ = virtualDown_ = false;
  state_.keysHeld.fill(false);
  stickX_ = 0.0f;
}

void SdlInputSource::UpdateVirtualFinger() {
  if (!virtualDown_ || state_.pointerPressed) return;  // the frame of the press sees the centre
  const float keys = (state_.keysHeld[Index(engine::Key::Right)] ? 1.0f : 0.0f) -
                     (state_.keysHeld[Index(engine::Key::Left)] ? 1.0f : 0.0f);
  const float direction = std::clamp(keys + stickX_, -1.0f, 1.0f);
  const float width = static_cast<float>(screen_.x);
  virtualX_ = std::clamp(virtualX_ + direction * kVirtualFingerSpeed * width * frameTime_, 0.0f, width);
  state_.pointerPosition = {virtualX_, static_cast<float>(screen_.y) * 0.5f};
}

void SdlInputSource::Sample(uint64_t, engine::InputState& state) {
  UpdateVirtualFinger();
  state = state_;
  state_.pointerPressed = state_.pointerReleased = state_.focusLost = false;
  state_.keysPressed.fill(false);
}

}  // namespace backend
