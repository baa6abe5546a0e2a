#pragma once
// One node of a tree list: a folder node holds child nodes and is expanded or collapsed; a
// leaf holds none. A node knows its parent while the parent lives; children are owned by their
// parent.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Engine::UI {

class UITreeNode : public std::enable_shared_from_this<UITreeNode> {
 public:
  explicit UITreeNode(bool hasChild = false) : isFolder_(hasChild) {}

  // What the node stands for (a text the list's renderer reads).
  std::string data;
  bool expanded = false;

  bool isFolder() const { return isFolder_; }
  std::shared_ptr<UITreeNode> parent() const { return parent_.lock(); }
  int numChildren() const { return static_cast<int>(children_.size()); }
  // The child at `index`, or none outside the range.
  std::shared_ptr<UITreeNode> GetChildAt(int index) const {
    return index >= 0 && index < numChildren() ? children_[index] : nullptr;
  }
  // Adds `child` at the end (moving it from its old parent); leaves and the node itself refuse.
  void AddChild(const std::shared_ptr<UITreeNode>& child) {
    if (!isFolder_ || !child || child.get() == this) return;
    if (auto old = child->parent()) old->RemoveChild(child);
    child->parent_ = weak_from_this();
    children_.push_back(child);
  }
  void RemoveChild(const std::shared_ptr<UITreeNode>& child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    (*it)->parent_.reset();
    children_.erase(it);
  }

 private:
  bool isFolder_;
  std::weak_ptr<UITreeNode> parent_;
  std::vector<std::shared_ptr<UITreeNode>> children_;
};

}  // namespace Engine::UI
