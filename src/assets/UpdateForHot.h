#pragma once
// Host classes bound to the items of the interface package "UpdateForHot": the update view,
// its dialog and the reward list with its entries. Made by the package, they look up their
// named parts once it has built them.
#include <memory>
#include <string>

#include "engine/ui/UIComponent.h"
#include "engine/ui/UIList.h"
#include "engine/ui/UILoader.h"

namespace UpdateForHot {

using namespace Engine::UI;

class Reward : public UIComponent {
 public:
  static constexpr const char* URL = "ui://UpdateForHot/Reward";
  static std::shared_ptr<Reward> CreateInstance();
  void ConstructFromResource() override;

  std::shared_ptr<UIList> m_list;
  std::shared_ptr<UITextField> m_title;
};

class RewardItem : public UILabel {
 public:
  static constexpr const char* URL = "ui://UpdateForHot/RewardItem";
  static std::shared_ptr<RewardItem> CreateInstance();
  void ConstructFromResource() override;

  std::shared_ptr<UIController> m_type;
};

class UIUpdate : public UIComponent {
 public:
  static constexpr const char* URL = "ui://UpdateForHot/UIUpdate";
  static std::shared_ptr<UIUpdate> CreateInstance();
  void ConstructFromResource() override;

  std::shared_ptr<UIController> m_state;
  std::shared_ptr<UIController> m_notice;
  std::shared_ptr<UIController> m_reward;
  std::shared_ptr<UILoader> m_bg;
  std::shared_ptr<UITextField> m_title;
  std::shared_ptr<UILabel> m_desc;
  std::shared_ptr<UIButton> m_btnEnter;
  std::shared_ptr<UIButton> m_btnUpdate;
  std::shared_ptr<UIProgressBar> m_bar;
  std::shared_ptr<UITextField> m_tips;
  std::shared_ptr<UITextField> m_size;
  std::shared_ptr<Reward> m_list;
};

class UIDialog : public UIComponent {
 public:
  static constexpr const char* URL = "ui://UpdateForHot/UIDialog";
  static std::shared_ptr<UIDialog> CreateInstance();
  void ConstructFromResource() override;

  std::shared_ptr<UITextField> m_title;
  std::shared_ptr<UITextField> m_desc;
  std::shared_ptr<UIButton> m_btnCancel;
  std::shared_ptr<UIButton> m_btnOk;
};

class UpdateForHotBinder {
 public:
  static void BindAll();
};

}  // namespace UpdateForHot
