#pragma once
// An ordered list of scene objects in which every member knows its place (the children of a
// transform, the roots of a scene): appending a member and taking one out cost the same
// whatever the length. A member taken out leaves a gap; the gaps are closed, and the places
// renumbered, before the list is read by position or walked, and as soon as they outnumber the
// members. `Place::Of(T*)` gives the member's place field (-1 while it is in no list).
#include <algorithm>
#include <cstddef>
#include <vector>

namespace Engine::detail {

template <class T, class Place>
class SlotList {
 public:
  using const_iterator = typename std::vector<T*>::const_iterator;
  using const_reverse_iterator = typename std::vector<T*>::const_reverse_iterator;

  SlotList() = default;
  SlotList(const SlotList&) = delete;
  SlotList& operator=(const SlotList&) = delete;

  std::size_t size() const { return items_.size() - gaps_; }
  bool empty() const { return size() == 0; }

  void push_back(T* item) {
    Place::Of(item) = static_cast<int>(items_.size());
    items_.push_back(item);
  }

  // Takes the member out; false when it is not in this list.
  bool erase(T* item) {
    const int at = Place::Of(item);
    if (at < 0 || static_cast<std::size_t>(at) >= items_.size() || items_[static_cast<std::size_t>(at)] != item)
      return false;
    Place::Of(item) = -1;
    if (static_cast<std::size_t>(at) + 1 == items_.size()) {
      items_.pop_back();
    } else {
      items_[static_cast<std::size_t>(at)] = nullptr;
      ++gaps_;
      if (gaps_ > size() + 16) Compact();
    }
    return true;
  }

  // Position, walks and copies see the list without gaps.
  T* operator[](std::size_t index) const {
    Compact();
    return items_[index];
  }
  const_iterator begin() const {
    Compact();
    return items_.cbegin();
  }
  const_iterator end() const {
    Compact();
    return items_.cend();
  }
  const_reverse_iterator rbegin() const {
    Compact();
    return items_.crbegin();
  }
  const_reverse_iterator rend() const {
    Compact();
    return items_.crend();
  }
  std::vector<T*> Snapshot() const {
    Compact();
    return items_;
  }
  // The member's position, or -1 when it is not in this list.
  int IndexOf(T* item) const {
    Compact();
    const int at = Place::Of(item);
    return at >= 0 && static_cast<std::size_t>(at) < items_.size() && items_[static_cast<std::size_t>(at)] == item
               ? at
               : -1;
  }
  // Moves a member to `index` (clamped to the list), the others keeping their order.
  void Move(T* item, int index) {
    const int from = IndexOf(item);
    if (from < 0) return;
    items_.erase(items_.begin() + from);
    index = std::clamp(index, 0, static_cast<int>(items_.size()));
    items_.insert(items_.begin() + index, item);
    Renumber(static_cast<std::size_t>(std::min(from, index)));
  }
  void clear() {
    for (T* item : items_)
      if (item) Place::Of(item) = -1;
    items_.clear();
    gaps_ = 0;
  }

 private:
  void Compact() const {
    if (gaps_ == 0) return;
    std::erase(items_, nullptr);
    gaps_ = 0;
    Renumber(0);
  }
  void Renumber(std::size_t from) const {
    for (std::size_t i = from; i < items_.size(); ++i) Place::Of(items_[i]) = static_cast<int>(i);
  }

  mutable std::vector<T*> items_;  // nullptr marks a gap
  mutable std::size_t gaps_ = 0;
};

}  // namespace Engine::detail
