#include "core/UpdateHub.h"

#include <algorithm>
#include <functional>

#include "engine/js/ScriptFunction.h"

std::size_t UpdateHub::IdentityHash::operator()(const OnUpdateHandler::Identity& id) const noexcept {
  const std::size_t a = std::hash<const void*>()(id.target), b = std::hash<const void*>()(id.member);
  return a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
}

UpdateHub::UpdateHub() : list_(std::make_shared<List>()) {}
UpdateHub::~UpdateHub() = default;

void UpdateHub::List::Compact() {
  // Moves every handler down over the gaps and tells its identity's entry where it went; the
  // places of one identity stay in order, since the handlers keep theirs.
  std::size_t next = 0;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (!slots[i]) continue;
    if (i != next) {
      auto& mine = places[slots[i].identity()];
      *std::find(mine.begin(), mine.end(), i) = next;
      slots[next] = std::move(slots[i]);
    }
    ++next;
  }
  slots.resize(next);
  std::erase_if(places, [](const auto& entry) { return entry.second.empty(); });
}

UpdateHub::List& UpdateHub::Editable() {
  if (walkers_ > 0) {
    list_ = std::make_shared<List>(*list_);
    walkers_ = 0;
  }
  return *list_;
}

void UpdateHub::Add(OnUpdateHandler handler) {
  if (!handler) return;
  std::lock_guard lock(mutex_);
  List& list = Editable();
  list.places[handler.identity()].push_back(list.slots.size());
  list.slots.push_back(std::move(handler));
  ++list.live;
}

void UpdateHub::Remove(const OnUpdateHandler& handler) {
  std::lock_guard lock(mutex_);
  auto found = list_->places.find(handler.identity());
  if (found == list_->places.end() || found->second.empty()) return;
  List& list = Editable();
  // An identity's entry stays when its last place goes (it is dropped when the gaps are
  // closed), so that subscribing it again allocates nothing.
  auto& places = list.places.find(handler.identity())->second;
  list.slots[places.back()] = OnUpdateHandler();
  places.pop_back();
  --list.live;
  // Gaps are closed once they outnumber the handlers, so a pass never walks more than twice
  // the handlers it calls.
  if (list.slots.size() > 2 * list.live + 16) list.Compact();
}

void UpdateHub::Clear() {
  std::lock_guard lock(mutex_);
  list_ = std::make_shared<List>();
  walkers_ = 0;
}

bool UpdateHub::Empty() const { return Count() == 0; }

std::size_t UpdateHub::Count() const {
  std::lock_guard lock(mutex_);
  return list_->live;
}

std::vector<OnUpdateHandler::Identity> UpdateHub::Order() const {
  std::lock_guard lock(mutex_);
  std::vector<OnUpdateHandler::Identity> order;
  for (const auto& handler : list_->slots)
    if (handler) order.push_back(handler.identity());
  return order;
}

void UpdateHub::Invoke(float dt) const {
  std::shared_ptr<const List> list;
  {
    std::lock_guard lock(mutex_);
    list = list_;
    ++walkers_;
  }
  // Done under the lock when the pass ends, however it ends: an edit after that may change the
  // list in place again.
  struct Walk {
    const UpdateHub& hub;
    const List* walked;
    ~Walk() {
      std::lock_guard lock(hub.mutex_);
      if (hub.list_.get() == walked && hub.walkers_ > 0) --hub.walkers_;
    }
  } walk{*this, list.get()};
  JS::ScriptCallRun scripts;
  for (const auto& handler : list->slots)
    if (handler) handler(dt);
}
