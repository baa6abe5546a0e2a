#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ui/UIComponent.h"
#include "engine/ui/UIList.h"
#include "engine/ui/UIPackage.h"
#include "engine/ui/UIRoot.h"

using namespace Engine::UI;

namespace {

// Selected index 1 means page "b", since pages count from zero. The "inner" child reuses Entry but
// gives its own title, which lets the tests tell the item's default from the parent's override.
const char* kPackage = R"({
  "items": {
    "Panel": {
      "size": [400, 300],
      "controllers": [{"name": "mode", "pages": ["a", "b"], "selected": 1}],
      "children": [
        {"name": "caption", "kind": "text", "text": "hello"},
        {"name": "ok", "kind": "button", "title": "OK"},
        {"name": "bar", "kind": "progress", "max": 10, "value": 3},
        {"name": "entries", "kind": "list", "item": "ui://Kit/Entry"},
        {"name": "inner", "url": "ui://Kit/Entry", "title": "nested"}
      ]
    },
    "Entry": {"kind": "label", "title": "entry"}
  }
})";

class Bound : public UILabel {
 public:
  // Keeps a copy of the title as it stands when the hook runs, so a test can compare it with the
  // final title.
  void ConstructFromResource() override { constructedWithTitle = title; }
  std::string constructedWithTitle;
};

class UIToolkit : public ::testing::Test {
 protected:
  void SetUp() override { UIPackage::AddPackage("Kit", kPackage); }
  void TearDown() override {
    UIPackage::RemoveAllPackages();
    UIPackage::RemoveAllExtensions();
    UIRoot::Ins().Reset();
  }
};

TEST_F(UIToolkit, ObjectsAreBuiltFromTheDescription) {
  auto panel = std::dynamic_pointer_cast<UIComponent>(UIPackage::CreateObject("Kit", "Panel"));
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->resourceURL, "ui://Kit/Panel");
  EXPECT_EQ(panel->width, 400);
  EXPECT_EQ(panel->GetChildAs<UITextField>("caption")->text, "hello");
  EXPECT_EQ(panel->GetChildAs<UIButton>("ok")->title, "OK");
  EXPECT_EQ(panel->GetChildAs<UIProgressBar>("bar")->value, 3);
  EXPECT_EQ(panel->GetChildAs<UILabel>("inner")->title, "nested");
  EXPECT_EQ(panel->GetChildAs<UIButton>("caption"), nullptr);  // wrong kind
  EXPECT_EQ(panel->GetController("mode")->selectedPage(), "b");
  EXPECT_EQ(UIPackage::CreateObjectFromURL("ui://Kit/Missing"), nullptr);
  EXPECT_EQ(UIPackage::CreateObjectFromURL("ui://Other/Panel"), nullptr);
  EXPECT_EQ(UIPackage::CreateObjectFromURL("Kit/Panel"), nullptr);
}

TEST_F(UIToolkit, SelectingAMissingPageFailsAndKeepsTheSelection) {
  UIController c("state", {"0", "1", "2"});
  c.SetSelectedIndex(2);
  EXPECT_THROW(c.SetSelectedIndex(3), std::out_of_range);
  EXPECT_THROW(c.SetSelectedIndex(-1), std::out_of_range);
  EXPECT_EQ(c.selectedIndex(), 2);
}

TEST_F(UIToolkit, ButtonsRunTheirLatestClickAction) {
  UIButton b;
  std::vector<int> clicks;
  // A click before an action is set must do nothing rather than call an empty function.
  b.Click();
  b.SetClick([&] { clicks.push_back(1); });
  b.SetClick([&] { clicks.push_back(2); });
  b.Click();
  EXPECT_EQ(clicks, std::vector<int>{2});
}

TEST_F(UIToolkit, ListsReusePooledEntries) {
  auto panel = std::dynamic_pointer_cast<UIComponent>(UIPackage::CreateObject("Kit", "Panel"));
  auto list = panel->GetChildAs<UIList>("entries");
  auto first = list->AddItemFromPool();
  list->AddItemFromPool();
  EXPECT_EQ(list->numChildren(), 2);
  list->RemoveChildrenToPool();
  EXPECT_EQ(list->numChildren(), 0);
  EXPECT_EQ(list->poolSize(), 2);
  auto again = list->AddItemFromPool();
  // The pool may hand its entries out in any order, so this accepts either the first entry or one
  // object fewer in the pool.
  EXPECT_TRUE(again == first || list->poolSize() == 1);
  EXPECT_EQ(std::dynamic_pointer_cast<UILabel>(again)->title, "entry");
}

