/*
 * Exercises the ad and music services of a Platform opened in memory on the shipped assets. Ad
 * callbacks are queued by the Show calls and run at the next PumpCallbacks, so the tests check
 * that nothing has happened before the pump and count results after it. Music requests reach the
 * installed player at once, without a pump.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "platform_fixture.h"

namespace platform {
namespace {

class AdsTest : public test::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    Platform::OpenInMemory(test::Assets());
  }
  Ads& Advertising() { return Platform::Get().Advertising(); }
  void Pump() { Platform::Get().PumpCallbacks(); }
};

TEST_F(AdsTest, AnInterstitialIsReadyOnlyOnceInitialisedAndWhenTheProviderHasOne) {
  EXPECT_FALSE(Advertising().IsInterstitialReady());
  Advertising().Initialize();
  Advertising().Initialize();
  EXPECT_EQ(Advertising().InitializeCount(), 2);
  EXPECT_TRUE(Advertising().IsInterstitialReady());
  Advertising().SetInterstitialReady(false);
  EXPECT_FALSE(Advertising().IsInterstitialReady());
  int closed = 0;
  // No ad can be shown here, yet the callback is still queued, so a caller that waits for the
  // close is not left hanging.
  Advertising().ShowInterstitial([&] { ++closed; });
  Advertising().SetInterstitialReady(true);
  Advertising().Initialize();  // again, after "not ready"
  Advertising().ShowInterstitial([&] { ++closed; });
  Advertising().ShowInterstitial();
  EXPECT_EQ(closed, 0);
  Pump();
  // The two totals count different calls: the callbacks come from the first and second, while the
  // ads shown are the second and third, the last of which passed no callback.
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(Advertising().InterstitialsShown(), 2);
}

TEST_F(AdsTest, ARewardedVideoReportsWhetherItWasWatchedAtTheNextPump) {
  std::vector<bool> results;
  auto record = [&](bool watched) { results.push_back(watched); };
  Advertising().ShowRewardedVideo(record);  // not initialised: nothing to watch
  Advertising().Initialize();
  Advertising().ShowRewardedVideo(record);
  Advertising().SetRewardedCompletes(false);
  Advertising().ShowRewardedVideo(record);
  EXPECT_TRUE(results.empty());
  Pump();
  // Results arrive in call order. The video that was broken off counts as shown, the one asked for
  // before initialising does not. The extra parentheses keep the macro from splitting its
  // arguments at the commas.
  EXPECT_EQ(results, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(Advertising().RewardedShown(), 2);
}

TEST_F(AdsTest, MusicPlaysNamedItemsThroughTheInstalledPlayer) {
  Music& music = Platform::Get().Audio();
  std::vector<MusicRequest> heard;
  music.SetPlayer([&](const MusicRequest& request) { heard.push_back(request); });
  EXPECT_TRUE(music.Has("ClickBtn"));
  EXPECT_TRUE(music.Play("ClickBtn", 1.0f, 0.0f, true));
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].sound, "ClickBtn");
  EXPECT_EQ(heard[0].volume, 1.0f);
  EXPECT_TRUE(heard[0].fromStart);
  engine::LogCapture log;
  // An unknown name is refused and logged and leaves no entry in Played(), which still holds just
  // the earlier click.
  EXPECT_FALSE(music.Play("Fanfare"));
  EXPECT_TRUE(log.Contains("music: no audio item named \"Fanfare\""));
  EXPECT_EQ(music.Played().size(), 1u);
}

}  // namespace
}  // namespace platform
