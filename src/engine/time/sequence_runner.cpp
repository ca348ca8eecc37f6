// Sequence scheduling: waits, stops and the per-frame resume.
#include "engine/time/sequence_runner.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/time/time.h"

namespace engine {

// Logs the exception and swallows it. The coroutine then reaches its final suspend point, so Run()
// sees it as done and marks it stopped.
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
  // Started at time 10.0, a wait of 0.5 is due in the first later frame whose time is at least
  // 10.5.
  resumeAt = runner->now() + static_cast<double>(wait.seconds);
  suspendedFrame = runner->frame();
  return {};
}

std::suspend_always Sequence::promise_type::await_transform(NextFrame) {
  // Already due by time; the frame number alone holds it back until the next frame.
  resumeAt = runner->now();
  suspendedFrame = runner->frame();
  return {};
}

SequenceRunner::~SequenceRunner() {
  StopEverything();
  FreeStopped();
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
  // Must be set before the first resume, because both waits read the clock through it. The initial
  // suspend keeps the body from running earlier.
  handle.promise().runner = this;
  SequenceId id = nextId_++;
  entries_.push_back({handle, owner, id, false});
  // Runs the body up to its first wait, or to its end, before the caller receives the id.
  Run(entries_.size() - 1);
  return id;
}

void SequenceRunner::Run(size_t index) {
  Sequence::Handle handle = entries_[index].handle;
  // A count rather than a flag, since a running sequence may start another, which nests this call.
  ++running_;
  handle.resume();
  --running_;
  // The vector may have grown during the resume; look the entry up again.
  if (handle.done()) MarkStopped(entries_[index]);
}

void SequenceRunner::MarkStopped(Entry& entry) {
  // Only a mark: a sequence that stops itself runs on to its next wait and is not resumed after
  // that.
  entry.stopped = true;
  hasStopped_ = true;
}

void SequenceRunner::Stop(SequenceId id) {
  for (Entry& entry : entries_)
    if (entry.id == id) MarkStopped(entry);
}

void SequenceRunner::StopAll(const void* owner) {
  for (Entry& entry : entries_)
    if (entry.owner == owner) MarkStopped(entry);
}

void SequenceRunner::StopEverything() {
  for (Entry& entry : entries_) MarkStopped(entry);
}

void SequenceRunner::ResumeDue() {
  const double t = now();
  const uint64_t f = frame();
  // Sequences started during the walk have already run to their first wait, so they are left for
  // the next call. Nothing is erased meanwhile, so the indices hold.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& entry = entries_[i];
    if (entry.stopped) continue;
    const auto& promise = entry.handle.promise();
    // The frame test makes even a zero-second wait last until the next frame.
    if (promise.suspendedFrame >= f || promise.resumeAt > t) continue;
    Run(i);
  }
  FreeStopped();
}

void SequenceRunner::FreeStopped() {
  // A coroutine on the call stack must not be freed: this waits until none is.
  if (!hasStopped_ || running_ > 0) return;
  // Out of the list first: freeing a coroutine runs the destructors of its locals.
  freeing_.clear();
  std::erase_if(entries_, [this](const Entry& e) {
    if (e.stopped) freeing_.push_back(e.handle);
    return e.stopped;
  });
  // Cleared before the handles are destroyed, so that a stop made by a local's destructor sets it
  // again for the next pass.
  hasStopped_ = false;
  for (Sequence::Handle handle : freeing_) handle.destroy();
}

// Leaves out entries that are stopped but not yet freed.
size_t SequenceRunner::RunningCount() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

}  // namespace engine
