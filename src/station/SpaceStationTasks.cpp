// The task builder and the tasks file: editing-time operations of the station manager. The
// builder makes one task per group object "Space_Station_<number>" below the station (or below
// carParent), with one record per child whose name is two digits.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <sstream>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "foundation/DurableFile.h"
#include "foundation/ReplaceAll.h"
#include "station/SpaceStationManager.h"
#include "station/StationMessages.h"
#include "station/TasksFile.h"

namespace {

// Serves both to recognise a group and, once removed from its name, to leave the task number.
constexpr std::string_view kGroupPrefix = "Space_Station_";

// A decimal integer with optional blanks round it and an optional sign.
std::optional<int> ParseInt(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  // std::from_chars accepts a minus sign but no plus, so a single plus is taken off here.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.front() == '+') return std::nullopt;
  int value = 0;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole text has to be consumed: "12" gives 12, while "12a" gives nothing, as does a number
  // too large for int.
  if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// "07" passes, "7" and "007" do not. The casts are needed because std::isdigit is undefined for
// negative char values.
bool IsTwoDigits(const std::string& name) {
  return name.size() == 2 && std::isdigit(static_cast<unsigned char>(name[0])) &&
         std::isdigit(static_cast<unsigned char>(name[1]));
}

Engine::GameObject* PieceOf(const PieceMoveInfo& info) {
  auto* t = info.objectTransform.get();
  return t ? t->gameObject() : nullptr;
}

// A missing piece or a name that is no number yields INT_MAX, which sorts the record last.
int PieceNumber(const PieceMoveInfo& info) {
  auto* piece = PieceOf(info);
  return piece ? ParseInt(piece->name()).value_or(INT_MAX) : INT_MAX;
}

// Starting values for a newly found piece; AutoFindMoveInfo calls this only for pieces without a
// record, so values edited on existing records survive another run.
std::shared_ptr<PieceMoveInfo> NewPiece(Engine::Transform* piece) {
  auto info = std::make_shared<PieceMoveInfo>();
  info->moveDistance = 250;
  info->pieceCaptureDistance = 500;
  info->objectTransform = piece;
  info->cameraTransitionDuration = 4;
  info->stationViewStayDuration = 0.5f;
  info->direction = MoveDirection::minusY;
  return info;
}

}  // namespace

// The order matters. The search may list a known task twice and adds new tasks without setting
// their ids; CreateTasksId then fills the ids in, and both removal steps compare those ids. Does
// nothing in play mode.
void SpaceStationManager::FillTasks() {
  if (Engine::Application::isPlaying()) return;
  AutoFindMoveInfo();
  CreateTasksId();
  DeduplicateTasks();
  RemoveZeroTask();
}

void SpaceStationManager::AutoFindMoveInfo() {
  std::vector<Engine::GameObject*> candidates;
  auto collect = [&](const Engine::GameObject& go) {
    candidates.push_back(const_cast<Engine::GameObject*>(&go));
    return true;
  };
  gameObject()->VisitSubtree(false, collect);
  if (auto* cars = carParent.get()) cars->gameObject()->VisitSubtree(true, collect);

  std::vector<std::pair<int, Engine::GameObject*>> groups;
  for (auto* go : candidates) {
    const Engine::Transform* parent = go->transform()->parent();
    // The null test comes first because an unset carParent is also null, and a root object would
    // otherwise count as its child.
    if (!parent || (parent != transform() && parent != carParent.get())) continue;
    if (!go->name().starts_with(kGroupPrefix)) continue;
    // "Space_Station_12" leaves "12" and so gives 12; a group whose remainder is no integer is
    // passed over without a message.
    if (auto number = ParseInt(RemoveAll(go->name(), kGroupPrefix))) groups.emplace_back(*number, go);
  }
  std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  if (!moveTasks) moveTasks.emplace();
  for (auto& [number, group] : groups) {
    std::shared_ptr<MoveTask> task;
    for (auto& t : *moveTasks)
      if (t->taskId == number) {
        task = t;
        break;
      }
    // The new task's id is not set here; CreateTasksId later reads it from the parent of the first
    // piece.
    if (!task) task = std::make_shared<MoveTask>();
    if (!task->PieceMoveInfos) task->PieceMoveInfos.emplace();
    auto& records = *task->PieceMoveInfos;
    const Engine::Transform* groupTransform = group->transform();
    group->VisitSubtree(false, [&](const Engine::GameObject& go) {
      // Only direct children of the group become records, so a two-digit name deeper down is
      // ignored.
      if (go.transform()->parent() != groupTransform || !IsTwoDigits(go.name())) return true;
      if (!GetPieceMoveInfo(number, go.name())) records.push_back(NewPiece(go.transform()));
      return true;
    });
    // Drops records whose object no longer exists, as neither their number nor their group could
    // be read from them.
    std::erase_if(records, [](const auto& info) { return !info->objectTransform; });
    // A group without pieces adds no entry, though a task that was already listed stays there with
    // an empty record list.
    if (records.empty()) continue;
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return PieceNumber(*a) < PieceNumber(*b); });
    // A task found in the list is appended again as the same shared object, and DeduplicateTasks
    // later removes the second entry.
    moveTasks->push_back(task);
  }
}

