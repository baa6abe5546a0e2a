#pragma once
// The update screen's one OK/cancel dialog, made on first use inside the screen's view.
#include <functional>
#include <memory>
#include <string>

#include "assets/UpdateForHot.h"

class CheckUpdate;

class UpdateDialog {
 public:
  explicit UpdateDialog(CheckUpdate* check) : parent(check) {}

  // Each call replaces both button actions; either button hides the dialog after its action.
  void Show(const std::string& msg, std::function<void()> onOk, std::function<void()> onCancel = {});

  std::shared_ptr<UpdateForHot::UIDialog> ui;
  CheckUpdate* parent;
};
