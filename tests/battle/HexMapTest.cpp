// Hex cells (states, marks, markers, the hover marker) and the drag input on the map: a drag
// from press to release moving a tower between cells, a cancelled drag, tap and tap, taps on
// enemy cells and near misses, the technology-target pick, and the mouse road.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "engine/js/Binding.h"
#include "battle/BattleHooks.h"
#include "battle/DragMgr.h"
#include "battle/MapHexColorChang.h"
#include "battle/TowerProxy.h"
#include "engine/input/Input.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Stage.h"

using Engine::GameObject;
using Engine::Input;
using Engine::TouchPhase;
using Engine::Vector3;

namespace {

class HexMapTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    GameObject* eye = GameObject::Create("camera");
    eye->transform()->SetPositionAndRotation({0, 20, 0}, Engine::Quaternion::Euler(90, 0, 0));
    camera = eye->AddComponent<Engine::Camera>();
    GameObject* ground = GameObject::Create("ground");
    ground->set_layer(Engine::LayerMask::NameToLayer("Map"));
    ground->AddComponent<Engine::PlaneCollider>();
  }
  void TearDown() override {
    BattleHooks::useMouse = false;
    DragMgr::CurSelected = nullptr;
    BattleFixture::TearDown();
  }

  // A cell at x on the map, numbered index, with a tower node (and a tower on it when asked).
  MapHexColorChang* Cell(int index, float x, bool withTower) {
    GameObject* go = GameObject::Create("cell" + std::to_string(index));
    go->SetActive(false);
    go->set_layer(Engine::LayerMask::NameToLayer("Hex"));
    go->transform()->set_position({x, 0, 0});
    go->AddComponent<Engine::MeshFilter>()->set_sharedMesh(
        std::make_shared<Engine::Mesh>("hex", Engine::Bounds({0, 0, 0}, {1.6f, 0.02f, 1.6f})));
    go->AddComponent<Engine::MeshRenderer>();
    go->AddComponent<Engine::MeshCollider>();
    auto* cell = go->AddComponent<MapHexColorChang>();
    cell->Index = index;
    cell->srcMat = normal;
    cell->selectMat = marked;
    cell->set_hexSelf("SelfMark");
    cell->set_hexMerge("MergeMark");
    cell->set_hexTryMerge("TryMark");
    GameObject* node = GameObject::Create("node");
    node->transform()->SetParent(go->transform(), false);
    cell->set_TowerNode(node->transform());
    go->SetActive(true);
    if (withTower) {
      GameObject* tower = Spawn("Tower");
      tower->transform()->SetParent(node->transform(), false);
      towers[index] = tower->GetComponent<TowerProxy>();
    }
    return cell;
  }
  // The input with its callbacks journaled, over own cells 1 and 2 (each with a tower) and
  // the empty enemy cell 9.
  void Board() {
    own1 = Cell(1, 0, true);
    own2 = Cell(2, 2, true);
    enemy = Cell(9, -2, false);
    drag = GameObject::Create("input")->AddComponent<DragMgr>();
    drag->Init(camera, {own1, own2, camera});
    drag->onDragStart = [this](int i) {
      journal.push_back("start " + std::to_string(i));
      return allow;
    };
    drag->onDragEnd = [this](int i) { journal.push_back("end " + std::to_string(i)); };
    drag->onTouchEnemy = [this](int i) { journal.push_back("enemy " + std::to_string(i)); };
    drag->onCheckMonster = [this](Engine::Ray) { journal.push_back("monster"); };
    drag->getTowerByIndex = [this](int i) -> TowerProxy* { return towers.count(i) ? towers[i] : nullptr; };
    Step();
  }
  Engine::Vector2 Screen(Vector3 world) const {
    const Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  void Touch(TouchPhase phase, Vector3 world) {
    Input::InjectTouch(0, phase, Screen(world));
    Step();
  }
  // A drag from one map point to another in steps of a quarter unit, then released there.
  void DragAlong(Vector3 from, Vector3 to, TouchPhase last = TouchPhase::Ended) {
    Touch(TouchPhase::Began, from);
    const int steps = static_cast<int>(Vector3::Distance(from, to) / 0.25f);
    for (int i = 1; i <= steps; ++i) Touch(TouchPhase::Moved, Vector3::Lerp(from, to, float(i) / steps));
    Touch(last, to);
  }

  Engine::Camera* camera = nullptr;
  std::shared_ptr<Engine::Material> normal = std::make_shared<Engine::Material>(nullptr);
  std::shared_ptr<Engine::Material> marked = std::make_shared<Engine::Material>(nullptr);
  std::map<int, TowerProxy*> towers;
  MapHexColorChang *own1 = nullptr, *own2 = nullptr, *enemy = nullptr;
  DragMgr* drag = nullptr;
  std::vector<std::string> journal;
  bool allow = true;
};

}  // namespace