void SpaceStationManager::CreateTasksId() {
  if (!moveTasks) moveTasks.emplace();
  for (auto& task : *moveTasks) {
    if (!task->PieceMoveInfos) task->PieceMoveInfos.emplace();
    // With no record or no live first piece there is no group name to read, so the task keeps the
    // id it had.
    if (task->PieceMoveInfos->empty()) continue;
    auto* piece = PieceOf(*task->PieceMoveInfos->front());
    if (!piece) continue;
    const Engine::Transform* group = piece->transform()->parent();
    const std::string groupName = group ? group->gameObject()->name() : std::string();
    const std::string rest = RemoveAll(groupName, kGroupPrefix);
    if (auto number = ParseInt(rest)) {
      task->taskId = *number;
    } else {
      // A bad name is only logged: this task keeps its old id and the loop goes on with the
      // others.
      Engine::Log::Error(std::string(kBadTaskName) + "FormatException: the task group name \"" + groupName +
                         "\" of piece \"" + piece->name() + "\" does not end in a number (\"" + rest + "\")");
    }
  }
}

void SpaceStationManager::DeduplicateTasks() {
  if (!moveTasks) return;
  MoveTaskList kept;
  for (auto& task : *moveTasks) {
    // The first task with an id wins, so ids 3, 1, 3 become 1, 3 with the first 3 kept.
    const bool seen = std::any_of(kept.begin(), kept.end(), [&](const auto& k) { return k->taskId == task->taskId; });
    if (!seen) kept.push_back(task);
  }
  // Ascending ids matter to the walks in list order: ShowAsOf frames the last shown record, which
  // is then one of the highest finished task.
  std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a->taskId < b->taskId; });
  moveTasks = std::move(kept);
}

void SpaceStationManager::RemoveZeroTask() {
  // Ids start at 1; zero and negative ids are dropped.
  if (moveTasks) std::erase_if(*moveTasks, [](const auto& task) { return task->taskId <= 0; });
}

// The pointer is borrowed from the list's shared object, so it must not be kept past the removal
// of the task. An unknown id or an absent list gives null.
MoveTask* SpaceStationManager::GetMoveTaskById(int id) const {
  if (!moveTasks) return nullptr;
  for (auto& task : *moveTasks)
    if (task->taskId == id) return task.get();
  return nullptr;
}

PieceMoveInfo* SpaceStationManager::GetPieceMoveInfo(int taskId, const std::string& name) const {
  if (!moveTasks) return nullptr;
  for (auto& task : *moveTasks) {
    if (task->taskId != taskId || !task->PieceMoveInfos) continue;
    // Matches the live object's name, so a record whose piece is gone is never found.
    for (auto& info : *task->PieceMoveInfos)
      if (auto* piece = PieceOf(*info); piece && piece->name() == name) return info.get();
  }
  return nullptr;
}

std::string SpaceStationManager::GetFullPath() const {
  // The data path already stands for the "Assets" folder, so "Assets/SpaceStation" contributes
  // just "/SpaceStation".
  return Engine::Application::dataPath() + RemoveAll(savePath, "Assets");
}

void SpaceStationManager::SaveTasksToDisk() {
  if (!moveTasks) return;
  // Paths are refreshed from the objects before writing, because the file holds references as
  // paths and a piece may have been renamed or moved.
  for (auto& task : *moveTasks)
    if (task->PieceMoveInfos)
      for (auto& info : *task->PieceMoveInfos) info->CreateTransformPath();
  const std::filesystem::path folder(GetFullPath());
  // Creates missing parent folders as well, and an existing folder is no error.
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "tasks.json";
  const std::string text = TasksFile::Write(*moveTasks);
  // The old file is replaced only by a whole new one, which is on the disk first.
  DurableFile::Replace(file.string(), std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void SpaceStationManager::ReadTasksFromDisk() {
  const std::filesystem::path file = std::filesystem::path(GetFullPath()) / "tasks.json";
  // Binary mode keeps the bytes as they are, without line-end translation.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw TasksFileError("the tasks file " + file.string() + " cannot be read");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Reading goes into a local list, so a parse error or a task without records leaves moveTasks as
  // it was.
  MoveTaskList tasks = TasksFile::Read(text);
  for (auto& task : tasks) {
    if (!task->PieceMoveInfos)
      throw TasksFileError("the tasks file " + file.string() + ": task " + std::to_string(task->taskId) +
                           " has no record list");
    // Turns the stored paths back into object references before the list is put to use.
    for (auto& info : *task->PieceMoveInfos) info->CreateTransform();
  }
  Engine::Log::Info(kTasksRead);
  moveTasks = std::move(tasks);
}
