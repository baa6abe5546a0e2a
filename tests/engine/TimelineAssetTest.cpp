/*
 * Reads timelines from JSON and checks both the objects that come out and the messages for input
 * that is refused. A small track type and clip type are registered by name with their fields, and
 * the JSON then refers to them by those names. One test follows a full description through tracks,
 * clips and clip assets; the other feeds in one mistake at a time and looks for its reason in the
 * exception.
 */
#include "engine/timeline/TimelineAsset.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

enum class Mood { Calm, Angry };
struct MarkerClip : Engine::PlayableAsset {
  std::string tag;
  Mood mood = Mood::Calm;
  double duration() const override { return 0.75; }
};
// Names its new clips as a track of the editor would.
struct MarkerTrack : Engine::TrackAsset {
  int lane = 0;
  void OnCreateClip(Engine::TimelineClip& clip) override {
    // Fills in an empty name only, so \"opening\" from the JSON stays while the unnamed second
    // clip becomes \"marker\".
    if (clip.displayName.empty()) clip.displayName = "marker";
  }
};

class TimelineAssetTest : public ::testing::Test {
 protected:
  // Runs once, before the first test of the suite, so both tests share these registrations. The
  // names must match the \"type\" values and keys in the JSON below, and the mood names stand in
  // the order of the enumerators.
  static void SetUpTestSuite() {
    Engine::TimelineAsset::RegisterTrack<MarkerTrack>("Test.MarkerTrack").Field("lane", &MarkerTrack::lane);
    Engine::TimelineAsset::RegisterClip<MarkerClip>("Test.MarkerClip")
        .Field("tag", &MarkerClip::tag)
        .EnumField("mood", &MarkerClip::mood, {"Calm", "Angry"});
  }
};

TEST_F(TimelineAssetTest, ReadsTracksClipsAndTheirAssetsInOrder) {
  const auto timeline = Engine::TimelineAsset::Read(nlohmann::json::parse(R"({"tracks": [
      {"type": "Test.MarkerTrack", "name": "hits", "clips": [
        {"start": 0.5, "duration": 1, "name": "opening", "asset": {"type": "Test.MarkerClip", "tag": "first", "mood": "Angry"}},
        {"start": 2, "duration": 0.25},
        {"start": 2.5, "asset": {"type": "Test.MarkerClip", "mood": 0}}], "lane": 3},
      {"type": "Test.MarkerTrack", "muted": true}]})"),
                                                    "skill");
  EXPECT_EQ(timeline->name(), "skill");
  const auto outputs = timeline->outputs();
  ASSERT_EQ(outputs.size(), 2u);
  EXPECT_EQ(outputs[0].streamName, "hits");
  // The second track has no name, so its type name stands in as the stream name.
  EXPECT_EQ(outputs[1].streamName, "Test.MarkerTrack");
  EXPECT_TRUE(outputs[1].sourceObject->muted);
  // Has to come before the static_cast below, which is valid only if the track really is a
  // MarkerTrack.
  ASSERT_NE(dynamic_cast<MarkerTrack*>(outputs[0].sourceObject), nullptr);
  const auto& clips = outputs[0].sourceObject->GetClips();
  EXPECT_EQ(static_cast<MarkerTrack*>(outputs[0].sourceObject)->lane, 3);
  ASSERT_EQ(clips.size(), 3u);
  auto* first = dynamic_cast<MarkerClip*>(clips[0]->asset.get());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->tag, "first");
  EXPECT_EQ(first->mood, Mood::Angry);
  EXPECT_EQ(clips[0]->displayName, "opening");
  EXPECT_EQ(clips[1]->asset, nullptr);
  EXPECT_EQ(clips[1]->displayName, "marker");
  // Without a duration a clip takes its asset's length (or the default length without asset).
  EXPECT_DOUBLE_EQ(clips[2]->duration, 0.75);
  // The timeline lasts until its latest clip ends: the clips end at 0.5 + 1 = 1.5, 2 + 0.25 = 2.25
  // and 2.5 + 0.75 = 3.25.
  EXPECT_DOUBLE_EQ(timeline->duration(), 3.25);
}

TEST_F(TimelineAssetTest, MalformedDescriptionsAreRefusedWithTheirReason) {
  // Each pair holds a description and a part of the message it must cause. Several parts include
  // the path to the faulty place, such as tracks[0] (Test.MarkerTrack).clips[0].start, so changing
  // how paths are written breaks these cases.
  const std::pair<const char*, const char*> cases[] = {
      {R"({})", "no \"tracks\""},
      {R"({"tracks": [{"name": "x"}]})", "no \"type\""},
      {R"({"tracks": [{"type": "Nobody.Track"}]})", "unknown track type \"Nobody.Track\""},
      {R"({"tracks": [{"type": "Test.MarkerTrack", "clips": [{"asset": {"type": "Nobody.Clip"}}]}]})",
       "unknown clip asset type"},
      {R"({"tracks": [{"type": "Test.MarkerTrack", "clips": [{"start": "soon"}]}]})", "tracks[0] (Test.MarkerTrack).clips[0].start"},
      {R"({"tracks": [{"type": "Test.MarkerTrack", "speed": 2}]})", "tracks[0] (Test.MarkerTrack).speed: unknown field"},
      {R"({"tracks": [{"type": "Test.MarkerTrack", "clips": [{"start": 0, "loop": true}]}]})", "clips[0].loop: unknown field"},
      {R"({"tracks": [{"type": "Test.MarkerTrack", "clips": [{"asset": {"type": "Test.MarkerClip", "tag": 4}}]}]})",
       "asset (Test.MarkerClip).tag"},
      {R"({"tracks": [{"type": "Test.MarkerTrack", "clips": [{"asset": {"type": "Test.MarkerClip", "mood": "Sad"}}]}]})",
       "\"Sad\" is not one of its names"},
      {R"({"tracks": [{"type": "Test.MarkerTrack", "clips": [{"start": -1}]}]})", "may not be negative"},
      {R"({"tracks": [], "loops": 2})", "loops: unknown field"},
  };
  for (const auto& [text, reason] : cases) {
    SCOPED_TRACE(text);
    try {
      Engine::TimelineAsset::Read(nlohmann::json::parse(text), "bad");
      // Reached only if Read did not throw. An exception of another type is not caught here and
      // fails the whole test.
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
    }
  }
}

}  // namespace
