// The haptics kit: a support flag and the playing of preset vibration patterns, behind a small
// interface with backends for no haptics and for recording (tests). The window adds game-controller
// rumble (backend/sdl/sdl_rumble.h).
#pragma once

#include <memory>
#include <vector>

namespace engine {

/// The preset patterns a backend can play.
enum class HapticPreset { LightImpact, MediumImpact, HeavyImpact, Failure, Success };

/// The kit. Playing never throws and returns at once. Main thread only.
class Haptics {
 public:
  virtual ~Haptics() = default;

  /// Whether this device can play the presets at all.
  virtual bool Supported() const = 0;
  /// Plays one preset; does nothing where it is not supported.
  virtual void Play(HapticPreset preset) = 0;

  /// The kit in use; NoHaptics until SetCurrent is called.
  static Haptics& Current();
  /// Makes `kit` the current one (a NoHaptics when null) and returns it.
  static Haptics& SetCurrent(std::unique_ptr<Haptics> kit);
  static void ResetForTests();

 private:
  static std::unique_ptr<Haptics>& Slot();
};

/// A device without haptics: not supported, plays nothing.
class NoHaptics : public Haptics {
 public:
  bool Supported() const override { return false; }
  void Play(HapticPreset) override {}
};

/// Keeps every play with the engine time it happened at, for tests.
class RecordingHaptics : public Haptics {
 public:
  struct Played {
    HapticPreset preset;
    double time;  // the current engine's time, 0 without an engine
  };

  explicit RecordingHaptics(bool supported = true) : supported_(supported) {}
  bool Supported() const override { return supported_; }
  void Play(HapticPreset preset) override;
  const std::vector<Played>& Plays() const { return plays_; }

 private:
  bool supported_;
  std::vector<Played> plays_;
};

}  // namespace engine
