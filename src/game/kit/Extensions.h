// List helpers: take an element out by index or at random, and shuffle in place.
// Works on any list with at(), erase(), size() and swap-able elements (vector, deque).
#pragma once

#include <iterator>
#include <mutex>
#include <utility>

#include "engine/math/random.h"

namespace game::Extensions {

/// The lock of a list, keyed by its address in a small striped table: two lists may share
/// a lock, one list always gets the same one.
std::mutex& LockOf(const void* list);

/// Removes the element at `index` and returns it, under the list's lock. An index outside the
/// list throws the list's std::out_of_range and leaves it unchanged.
template <class List>
typename List::value_type RemoveAndGet(List& list, int index) {
  std::lock_guard<std::mutex> lock(LockOf(&list));
  typename List::value_type item = std::move(list.at(static_cast<typename List::size_type>(index)));
  list.erase(std::next(list.begin(), index));
  return item;
}

/// Removes a uniformly chosen element (one draw in [0, count), taken inside the lock) and returns it.
/// An empty list throws std::out_of_range.
template <class List>
typename List::value_type RemoveAndGetRandom(List& list) {
  std::lock_guard<std::mutex> lock(LockOf(&list));
  const int index = engine::Random::Range(0, static_cast<int>(list.size()));
  typename List::value_type item = std::move(list.at(static_cast<typename List::size_type>(index)));
  list.erase(std::next(list.begin(), index));
  return item;
}

/// Forward Fisher-Yates without a lock: n elements draw n - 1 numbers, j from [i, n).
template <class List>
void Shuffle(List& ts) {
  const int n = static_cast<int>(ts.size());
  for (int i = 0; i + 1 < n; ++i) {
    const int j = engine::Random::Range(i, n);
    using std::swap;
    swap(ts[i], ts[j]);
  }
}

}  // namespace game::Extensions
