#pragma once
// The instances of one list of the pool (handed out, or waiting), oldest first. Finding an
// instance, taking it out anywhere, taking the oldest and appending cost the same whatever the
// number of instances: each entry's place is kept by the entry's identity, and a place taken
// out is left as a gap that is closed once the gaps outnumber the entries. Entries are kept by
// reference, so an instance destroyed from outside stays in as an entry that reads as none.
// An instance is in a list at most once.
#include <cstddef>
#include <iterator>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Tessarine {

class InstanceList {
 public:
  using Entry = Engine::Ref<Engine::Transform>;

 private:
  struct Slot {
    Entry entry;
    bool used = false;
  };

 public:

  // Walks the entries oldest first, over the gaps.
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    using pointer = const Entry*;
    using reference = const Entry&;
    const_iterator(const std::vector<Slot>* slots, std::size_t at) : slots_(slots), at_(at) { Skip(); }
    reference operator*() const { return (*slots_)[at_].entry; }
    pointer operator->() const { return &(*slots_)[at_].entry; }
    const_iterator& operator++() {
      ++at_;
      Skip();
      return *this;
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.at_ == b.at_; }

   private:
    void Skip() {
      while (at_ < slots_->size() && !(*slots_)[at_].used) ++at_;
    }
    const std::vector<Slot>* slots_;
    std::size_t at_;
  };

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const_iterator begin() const { return {&slots_, head_}; }
  const_iterator end() const { return {&slots_, slots_.size()}; }

  void push_back(const Entry& entry) {
    erase(entry);  // at most once: an entry appended again moves to the end
    places_[entry] = slots_.size();
    slots_.push_back({entry, true});
    ++count_;
  }
  // The oldest entry; the list must not be empty.
  const Entry& front() const { return *begin(); }
  void pop_front() { erase(front()); }
  // Takes the entry out; false when it is not in.
  bool erase(const Entry& entry) {
    auto found = places_.find(entry);
    if (found == places_.end()) return false;
    const std::size_t at = found->second;
    places_.erase(found);
    slots_[at] = {};
    --count_;
    if (at == head_) Advance();
    if (slots_.size() - head_ > 2 * count_ + 16) Compact();
    return true;
  }
  // Whether the live object is in the list (a none never is).
  bool Contains(const Engine::Transform* xform) const {
    return xform != nullptr && places_.count(Entry(const_cast<Engine::Transform*>(xform))) > 0;
  }
  void clear() {
    slots_.clear();
    places_.clear();
    count_ = 0;
    head_ = 0;
  }
  void swap(InstanceList& other) noexcept {
    slots_.swap(other.slots_);
    places_.swap(other.places_);
    std::swap(count_, other.count_);
    std::swap(head_, other.head_);
  }

 private:
  void Advance() {
    while (head_ < slots_.size() && !slots_[head_].used) ++head_;
    if (head_ == slots_.size()) {
      slots_.clear();
      head_ = 0;
    }
  }
  void Compact() {
    std::vector<Slot> kept;
    kept.reserve(count_);
    for (std::size_t i = head_; i < slots_.size(); ++i)
      if (slots_[i].used) {
        places_[slots_[i].entry] = kept.size();
        kept.push_back(std::move(slots_[i]));
      }
    slots_ = std::move(kept);
    head_ = 0;
  }

  std::vector<Slot> slots_;
  std::unordered_map<Entry, std::size_t> places_;
  std::size_t count_ = 0;
  std::size_t head_ = 0;  // every slot before it is a gap
};

}  // namespace Tessarine
