/*
 * Keeps the process's single table of 32 layer names behind a mutex and translates between names,
 * indices and bit masks. GetMask takes the lock once per name, through NameToLayer, so a rename
 * may fall between two names of one mask.
 */
#include "engine/physics/LayerMask.h"

#include <array>
#include <mutex>
#include <stdexcept>

namespace Engine {
namespace {

constexpr int kLayers = 32;
using Table = std::array<std::string, kLayers>;

Table StartingTable() {
  Table t;
  t[0] = "Default";
  t[1] = "TransparentFX";
  t[2] = "Ignore Raycast";
  t[4] = "Water";
  t[5] = "UI";
  // The project's layers.
  t[8] = "Bullet";
  t[9] = "Plane";
  t[10] = "Map";
  t[11] = "Hex";
  t[12] = "SpaceStation";
  return t;
}

std::mutex tableMutex;
Table table = StartingTable();

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Slots without a name hold an empty string, so the search would report the first of them as a
  // match.
  if (name.empty()) return -1;
  std::lock_guard lock(tableMutex);
  for (int i = 0; i < kLayers; ++i)
    if (table[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayers) return {};
  std::lock_guard lock(tableMutex);
  return table[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  // Unsigned, so that bit 31 can be shifted in; with the starting table "Plane" and "Map" give 512
  // | 1024 = 1536.
  unsigned mask = 0;
  for (auto name : names)
    if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
  return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayers)
    throw std::out_of_range("no layer " + std::to_string(layer) + " (layers are 0 to 31)");
  std::lock_guard lock(tableMutex);
  table[layer] = std::move(name);
}

void LayerMask::ResetLayerNames() {
  std::lock_guard lock(tableMutex);
  table = StartingTable();
}

}  // namespace Engine
