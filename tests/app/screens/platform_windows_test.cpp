// The feedback toast and the music player the window gives the platform, with the engine's
// sound output replaced by one that records what it is asked.
#include "app/screens/platform_windows.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/sound_system.h"
#include "engine/core/log.h"
#include "engine/harness/test_world.h"
#include "platform/platform.h"

namespace app {
namespace {

// Keeps the Play, SetVolume and Stop calls in separate lists, each in call order, so a test can
// match a voice that was started with the one later changed or stopped. SetLoop and StopAll leave
// no trace, so no expectation can rest on them.
struct RecordingOutput final : engine::SoundOutput {
  struct Played {
    engine::VoiceId voice;
    std::string clip;
    float volume;
    bool loop;
  };
  std::vector<Played> played;
  std::vector<engine::VoiceId> stopped;
  std::vector<std::pair<engine::VoiceId, float>> volumes;
  void Play(engine::VoiceId voice, std::shared_ptr<const engine::SoundClip> clip, float volume,
            bool loop) override {
    // A null clip is recorded under an empty name instead of being dereferenced.
    played.push_back({voice, clip ? clip->name : "", volume, loop});
  }
  void SetVolume(engine::VoiceId voice, float volume) override { volumes.emplace_back(voice, volume); }
  void SetLoop(engine::VoiceId, bool) override {}
  void Stop(engine::VoiceId voice) override { stopped.push_back(voice); }
  void StopAll() override {}
};

// Puts the recording output behind the static SoundSystem and installs the windows on an in-memory
// platform. Both are global state, so TearDown has to undo them before the members they point to
// are destroyed.
class PlatformWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SoundSystem::SetOutput(&output);
    windows.Install(platform::Platform::OpenInMemory(GARRISON_SOURCE_ASSETS));
  }
  void TearDown() override {
    // Uninstalling stops the music that still plays, so it comes while the recording output is
    // still set. The output is then taken away because SoundSystem holds only a pointer to this
    // fixture's member.
    windows.Uninstall();
    engine::SoundSystem::SetOutput(nullptr);
  }
  platform::Purchases& Store() { return platform::Platform::Get().Purchasing(); }

  engine::TestWorld world;
  RecordingOutput output;
  PlatformWindows windows;
};

TEST_F(PlatformWindowsTest, FeedbackShowsAToastThatFadesAndANewTextReplacesIt) {
  ASSERT_TRUE(Store().HasFeedbackWindow());
  Store().ShowFeedback("Purchases restored");
  ASSERT_TRUE(windows.Toast().Visible());
  EXPECT_EQ(windows.Toast().Text(), "Purchases restored");
  engine::RenderFrame frame;
  windows.Fill(frame, 1280, 720);
  EXPECT_EQ(std::string(frame.uiChars.begin(), frame.uiChars.end()), "Purchases restored");

  // Stops exactly where the fade begins, so the toast is still at full opacity. Half the fade time
  // later the opacity must be half, which shows a linear fade.
  windows.Update(FeedbackToast::kShowSeconds - FeedbackToast::kFadeSeconds);
  EXPECT_FLOAT_EQ(windows.Toast().Opacity(), 1);
  windows.Update(FeedbackToast::kFadeSeconds / 2);
  EXPECT_NEAR(windows.Toast().Opacity(), 0.5f, 1e-4);
  Store().ShowFeedback("Not enough coins");  // starts over at full strength
  EXPECT_FLOAT_EQ(windows.Toast().Opacity(), 1);
  windows.Update(FeedbackToast::kShowSeconds);
  EXPECT_FALSE(windows.Toast().Visible());
  frame.Clear();
  windows.Fill(frame, 1280, 720);
  EXPECT_TRUE(frame.ui.empty());
}

