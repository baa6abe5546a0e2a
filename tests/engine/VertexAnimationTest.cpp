// The "VertexAnimation" asset type: a bake's clips as the catalogue reads them.
#include "engine/animation/VertexAnimation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/catalog/AssetTypes.h"

namespace {

// Goes through the registered type's own loader, so the tests cover the registration as well as
// the reading. The caller owns the result, and errors from the loader pass through as exceptions.
// The check is an EXPECT because gtest's ASSERT macros need a function that returns void.
std::unique_ptr<Engine::Object> Read(const nlohmann::json& entry) {
  const Engine::AssetTypes::TypeInfo* type = Engine::AssetTypes::Find("VertexAnimation");
  EXPECT_NE(type, nullptr);
  // The entry is complete in itself, so the callback that takes a string just returns empty text.
  Engine::AssetSource source{"Bake", "VertexAnimation", entry, "test", [](const std::string&) { return std::string(); }};
  return std::unique_ptr<Engine::Object>(type->load(source));
}

TEST(VertexAnimationTest, ClipsKeepTheirFramesRateAndLoop) {
  // The two clips differ on purpose: "run" leaves out its last frame and speed, while "attack"
  // gives both and leaves out the loop flag.
  auto asset = Read(nlohmann::json::parse(R"({"name": "Bake", "type": "VertexAnimation", "frameRate": 30, "clips": [
      {"name": "run", "startFrame": 0, "frameCount": 31, "loop": true},
      {"name": "attack", "startFrame": 31, "endFrame": 50, "frameCount": 16, "speed": 1.5}]})"));
  auto* bake = dynamic_cast<Engine::VertexAnimation*>(asset.get());
  ASSERT_NE(bake, nullptr);
  ASSERT_EQ(bake->clips.size(), 2u);
  const auto& run = bake->clips[0];
  EXPECT_EQ(run.Name, "run");
  EXPECT_EQ(run.StartFrame, 0);
  // Worked out from the start and the count: 0 + 31 - 1 = 30.
  EXPECT_EQ(run.EndFrame, 30);
  EXPECT_EQ(run.FrameCount, 31);
  EXPECT_EQ(run.Speed, 0.0f) << "no speed: 0, which plays at 1";
  EXPECT_TRUE(run.loop);
  const auto& attack = bake->clips[1];
  // The count alone would give 31 + 16 - 1 = 46, so this shows that the given value wins.
  EXPECT_EQ(attack.EndFrame, 50) << "a given last frame is kept as it is";
  EXPECT_EQ(attack.Speed, 1.5f);
  EXPECT_FALSE(attack.loop);
}

TEST(VertexAnimationTest, MalformedBakesAreRefusedWithTheirPlace) {
  // Each message is a fragment that must appear in the error text, usually the path of the bad
  // field, with clips counted from zero.
  struct Case {
    const char* what;
    const char* entry;
    const char* message;
  } cases[] = {
      {"no clips", R"({"name": "B"})", "clips: missing"},
      {"clips not a list", R"({"clips": {}})", "clips: must be an array"},
      {"other rate", R"({"frameRate": 60, "clips": []})", "30 frames a second"},
      {"unknown key", R"({"clips": [], "fps": 30})", "fps: unknown field"},
      {"unnamed clip", R"({"clips": [{"frameCount": 2}]})", "clips[0]: has no \"name\""},
      {"empty name", R"({"clips": [{"name": "", "frameCount": 2}]})", "clips[0].name"},
      {"no frame count", R"({"clips": [{"name": "a"}]})", "has no \"frameCount\""},
      {"no frames", R"({"clips": [{"name": "a", "frameCount": 0}]})", "clips[0].frameCount: must be at least 1"},
      {"negative start", R"({"clips": [{"name": "a", "frameCount": 2, "startFrame": -1}]})", "clips[0].startFrame"},
      {"fractional frames", R"({"clips": [{"name": "a", "frameCount": 2.5}]})", "must be a whole number"},
      {"negative speed", R"({"clips": [{"name": "a", "frameCount": 2, "speed": -1}]})", "clips[0].speed"},
      {"loop text", R"({"clips": [{"name": "a", "frameCount": 2, "loop": "yes"}]})", "clips[0].loop"},
      {"unknown clip key", R"({"clips": [{"name": "a", "frameCount": 2, "fps": 3}]})", "clips[0].fps: unknown"},
      {"name twice", R"({"clips": [{"name": "a", "frameCount": 2}, {"name": "a", "frameCount": 3}]})",
       "clips[1].name: \"a\" is named twice"},
  };
  for (const auto& c : cases) {
    try {
      Read(nlohmann::json::parse(c.entry));
      // Reached only when Read did not throw. It records the failure without leaving the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const std::exception& e) {
      // Any standard exception is accepted, since the text is what matters. The full message is
      // printed when the fragment is not found.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

}  // namespace
