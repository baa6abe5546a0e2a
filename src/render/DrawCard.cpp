/*
 * Plays the card-drawing scene in two forms: type 1 fills each slot with effects by colour and
 * runs a timeline, type 10 plays one animator state. DrawWithColor starts either, after ResetState
 * has undone what an earlier draw or skip hid. Progress goes out through onShowCard, called with a
 * running index, and onStop, called by DrawEnd, by a skip of the ten-card animation or by its end
 * routine.
 */
#include "render/DrawCard.h"

#include <algorithm>
#include <stdexcept>

#include "core/SoundMgr.h"
#include "engine/app/Application.h"
#include "engine/random/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "render/SceneSteps.h"

namespace {
const bool registered = [] {
  Engine::ComponentRegistry::Register<DrawCard>("DrawCard").Field("showNum", &DrawCard::showNum);
  return true;
}();

void SetActive(Engine::GameObject* go, bool active) {
  if (go) go->SetActive(active);
}

// Climbs the given number of parents and gives null when the chain ends early, which SetActive
// above accepts.
Engine::GameObject* Up(const Engine::Ref<Engine::Transform>& node, int levels) {
  Engine::Transform* t = node.get();
  for (int i = 0; t && i < levels; ++i) t = t->parent();
  return t ? t->gameObject() : nullptr;
}

template <class T>
T* At(const std::vector<Engine::Ref<T>>& list, std::size_t i) {
  return i < list.size() ? list[i].get() : nullptr;
}
}  // namespace

void DrawCard::Start() { SetActive(tenDraw.get(), false); }

void DrawCard::ResetState() {
  for (std::size_t i = 0; i < menu.size(); ++i) {
    SetActive(At(menu, i), true);
    if (i < FxEndNodes.size()) SetActive(Up(FxEndNodes[i], 1), true);
    if (i < FxNodes.size()) SetActive(Up(FxNodes[i], 2), true);
    SetActive(At(menuEffect, i), true);
  }
}

// Puts one fresh effect under each node, chosen by that slot's colour as an index into the
// templates. The colours must be at least as many as the nodes; DrawWithColor compares the sizes
// before calling. A bad colour throws midway, leaving the earlier slots already replaced.
void DrawCard::PlaceEffects(const std::vector<Engine::Ref<Engine::Transform>>& nodes,
                            const std::vector<Engine::Ref<Engine::GameObject>>& templates, const std::vector<int>& colours) {
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    Engine::Transform* node = nodes[i].get();
    if (!node) continue;
    const int colour = colours[i];
    if (colour < 0 || static_cast<std::size_t>(colour) >= templates.size() || !templates[static_cast<std::size_t>(colour)])
      throw std::out_of_range("DrawCard: no effect for colour " + std::to_string(colour));
    // Clears the previous draw's effect first, so that effects do not pile up on a node.
    Render::RemoveAllChildren(*node);
    auto* copy = Engine::Object::Instantiate(templates[static_cast<std::size_t>(colour)].get(), node);
    Render::SetLayer(*node, copy->layer());
    copy->transform()->set_localPosition(Engine::Vector3::zero);
    copy->transform()->set_localEulerAngles(Engine::Vector3::zero);
    copy->transform()->set_localScale(Engine::Vector3::one);
  }
}

