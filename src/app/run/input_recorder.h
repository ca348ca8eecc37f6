// Something that records a run's input as it is played: the run hands it the source it would
// use and gives the engine what it returns. A replay recorder is one.
#pragma once

namespace engine {
class InputSource;
}

namespace app {

class InputRecorder {
 public:
  virtual ~InputRecorder() = default;
  /// Records what `inner` gives from now on; returns the source to give the engine.
  virtual engine::InputSource& Wrap(engine::InputSource& inner) = 0;
  /// The run is over: write what ends the record.
  virtual void Finish() = 0;
};

}  // namespace app
