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
  /// Ends one sequence: it never resumes again. One that is running right now (it may be
  /// several calls deep, having started the one that stops it) runs on to its next wait. A stop
  /// only marks the sequence; its coroutine is freed by the next FreeStopped.
  void Stop(SequenceId id);
  void StopAll(const void* owner);
  void StopEverything();

  /// Resumes the sequences whose wait is over (those started during this call wait for later),
  /// then frees the stopped ones.
  void ResumeDue();
  /// Frees the coroutines of stopped and finished sequences, unless a sequence is running.
  void FreeStopped();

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
  void MarkStopped(Entry& entry);

  const Time& time_;
  std::vector<Entry> entries_;
  std::vector<Sequence::Handle> freeing_;
  SequenceId nextId_ = 1;
  int running_ = 0;  // sequences on the call stack: a sequence may start another
  bool hasStopped_ = false;
};

}  // namespace engine
