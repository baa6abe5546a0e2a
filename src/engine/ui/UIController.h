#pragma once
// A named switch of a component between pages; children follow the selected page.
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine::UI {

class UIController {
 public:
  UIController(std::string name, std::vector<std::string> pages, int selected = 0)
      : name(std::move(name)), pages_(std::move(pages)), selected_(selected) {}

  std::string name;
  int pageCount() const { return static_cast<int>(pages_.size()); }
  int selectedIndex() const { return selected_; }
  // Selecting a page that does not exist fails and leaves the selection as it was.
  void SetSelectedIndex(int index) {
    if (index < 0 || index >= pageCount())
      throw std::out_of_range("controller \"" + name + "\" has no page " + std::to_string(index));
    selected_ = index;
  }
  const std::string& selectedPage() const { return pages_.at(static_cast<size_t>(selected_)); }

 private:
  std::vector<std::string> pages_;
  int selected_ = 0;
};

}  // namespace Engine::UI
