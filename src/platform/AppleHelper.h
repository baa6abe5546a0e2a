#pragma once
// The iOS helper; on this platform it never answers.
#include <functional>
#include <string>

class AppleHelper {
 public:
  void Init(std::function<void(int, const std::string&)> cb);
  void Update();
};