TEST_F(HexMapTest, CellStatesShowMarksAndMarkersAndSwitchTheCollider) {
  MapHexColorChang* cell = Cell(4, 0, false);
  auto* collider = cell->GetComponent<Engine::MeshCollider>();
  EXPECT_EQ(cell->Renderer()->sharedMaterial(), normal);

  cell->set_State(HexState::Select);
  ASSERT_NE(cell->SelfMarker(), nullptr);
  EXPECT_EQ(cell->SelfMarker()->transform()->parent(), cell->TowerNode());
  EXPECT_EQ(cell->SelfMarker()->transform()->localPosition(), Vector3(0, 0.1f, 0));
  cell->set_State(HexState::Active);
  EXPECT_NE(cell->SelfMarker(), nullptr) << "the own marker stays";
  EXPECT_NE(cell->MergeMarker(), nullptr);

  cell->set_State(HexState::Disable);
  EXPECT_EQ(cell->SelfMarker(), nullptr);
  EXPECT_EQ(cell->MergeMarker(), nullptr);
  EXPECT_EQ(cell->Renderer()->sharedMaterial(), marked);
  EXPECT_FALSE(collider->enabled());
  // A disabled cell never shows the hover marker.
  DragMgr::CurSelected = cell->transform();
  Step();
  EXPECT_EQ(cell->TryMergeMarker(), nullptr);

  cell->set_State(HexState::None);
  EXPECT_TRUE(collider->enabled());
  EXPECT_EQ(cell->Renderer()->sharedMaterial(), normal);
  Step();
  ASSERT_NE(cell->TryMergeMarker(), nullptr) << "hovered while its collider is on";
  DragMgr::CurSelected = nullptr;
  Step();
  EXPECT_EQ(cell->TryMergeMarker(), nullptr);

  cell->disableSrc = true;
  cell->set_Selected(true);
  EXPECT_TRUE(cell->Renderer()->enabled());
  cell->set_Selected(false);
  EXPECT_FALSE(cell->Renderer()->enabled()) << "shown only while marked";
}

TEST_F(HexMapTest, ADragMovesATowerToAnotherCellThroughAPoppingGhost) {
  Board();
  TowerProxy* tower = towers[1];
  Touch(TouchPhase::Began, {0, 0, 0});
  EXPECT_EQ(journal, std::vector<std::string>{"start 1"});
  EXPECT_EQ(drag->Picked(), own1);

  Touch(TouchPhase::Moved, {0.1f, 0, 0});  // the first drag frame only notes the start
  EXPECT_EQ(drag->Ghost(), nullptr);
  Touch(TouchPhase::Moved, {0.3f, 0, 0});
  ASSERT_NE(drag->Ghost(), nullptr) << "the ghost comes once the finger has moved";
  TowerProxy* ghost = drag->Ghost();
  EXPECT_EQ(ghost->transform()->position(), tower->transform()->position()) << "and waits at the tower";
  Touch(TouchPhase::Moved, {0.7f, 0, 0});  // 0.6 from the start: it pops and follows
  EXPECT_NEAR(ghost->transform()->position().x, 0.7f, 1e-3);
  Touch(TouchPhase::Moved, {2, 0, 0});
  EXPECT_EQ(DragMgr::CurSelected.get(), own2->transform());
  Step(0.05f, 2);
  EXPECT_NE(own2->TryMergeMarker(), nullptr);

  const Engine::Ref<GameObject> ghostObject(ghost->gameObject());
  Touch(TouchPhase::Ended, {2, 0, 0});
  EXPECT_EQ(journal, (std::vector<std::string>{"start 1", "end 2"}));
  EXPECT_EQ(DragMgr::CurSelected.get(), nullptr);
  EXPECT_EQ(drag->Ghost(), nullptr);
  Step();
  EXPECT_FALSE(ghostObject.alive()) << "the ghost is destroyed, not pooled";
  EXPECT_EQ(own2->TryMergeMarker(), nullptr);
}

TEST_F(HexMapTest, CancelledDragsReportMinusOne) {
  Board();
  // Popped and dropped on its own cell; dropped on bare ground (the system cancelling the
  // touch ends it as a drop too).
  DragAlong({0, 0, 0}, {0.78f, 0, 0});
  DragAlong({0, 0, 0}, {0, 0, 5}, TouchPhase::Canceled);
  EXPECT_EQ(journal, (std::vector<std::string>{"start 1", "end -1", "start 1", "end -1"}));

  // A drag below the pop distance is a release: its ghost goes, the tower stays picked.
  journal.clear();
  DragAlong({0, 0, 0}, {0.5f, 0, 0});
  EXPECT_TRUE(drag->Holding());
  EXPECT_EQ(drag->Ghost(), nullptr);
  drag->CancelDrag();
  EXPECT_EQ(journal, (std::vector<std::string>{"start 1", "end -1"}));

  // The scripts cancel a drag under way.
  journal.clear();
  Touch(TouchPhase::Began, {0, 0, 0});
  Touch(TouchPhase::Moved, {0.5f, 0, 0});
  Touch(TouchPhase::Moved, {1.5f, 0, 0});
  ASSERT_NE(drag->Ghost(), nullptr);
  drag->CancelDrag();
  EXPECT_EQ(journal, (std::vector<std::string>{"start 1", "end -1"}));
  EXPECT_EQ(drag->Ghost(), nullptr);
  EXPECT_FALSE(drag->Holding());
}

