#pragma once
// The live instances of one kind of component that a frame hook steps: constructors add,
// destructors remove, and ForEach visits a snapshot, skipping instances removed while it runs
// (a step may destroy others). Main thread only.
#include <algorithm>
#include <vector>

namespace Engine {

template <class T>
class LiveSet {
 public:
  static void Add(T* item) { Items().push_back(item); }
  static void Remove(T* item) { std::erase(Items(), item); }
  template <class F>
  static void ForEach(F&& visit) {
    for (T* item : std::vector<T*>(Items()))
      if (std::find(Items().begin(), Items().end(), item) != Items().end()) visit(*item);
  }

 private:
  static std::vector<T*>& Items() {
    static std::vector<T*>& items = *new std::vector<T*>;
    return items;
  }
};

}  // namespace Engine