TEST_F(PlatformWindowsTest, ATrackLoopsUntilAnotherReplacesItAndEffectsPlayOverIt) {
  platform::Music music({{"march", "music1"}, {"drive", "music2"}, {"click", "ClickBtn"}});
  // The Music object only turns an item name into a request; this callback carries it to the
  // windows' player, which decides about looping, replacing and delays. It captures the fixture,
  // which outlives the local music.
  music.SetPlayer([this](const platform::MusicRequest& r) { windows.Player().Play(r); });
  ASSERT_TRUE(music.Play("march", 0.8f));
  ASSERT_EQ(output.played.size(), 1u);
  EXPECT_EQ(output.played[0].clip, "music1");
  EXPECT_TRUE(output.played[0].loop);
  EXPECT_FLOAT_EQ(output.played[0].volume, 0.8f);
  // Kept so that the later volume change and stop can be shown to hit this voice and not the
  // click's.
  const engine::VoiceId march = output.played[0].voice;

  music.Play("click");  // a short sound: once, and the march plays on
  ASSERT_EQ(output.played.size(), 2u);
  EXPECT_FALSE(output.played[1].loop);
  EXPECT_TRUE(output.stopped.empty());

  music.Play("march", 0.3f, 0, false);  // the same track, not from the start: only quieter
  EXPECT_EQ(output.played.size(), 2u);
  ASSERT_EQ(output.volumes.size(), 1u);
  EXPECT_EQ(output.volumes[0], (std::pair<engine::VoiceId, float>{march, 0.3f}));

  music.Play("march");  // from the start
  ASSERT_EQ(output.played.size(), 3u);
  // Comparing the whole list shows that the march's first voice was stopped once and that the
  // click was never stopped.
  EXPECT_EQ(output.stopped, std::vector<engine::VoiceId>{march});

  music.Play("drive", 1, 0, false);  // another track always replaces it
  ASSERT_EQ(output.played.size(), 4u);
  EXPECT_EQ(output.played[3].clip, "music2");
  // played[2] is the restarted march, the voice that was current when the new track came.
  EXPECT_EQ(output.stopped.back(), output.played[2].voice);
  EXPECT_EQ(windows.Player().Track(), "music2");
}

TEST_F(PlatformWindowsTest, ADelayedTrackStartsWhenItsTimeHasPassedUnlessReplacedFirst) {
  platform::Music music({{"march", "music1"}, {"calm", "music3"}});
  music.SetPlayer([this](const platform::MusicRequest& r) { windows.Player().Play(r); });
  // The third argument is a delay in seconds. With 0.5, nothing has started at 0.3, and the second
  // update brings the time to 0.6, past the delay.
  music.Play("march", 1, 0.5f);
  windows.Update(0.3);
  EXPECT_TRUE(output.played.empty());
  windows.Update(0.3);
  ASSERT_EQ(output.played.size(), 1u);
  EXPECT_EQ(output.played[0].clip, "music1");

  music.Play("march", 1, 2.0f);  // restarts later; the old one stops now
  music.Play("calm", 1, 1.0f);   // and is replaced before it ever starts
  // Three seconds is past both delays, 2.0 and 1.0. A march still waiting would show up as a
  // further play, so a count of two proves that the later request took its place.
  windows.Update(3);
  ASSERT_EQ(output.played.size(), 2u);
  EXPECT_EQ(output.played[1].clip, "music3");
}

TEST_F(PlatformWindowsTest, TheShippedClickItemPlaysAndAnItemWithoutASoundOnlyWarnsOnce) {
  // The settings' click names its sound in another spelling than the recipe: the item's own name finds it.
  ASSERT_TRUE(platform::Platform::Get().Audio().Play("ClickBtn"));
  ASSERT_EQ(output.played.size(), 1u);
  EXPECT_EQ(output.played[0].clip, "ClickBtn");

  // Capturing starts after the click has played, so only lines logged for the missing sound are
  // counted.
  engine::LogCapture log;
  platform::Music music(std::map<std::string, std::string>{{"ghost", "no_such_sound"}});
  music.SetPlayer([this](const platform::MusicRequest& r) { windows.Player().Play(r); });
  music.Play("ghost");
  music.Play("ghost");
  // The one play is the click from above; neither request for the missing sound reached the
  // output.
  EXPECT_EQ(output.played.size(), 1u);
  ASSERT_EQ(log.lines.size(), 1u);
  // Only the start of the message is compared, so the reason after the colon may change freely.
  EXPECT_EQ(log.lines[0].text.rfind("music: item \"ghost\" has no sound: ", 0), 0u) << log.lines[0].text;
}

TEST_F(PlatformWindowsTest, UninstallingHandsThePlatformBackAndStopsTheMusic) {
  platform::Platform::Get().Audio().SetPlayer(nullptr);
  platform::Music music(std::map<std::string, std::string>{{"march", "music1"}});
  music.SetPlayer([this](const platform::MusicRequest& r) { windows.Player().Play(r); });
  music.Play("march");
  // TearDown uninstalls again after this, so a second Uninstall has to be harmless.
  windows.Uninstall();
  EXPECT_EQ(output.stopped, std::vector<engine::VoiceId>{output.played[0].voice});
  EXPECT_FALSE(Store().HasFeedbackWindow());
  platform::Platform::Get().Audio().Play("ClickBtn");
  EXPECT_EQ(output.played.size(), 1u);
}

}  // namespace
}  // namespace app
