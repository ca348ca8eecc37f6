// The bot playing in the window while a person sits at it: the bot's input, except that the
// person's keys always come through and the pointer is the person's in every frame they use it.
#pragma once

#include "engine/input/input.h"

namespace app {

class PersonOverBot : public engine::InputSource {
 public:
  PersonOverBot(engine::InputSource& person, engine::InputSource& bot) : person_(person), bot_(bot) {}

  void Sample(uint64_t frame, engine::InputState& state) override;

 private:
  engine::InputSource& person_;
  engine::InputSource& bot_;
};

}  // namespace app