TEST_F(UIToolkit, BoundClassesAreMadeForTheirItemAndSeeTheirParts) {
  // The extension has to be registered before the panel is created, because the class is chosen
  // while the nested Entry is being built.
  UIPackage::SetPackageItemExtension("ui://Kit/Entry", [] { return std::make_shared<Bound>(); });
  auto panel = std::dynamic_pointer_cast<UIComponent>(UIPackage::CreateObject("Kit", "Panel"));
  auto inner = panel->GetChildAs<Bound>("inner");
  ASSERT_TRUE(inner);
  // The hook runs after Entry's own description is applied but before the panel's override, so it
  // sees "entry" and the finished object shows "nested".
  EXPECT_EQ(inner->constructedWithTitle, "entry");
  EXPECT_EQ(inner->title, "nested");
}

TEST_F(UIToolkit, RootScalesTheDesignResolution) {
  struct Case {
    int screenW, screenH;
    ScreenMatchMode mode;
    float width, height;
  };
  // MatchWidthOrHeight uses the smaller of the two ratios: 1440x1920 against 1080x1920 gives 1.33
  // and 1, so the scale is 1 and the root is 1440x1920. MatchWidth takes 1.33 and gives 1080x1440.
  const Case cases[] = {
      {1080, 1920, ScreenMatchMode::MatchWidthOrHeight, 1080, 1920},
      {540, 960, ScreenMatchMode::MatchWidthOrHeight, 1080, 1920},
      {1080, 2400, ScreenMatchMode::MatchWidthOrHeight, 1080, 2400},
      {1440, 1920, ScreenMatchMode::MatchWidthOrHeight, 1440, 1920},
      {1440, 1920, ScreenMatchMode::MatchWidth, 1080, 1440},
  };
  auto& root = UIRoot::Ins();
  for (const auto& c : cases) {
    root.SetScreenSize(c.screenW, c.screenH);
    root.SetContentScaleFactor(1080, 1920, c.mode);
    EXPECT_FLOAT_EQ(root.width, c.width) << c.screenW << "x" << c.screenH;
    EXPECT_FLOAT_EQ(root.height, c.height) << c.screenW << "x" << c.screenH;
  }
  auto panel = UIPackage::CreateObject("Kit", "Panel");
  root.AddChild(panel);
  panel->MakeFullScreen();
  EXPECT_FLOAT_EQ(panel->width, root.width);
  // Disposing a child also takes it out of its parent.
  panel->Dispose();
  EXPECT_EQ(root.numChildren(), 0);
}

class FailsToDispose : public UIComponent {
 public:
  // The base disposal runs first, so the object is fully disposed by the time the exception
  // leaves.
  void Dispose() override {
    UIComponent::Dispose();
    throw std::runtime_error("dispose failed");
  }
};

TEST_F(UIToolkit, RootRemovesAndDisposesEveryChildEvenWhenOneFails) {
  auto& root = UIRoot::Ins();
  auto first = UIPackage::CreateObject("Kit", "Panel");
  auto failing = std::make_shared<FailsToDispose>();
  auto last = UIPackage::CreateObject("Kit", "Entry");
  // The failing child sits in the middle, so the last one shows whether the loop goes on after the
  // exception.
  for (const auto& c : {first, std::shared_ptr<UIObject>(failing), last}) root.AddChild(c);
  auto nested = std::dynamic_pointer_cast<UIComponent>(first)->GetChild("caption");

  // The error still reaches the caller, but only after the remaining children have been removed
  // and disposed.
  EXPECT_THROW(root.RemoveChildren(true), std::runtime_error);
  EXPECT_EQ(root.numChildren(), 0);
  EXPECT_TRUE(first->isDisposed());
  EXPECT_TRUE(nested->isDisposed());
  EXPECT_TRUE(last->isDisposed());
  EXPECT_EQ(first->parent(), nullptr);

  // Without disposal the children only leave.
  auto kept = UIPackage::CreateObject("Kit", "Entry");
  root.AddChild(kept);
  root.RemoveChildren();
  EXPECT_EQ(root.numChildren(), 0);
  EXPECT_FALSE(kept->isDisposed());
}

TEST_F(UIToolkit, DamagedDescriptionsAreRefused) {
  for (const char* text : {"", "[]", R"({"items": 3})", R"({"items": {"X": {"kind": "hologram"}}})"}) {
    // Refusal may come at either stage: an invalid_argument from reading or building, or a null
    // object.
    bool refused = false;
    try {
      UIPackage::AddPackage("Bad", text);
      refused = UIPackage::CreateObject("Bad", "X") == nullptr;
    } catch (const std::invalid_argument&) {
      refused = true;
    }
    EXPECT_TRUE(refused) << text;
  }
  EXPECT_THROW(UIPackage::AddPackage("NoSuchPackage"), std::invalid_argument);
}

}  // namespace
