/*
 * Ties four item addresses of the interface package to host classes and fills their members from
 * named parts. CreateInstance asks the package for an object by address and casts it to the bound
 * class, so BindAll has to run before the first instance is made. A missing part or controller
 * throws during construction, so a finished object has every member set.
 */
#include "assets/UpdateForHot.h"

#include <stdexcept>

#include "engine/ui/UIPackage.h"
#include "foundation/Debuger.h"

namespace UpdateForHot {
namespace {

// A named part of the package item; a package without it is not the one this code expects.
template <class T>
std::shared_ptr<T> Part(const UIComponent& owner, const std::string& name) {
  // The lookup gives null for a missing child and for one of another kind alike, hence the wording
  // of the message.
  auto part = owner.GetChildAs<T>(name);
  if (!part) throw std::runtime_error(owner.resourceURL + " has no part \"" + name + "\" of the expected kind");
  return part;
}

std::shared_ptr<UIController> Switch(const UIComponent& owner, const std::string& name) {
  auto c = owner.GetController(name);
  if (!c) throw std::runtime_error(owner.resourceURL + " has no controller \"" + name + "\"");
  return c;
}

template <class T>
std::shared_ptr<T> Create(const char* url) {
  // The cast turns a failed creation and an object of some other class into the same null, so one
  // check covers both.
  auto obj = std::dynamic_pointer_cast<T>(UIPackage::CreateObjectFromURL(url));
  if (!obj) throw std::runtime_error(std::string("cannot create ") + url);
  return obj;
}

template <class T>
void Bind() {
  UIPackage::SetPackageItemExtension(T::URL, [] { return std::make_shared<T>(); });
}

}  // namespace

std::shared_ptr<Reward> Reward::CreateInstance() { return Create<Reward>(URL); }
void Reward::ConstructFromResource() {
  m_list = Part<UIList>(*this, "list");
  m_title = Part<UITextField>(*this, "title");
}

std::shared_ptr<RewardItem> RewardItem::CreateInstance() { return Create<RewardItem>(URL); }
void RewardItem::ConstructFromResource() { m_type = Switch(*this, "type"); }

std::shared_ptr<UIUpdate> UIUpdate::CreateInstance() {
  Debuger::Log("UpdateForHot");
  return Create<UIUpdate>(URL);
}
void UIUpdate::ConstructFromResource() {
  m_state = Switch(*this, "state");
  m_notice = Switch(*this, "notice");
  m_reward = Switch(*this, "reward");
  m_bg = Part<UILoader>(*this, "bg");
  m_title = Part<UITextField>(*this, "title");
  m_desc = Part<UILabel>(*this, "desc");
  m_btnEnter = Part<UIButton>(*this, "btnEnter");
  m_btnUpdate = Part<UIButton>(*this, "btnUpdate");
  m_bar = Part<UIProgressBar>(*this, "bar");
  m_tips = Part<UITextField>(*this, "tips");
  m_size = Part<UITextField>(*this, "size");
  // The list is itself a bound class, so this lookup needs Reward bound too, not just UIUpdate.
  m_list = Part<Reward>(*this, "list");
}

std::shared_ptr<UIDialog> UIDialog::CreateInstance() { return Create<UIDialog>(URL); }
void UIDialog::ConstructFromResource() {
  m_title = Part<UITextField>(*this, "title");
  m_desc = Part<UITextField>(*this, "desc");
  m_btnCancel = Part<UIButton>(*this, "btnCancel");
  m_btnOk = Part<UIButton>(*this, "btnOk");
}

void UpdateForHotBinder::BindAll() {
  Bind<UIDialog>();
  Bind<UIUpdate>();
  Bind<Reward>();
  Bind<RewardItem>();
}

}  // namespace UpdateForHot
