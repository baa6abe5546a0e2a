#pragma once
// Lists whose storage is reused: a list handed out by Get goes back to a shared free list,
// emptied but with its capacity, when its last holder lets go. Main thread only.
#include <memory>
#include <vector>

template <class T>
class ListPool {
 public:
  using List = std::vector<T>;

  static std::shared_ptr<List> Get() {
    auto& free = Free();
    List* list = nullptr;
    if (free.empty()) {
      list = new List();
    } else {
      list = free.back().release();
      free.pop_back();
    }
    return std::shared_ptr<List>(list, [](List* back) {
      back->clear();
      Free().emplace_back(back);
    });
  }
  static std::size_t FreeCount() { return Free().size(); }

 private:
  // Never destroyed, so that a list let go during shutdown still has somewhere to go.
  static std::vector<std::unique_ptr<List>>& Free() {
    static auto* free = new std::vector<std::unique_ptr<List>>();
    return *free;
  }
};