void DrawCard::DrawWithColor(const std::vector<int>& colours, int type, int num) {
  ResetState();
  type_ = type;
  showNum = num;
  // The ten-card form uses neither the colours nor the slots; a type other than 1 or 10 only
  // resets the scene.
  if (type == 10) {
    SetActive(tenDraw.get(), true);
    if (auto* anim = drawAnim.get()) {
      anim->Play(kTenDrawState, 0, 0);
      anim->Update(0);  // the first frame is already posed
    }
    tenDrawEnds_.push_back(StartRoutine(TenDrawEnd()));
    return;
  }
  if (type != 1) return;
  SetActive(tenDraw.get(), false);
  // A size mismatch ends the draw before the timeline starts.
  if (FxNodes.size() != colours.size()) return;
  PlaceEffects(FxNodes, colors, colours);
  if (FxEndNodes.size() != colours.size()) return;
  PlaceEffects(FxEndNodes, endColors, colours);
  // Slots beyond num hide, from the last one the arrays hold down.
  const std::size_t slots = std::min({menu.size(), FxEndNodes.size(), menuEffect.size()});
  // With 5 slots and num 3 this hides slots 4 and 3; a negative num counts as 0 and hides them
  // all.
  for (int i = static_cast<int>(slots) - 1; i >= std::max(num, 0); --i) {
    const auto slot = static_cast<std::size_t>(i);
    SetActive(At(menu, slot), false);
    SetActive(Up(FxEndNodes[slot], 1), false);
    SetActive(At(menuEffect, slot), false);
  }
  curIndex_ = 0;
  if (auto* timeline = timelinePlayer.get()) {
    timeline->set_time(0);
    timeline->Stop();
    timeline->Play();
  }
}

void DrawCard::ShowCard(int) {
  // The argument is ignored: cards are numbered from 0 in the order of the calls, and the index
  // rises only after the callback has seen it.
  if (onShowCard) onShowCard(curIndex_);
  ++curIndex_;
}

void DrawCard::DrawEnd() {
  if (onStop) onStop();
}

bool DrawCard::InTenDrawState() const {
  const auto* anim = drawAnim.get();
  return anim && anim->GetCurrentAnimatorStateInfo(0).IsName(kTenDrawState);
}

void DrawCard::Skip(float time) {
  if (type_ == 1) {
    if (auto* timeline = timelinePlayer.get()) timeline->set_time(time);
    return;
  }
  if (!InTenDrawState()) return;
  drawAnim->Play(kTenDrawState, -1, 0.95f);
  // The pending end routines are stopped because onStop is called right here; one left running
  // could report the same end again.
  for (auto handle : tenDrawEnds_) StopRoutine(handle);
  tenDrawEnds_.clear();
  if (onStop) onStop();
}

void DrawCard::Skip(int count) {
  // Acts only when the count matches the current draw's, so a skip meant for another draw changes
  // nothing.
  if (count != showNum) return;
  if (auto* timeline = timelinePlayer.get()) timeline->set_time(7);
  for (int i = 0; i < static_cast<int>(FxNodes.size()) - count; ++i) SetActive(Up(FxNodes[static_cast<std::size_t>(i)], 2), false);
}

Engine::Routine DrawCard::TenDrawEnd() {
  co_await Engine::WaitForSeconds{kTenDrawLength};
  // Drops the handles of finished routines, so the list does not grow with every ten-card draw.
  std::erase_if(tenDrawEnds_, [](Engine::RoutineHandle h) { return !h.IsRunning(); });
  // The state is checked again after the wait, since another draw or a state change may have come
  // in between; the end is reported only past 95 percent of the animation.
  if (InTenDrawState() && drawAnim->GetCurrentAnimatorStateInfo(0).normalizedTime > 0.95f && onStop) onStop();
}

void DrawCard::StopSound(const std::string& eventName) {
  // The sound group is the object's; a component made on its own has none.
  if (!gameObject()) throw std::logic_error("DrawCard: StopSound needs the component on an object");
  // Sounds are addressed by event name together with this object's instance id.
  SoundMgr::Ins().StopSound(eventName, gameObject()->GetInstanceID());
}

void DrawCard::Draw() {
  if (!Engine::Application::isPlaying()) return;
  std::vector<int> colours;
  // One colour per node, so the size check on FxNodes in DrawWithColor passes.
  for (std::size_t i = 0; i < FxNodes.size(); ++i) colours.push_back(Engine::Random::Range(0, static_cast<int>(colors.size())));
  DrawWithColor(colours, 1, 5);
}
