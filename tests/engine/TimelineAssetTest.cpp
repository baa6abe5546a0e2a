#include "engine/timeline/TimelineAsset.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

struct MarkerClip : Engine::PlayableAsset {
  std::string tag;
};
struct MarkerTrack : Engine::TrackAsset {};

class TimelineAssetTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Engine::TimelineAsset::RegisterTrack("Test.MarkerTrack", [](const nlohmann::json&) { return std::make_unique<MarkerTrack>(); });
    Engine::TimelineAsset::RegisterClip("Test.MarkerClip", [](const nlohmann::json& node) {
      auto clip = std::make_shared<MarkerClip>();
      clip->tag = node.value("tag", "");
      return clip;
    });
  }
};

TEST_F(TimelineAssetTest, ReadsTracksClipsAndTheirAssetsInOrder) {
  const auto timeline = Engine::TimelineAsset::Read(nlohmann::json::parse(R"({"tracks": [
      {"type": "Test.MarkerTrack", "name": "hits", "clips": [
        {"start": 0.5, "duration": 1, "asset": {"type": "Test.MarkerClip", "tag": "first"}},
        {"start": 2, "duration": 0.25}]},
      {"type": "Test.MarkerTrack", "muted": true}]})"),
                                                    "skill");
  EXPECT_EQ(timeline->name(), "skill");
  const auto outputs = timeline->outputs();
  ASSERT_EQ(outputs.size(), 2u);
  EXPECT_EQ(outputs[0].streamName, "hits");
  EXPECT_EQ(outputs[1].streamName, "Test.MarkerTrack");
  EXPECT_TRUE(outputs[1].sourceObject->muted);
  ASSERT_NE(dynamic_cast<MarkerTrack*>(outputs[0].sourceObject), nullptr);
  const auto& clips = outputs[0].sourceObject->GetClips();
  ASSERT_EQ(clips.size(), 2u);
  auto* first = dynamic_cast<MarkerClip*>(clips[0].asset.get());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->tag, "first");
  EXPECT_EQ(clips[1].asset, nullptr);
  EXPECT_DOUBLE_EQ(timeline->duration(), 2.25);
}

TEST_F(TimelineAssetTest, MalformedDescriptionsAreRefusedWithTheirReason) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({})", "no \"tracks\""},
      {R"({"tracks": [{"name": "x"}]})", "no \"type\""},
      {R"({"tracks": [{"type": "Nobody.Track"}]})", "unknown track type \"Nobody.Track\""},
      {R"({"tracks": [{"type": "Test.MarkerTrack", "clips": [{"asset": {"type": "Nobody.Clip"}}]}]})",
       "unknown clip asset type"},
      {R"({"tracks": [{"type": "Test.MarkerTrack", "clips": [{"start": "soon"}]}]})", "timeline bad"},
  };
  for (const auto& [text, reason] : cases) {
    SCOPED_TRACE(text);
    try {
      Engine::TimelineAsset::Read(nlohmann::json::parse(text), "bad");
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
    }
  }
}

}  // namespace
