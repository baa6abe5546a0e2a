#include "core/UpdateHub.h"

#include <algorithm>

UpdateHub::UpdateHub() : list_(std::make_shared<const List>()) {}

std::shared_ptr<const UpdateHub::List> UpdateHub::Load() const {
  return list_.load(std::memory_order_acquire);
}

template <class Edit>
void UpdateHub::Publish(Edit edit) {
  auto current = Load();
  for (;;) {
    auto next = std::make_shared<List>(*current);
    if (!edit(*next)) return;
    std::shared_ptr<const List> published = std::move(next);
    if (list_.compare_exchange_weak(current, published, std::memory_order_acq_rel,
                                    std::memory_order_acquire)) {
      return;
    }
  }
}

void UpdateHub::Add(OnUpdateHandler handler) {
  if (!handler) return;
  Publish([&](List& list) {
    list.push_back(handler);
    return true;
  });
}

void UpdateHub::Remove(const OnUpdateHandler& handler) {
  Publish([&](List& list) {
    auto found = std::find(list.rbegin(), list.rend(), handler);
    if (found == list.rend()) return false;
    list.erase(std::next(found).base());
    return true;
  });
}

void UpdateHub::Clear() { list_.store(std::make_shared<const List>(), std::memory_order_release); }

bool UpdateHub::Empty() const { return Load()->empty(); }

std::size_t UpdateHub::Count() const { return Load()->size(); }

void UpdateHub::Invoke(float dt) const {
  const auto list = Load();
  for (const auto& handler : *list) handler(dt);
}
