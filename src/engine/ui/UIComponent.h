#pragma once
// An object made of named children and controllers, as a package item describes it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/UIController.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UITransition.h"

namespace Engine::UI {

class UIComponent : public UIObject {
 public:
  void AddChild(const std::shared_ptr<UIObject>& child);
  void RemoveChild(const std::shared_ptr<UIObject>& child);
  // Removes every child, disposing each when asked. Every child is removed and disposed even
  // when one's disposal fails; the first failure is raised afterwards.
  void RemoveChildren(bool dispose = false);
  std::shared_ptr<UIObject> GetChild(const std::string& name) const;
  template <class T>
  std::shared_ptr<T> GetChildAs(const std::string& name) const {
    return std::dynamic_pointer_cast<T>(GetChild(name));
  }
  const std::vector<std::shared_ptr<UIObject>>& children() const { return children_; }
  int numChildren() const { return static_cast<int>(children_.size()); }

  void AddController(std::shared_ptr<UIController> controller) { controllers_.push_back(std::move(controller)); }
  std::shared_ptr<UIController> GetController(const std::string& name) const;

  UITransition& AddTransition(std::string name, std::vector<UITransitionItem> items);
  // Null when the component has no transition of that name.
  UITransition* GetTransition(const std::string& name) const;

  void Dispose() override;

  // Runs once the package has built the children and controllers: bound classes look up
  // their named parts here.
  virtual void ConstructFromResource() {}

 protected:
  void NotifyStage(bool added) override;

 private:
  void ForEachChild(bool remove, bool dispose);

  std::vector<std::shared_ptr<UIObject>> children_;
  std::vector<std::shared_ptr<UIController>> controllers_;
  std::vector<std::unique_ptr<UITransition>> transitions_;
};

// A component with a title text.
class UILabel : public UIComponent {
 public:
  std::string title;
};

// A label that can be clicked; one click action at a time, replaced by the next one set.
class UIButton : public UILabel {
 public:
  void SetClick(std::function<void()> action) { onClick_ = std::move(action); }
  bool hasClick() const { return static_cast<bool>(onClick_); }
  // What a tap does.
  void Click() {
    auto action = onClick_;
    if (action) action();
  }

 private:
  std::function<void()> onClick_;
};

class UIProgressBar : public UIComponent {
 public:
  double min = 0;
  double max = 100;
  double value = 0;
};

}  // namespace Engine::UI
