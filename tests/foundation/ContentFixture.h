/*
 * SetUp builds both folders under one root, points the application paths at them and only then
 * drops the shared FileUtils, so that the next Ins() starts from the new paths. TearDown drops the
 * instance again and deletes the root last. Put and Read touch the disk directly, so tests can
 * prepare and check files without the code under test.
 */
#pragma once
// A fresh packaged content folder and writable folder per test, neither path containing the
// other, with the shared file service and the asset helper pointed at them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/android/AndroidAssetHelper.h"
#include "engine/app/Application.h"
#include "foundation/FileUtils.h"
#include "foundation/LocaraHelper.h"

class ContentFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name and process id keep test processes running side by side apart; a folder left
    // under the same name is removed first.
    root = std::filesystem::temp_directory_path() /
           ("vorn-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
            std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    packaged = (root / "pkg").string();
    writable = (root / "home").string();
    std::filesystem::create_directories(packaged);
    std::filesystem::create_directories(writable);
    Engine::AndroidAssetHelper::ResetForTests();
    Engine::Application::SetStreamingAssetsPath(packaged);
    Engine::Application::SetPersistentDataPath(writable);
    FileUtils::Ins().destroyInstance();
  }

  void TearDown() override {
    FileUtils::Ins().destroyInstance();
    Engine::AndroidAssetHelper::ResetForTests();
    Engine::AndroidAssetHelper::SetContentFolder("");
    Engine::Application::Reset();
    std::filesystem::remove_all(root);
  }

  static void Put(const std::string& path, std::string_view content) {
    // An ofstream does not create missing parent folders, so they are made first.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }

  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path root;
  std::string packaged;
  std::string writable;
};