TEST_F(HexMapTest, TapAndTapMovesTooAndATapOnTheSameCellCancels) {
  Board();
  Touch(TouchPhase::Began, {0, 0, 0});
  Touch(TouchPhase::Ended, {0, 0, 0});
  EXPECT_TRUE(drag->Holding()) << "a tap keeps the tower picked";
  Touch(TouchPhase::Began, {2, 0, 0});
  Touch(TouchPhase::Ended, {2, 0, 0});
  Touch(TouchPhase::Began, {0, 0, 0});
  Touch(TouchPhase::Ended, {0, 0, 0});
  Touch(TouchPhase::Began, {0, 0, 0});
  Touch(TouchPhase::Ended, {0, 0, 0});
  EXPECT_EQ(journal, (std::vector<std::string>{"start 1", "end 2", "start 1", "end -1"}));
}

TEST_F(HexMapTest, EnemyCellsNearMissesRefusalsAndTowerlessCells) {
  Board();
  Touch(TouchPhase::Began, {-2, 0, 0});
  Touch(TouchPhase::Ended, {-2, 0, 0});
  EXPECT_EQ(journal, (std::vector<std::string>{"enemy 9", "monster"}));

  // Within 1.2 units of the tower cell on bare ground picks it; 1.21 does not.
  journal.clear();
  Touch(TouchPhase::Began, {0, 0, 1.19f});
  Touch(TouchPhase::Ended, {0, 0, 1.19f});
  drag->CancelDrag();
  Touch(TouchPhase::Began, {0, 0, 1.21f});
  Touch(TouchPhase::Ended, {0, 0, 1.21f});
  EXPECT_EQ(journal, (std::vector<std::string>{"start 1", "end -1", "monster"}));

  // A second tap on an enemy cell reports it and ends as a cancelled move.
  journal.clear();
  Touch(TouchPhase::Began, {0, 0, 0});
  Touch(TouchPhase::Ended, {0, 0, 0});
  Touch(TouchPhase::Began, {-2, 0, 0});
  Touch(TouchPhase::Ended, {-2, 0, 0});
  EXPECT_EQ(journal, (std::vector<std::string>{"start 1", "enemy 9", "end -1"}));

  // A refused pick, and a pick whose tower the scripts do not know.
  journal.clear();
  allow = false;
  Touch(TouchPhase::Began, {0, 0, 0});
  Touch(TouchPhase::Ended, {0, 0, 0});
  EXPECT_FALSE(drag->Holding());
  allow = true;
  towers.clear();
  Touch(TouchPhase::Began, {0, 0, 0});
  Touch(TouchPhase::Ended, {0, 0, 0});
  EXPECT_EQ(journal, (std::vector<std::string>{"start 1", "start 1", "end -1"}));
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "找不到位置里有塔 1"));

  // Over the interface a press picks nothing.
  journal.clear();
  Engine::UI::Stage::SetTouchOnUI(true);
  Touch(TouchPhase::Began, {0, 0, 0});
  Touch(TouchPhase::Ended, {0, 0, 0});
  EXPECT_TRUE(journal.empty());
}

TEST_F(HexMapTest, TheTechnologyPickReportsTowerCellsUntilATapFindsNone) {
  Board();
  drag->isSelectTechTarget = true;
  Touch(TouchPhase::Began, {0, 0, 0});
  Touch(TouchPhase::Ended, {0, 0, 0});
  EXPECT_TRUE(drag->isSelectTechTarget);
  Touch(TouchPhase::Began, {-2, 0, 0});
  EXPECT_FALSE(drag->isSelectTechTarget);
  EXPECT_EQ(journal, (std::vector<std::string>{"start 1", "end -1"})) << "no enemy report without a pick";
}

TEST_F(HexMapTest, TheMouseRoadDragsWithTheHeldButton) {
  BattleHooks::useMouse = true;
  Board();
  Input::MoveMouse(Screen({0, 0, 0}));
  Input::PressMouseButton(0);
  Step();
  for (float x : {0.25f, 0.5f, 1.0f, 1.5f, 2.0f}) {
    Input::MoveMouse(Screen({x, 0, 0}));
    Step();
  }
  ASSERT_NE(drag->Ghost(), nullptr);
  Input::ReleaseMouseButton(0);
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"start 1", "end 2"}));
  // Touches mean nothing on this road.
  Touch(TouchPhase::Began, {0, 0, 0});
  EXPECT_EQ(journal.size(), 2u);
}
