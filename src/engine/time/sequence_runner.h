// Owns every running sequence and resumes them once per frame, in the order they were started.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/time/sequence.h"

namespace engine {

class Time;

using SequenceId = uint64_t;

class SequenceRunner {
 public:
  explicit SequenceRunner(const Time& time) : time_(time) { entries_.reserve(256); }
  ~SequenceRunner();
  SequenceRunner(const SequenceRunner&) = delete;
  SequenceRunner& operator=(const SequenceRunner&) = delete;

  /// Takes the sequence and runs it at once up to its first wait. `owner` is an opaque key.
  SequenceId Start(const void* owner, Sequence sequence);
  /// Ends one sequence; a sequence that is running right now ends at its next wait.
  void Stop(SequenceId id);
  void StopAll(const void* owner);
  void StopEverything();

  /// Resumes the sequences whose wait is over (those started during this call wait for later).
  void ResumeDue();

  size_t RunningCount() const;
  double now() const;
  uint64_t frame() const;

 private:
  struct Entry {
    Sequence::Handle handle;
    const void* owner;
    SequenceId id;
    bool stopped;
  };
  void Run(size_t index);
  void Compact();

  const Time& time_;
  std::vector<Entry> entries_;
  SequenceId nextId_ = 1;
  SequenceId runningId_ = 0;
  bool needsCompact_ = false;
};

}  // namespace engine
