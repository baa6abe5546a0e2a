#include "platform/AppleHelper.h"

void AppleHelper::Init(std::function<void(int, const std::string&)>) {}
void AppleHelper::Update() {}
