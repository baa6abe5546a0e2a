#pragma once
// The card-draw presentation of a draw the scripts have already decided. A single draw (type
// 1) puts each card's drawing effect (its colour's template) on its slot and its end effect on
// its final place, hides the slots not in use and plays the scene's timeline; a ten draw
// (type 10) plays the ten-draw animator state. The scripts hear back through onShowCard (a
// card was shown; how many were shown before it) and onStop (the presentation ended or was
// skipped). The slot arrays (FxNodes, FxEndNodes, menu, menuEffect) run in parallel.
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/timeline/PlayableDirector.h"

class DrawCard : public Engine::Cloneable<DrawCard, Engine::Behaviour> {
 public:
  static constexpr const char* kTenDrawState = "Draw_card_10Lian";
  // A ten draw reports its end by itself this long after it started.
  static constexpr float kTenDrawLength = 7.3f;

  std::vector<Engine::Ref<Engine::Transform>> FxNodes;
  std::vector<Engine::Ref<Engine::GameObject>> colors;
  std::vector<Engine::Ref<Engine::Transform>> FxEndNodes;
  std::vector<Engine::Ref<Engine::GameObject>> endColors;
  Engine::Ref<Engine::PlayableDirector> timelinePlayer;
  Engine::Ref<Engine::GameObject> tenDraw;
  Engine::Ref<Engine::Animator> drawAnim;
  std::vector<Engine::Ref<Engine::GameObject>> menu;
  std::vector<Engine::Ref<Engine::GameObject>> menuEffect;
  std::function<void()> onStop;
  std::function<void(int)> onShowCard;
  int showNum = 3;

  // Colour indices per slot; type 1 (single) or 10 (ten); num slots in use. A colour index
  // without a template throws std::out_of_range.
  void DrawWithColor(const std::vector<int>& colours, int type = 1, int num = 5);
  void StopSound(const std::string& eventName);
  // Single draw: the timeline jumps to `time`; ten draw: its animation jumps near its end and
  // the presentation ends now.
  void Skip(float time);
  // With `count` equal to showNum: the timeline jumps to 7 s and the first slots beyond the
  // count are hidden.
  void Skip(int count);
  void DrawEnd();
  // The index is not used: the count of cards shown so far is reported.
  void ShowCard(int index);
  void ResetState();
  // A test draw of random colours on every slot (play mode only).
  void Draw();

  int curIndex() const { return curIndex_; }
  int type() const { return type_; }

 protected:
  void Start() override;

 private:
  Engine::Routine TenDrawEnd();
  bool InTenDrawState() const;
  void PlaceEffects(const std::vector<Engine::Ref<Engine::Transform>>& nodes,
                    const std::vector<Engine::Ref<Engine::GameObject>>& templates, const std::vector<int>& colours);

  int curIndex_ = 0;
  int type_ = 1;
  std::vector<Engine::RoutineHandle> tenDrawEnds_;
};
