// Sequence scheduling: waits, stops and the per-frame resume.
#include "engine/time/sequence_runner.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/time/time.h"

namespace engine {

void Sequence::promise_type::unhandled_exception() {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log().error("sequence stopped by an exception: {}", e.what());
  } catch (...) {
    Log().error("sequence stopped by an unknown exception");
  }
}

std::suspend_always Sequence::promise_type::await_transform(WaitSeconds wait) {
  resumeAt = runner->now() + static_cast<double>(wait.seconds);
  suspendedFrame = runner->frame();
  return {};
}

std::suspend_always Sequence::promise_type::await_transform(NextFrame) {
  resumeAt = runner->now();
  suspendedFrame = runner->frame();
  return {};
}

SequenceRunner::~SequenceRunner() {
  StopEverything();
}

double SequenceRunner::now() const {
  return time_.time();
}
uint64_t SequenceRunner::frame() const {
  return time_.frameCount();
}

SequenceId SequenceRunner::Start(const void* owner, Sequence sequence) {
  Sequence::Handle handle = sequence.Release();
  if (!handle) return 0;
  handle.promise().runner = this;
  SequenceId id = nextId_++;
  entries_.push_back({handle, owner, id, false});
  Run(entries_.size() - 1);
  return id;
}

void SequenceRunner::Run(size_t index) {
  SequenceId previous = runningId_;
  runningId_ = entries_[index].id;
  Sequence::Handle handle = entries_[index].handle;
  handle.resume();
  runningId_ = previous;
  // The vector may have grown during the resume; look the entry up again.
  Entry& entry = entries_[index];
  if (entry.stopped || handle.done()) {
    handle.destroy();
    entry.handle = {};
    entry.stopped = true;
    needsCompact_ = true;
  }
}

void SequenceRunner::Stop(SequenceId id) {
  for (Entry& entry : entries_) {
    if (entry.id != id || entry.stopped) continue;
    entry.stopped = true;
    needsCompact_ = true;
    if (entry.id != runningId_ && entry.handle) {
      entry.handle.destroy();
      entry.handle = {};
    }
  }
}

void SequenceRunner::StopAll(const void* owner) {
  for (Entry& entry : entries_) {
    if (entry.owner != owner || entry.stopped) continue;
    entry.stopped = true;
    needsCompact_ = true;
    if (entry.id != runningId_ && entry.handle) {
      entry.handle.destroy();
      entry.handle = {};
    }
  }
}

void SequenceRunner::StopEverything() {
  for (Entry& entry : entries_) {
    if (entry.handle && entry.id != runningId_) entry.handle.destroy();
    entry.handle = {};
    entry.stopped = true;
  }
  needsCompact_ = true;
  if (runningId_ == 0) Compact();
}

void SequenceRunner::ResumeDue() {
  const double t = now();
  const uint64_t f = frame();
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& entry = entries_[i];
    if (entry.stopped) continue;
    const auto& promise = entry.handle.promise();
    if (promise.suspendedFrame >= f || promise.resumeAt > t) continue;
    Run(i);
  }
  if (needsCompact_) Compact();
}

void SequenceRunner::Compact() {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.stopped; }),
                 entries_.end());
  needsCompact_ = false;
}

size_t SequenceRunner::RunningCount() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

}  // namespace engine
