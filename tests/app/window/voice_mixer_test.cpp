/*
 * Plays short clips through a VoiceMixer and compares the floats it writes with sums worked out by
 * hand. Each test keeps one mixer throughout, so every Mix call goes on from the sample where the
 * one before stopped, and the order of calls matters.
 */
#include "app/window/voice_mixer.h"

#include <gtest/gtest.h>

namespace app {
namespace {

std::shared_ptr<const engine::SoundClip> Clip(std::vector<float> samples) {
  auto clip = std::make_shared<engine::SoundClip>();
  clip->samples = std::move(samples);
  return clip;
}

TEST(VoiceMixer, MixesVoicesAtTheirVolumesOnEveryChannelAndStopsAtTheEnd) {
  VoiceMixer mixer;
  mixer.Play(1, Clip({0.5f, 0.5f, 0.5f}), 1.0f, false);
  mixer.Play(2, Clip({0.2f, 0.2f, 0.2f, 0.2f, 0.2f}), 0.5f, false);
  float out[10];
  // Five frames of two channels fill ten floats. Frames 0 to 2 hold 0.5 * 1 + 0.2 * 0.5 = 0.6,
  // frames 3 and 4 only the second voice's 0.1.
  mixer.Mix(out, 5, 2);
  const float expected[] = {0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.1f, 0.1f, 0.1f, 0.1f};
  for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
  EXPECT_EQ(mixer.Playing(), 1);  // the first ran out; the second ends with its last sample
  mixer.Mix(out, 1, 2);
  EXPECT_EQ(mixer.Playing(), 0);
  EXPECT_FLOAT_EQ(out[0], 0);
}

TEST(VoiceMixer, LoopsRestartAndVolumeStopAndReplayChangeTheVoice) {
  VoiceMixer mixer;
  mixer.Play(1, Clip({0.1f, 0.2f}), 1.0f, true);
  float out[5];
  mixer.Mix(out, 5, 1);
  const float looped[] = {0.1f, 0.2f, 0.1f, 0.2f, 0.1f};
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(out[i], looped[i]);
  mixer.SetVolume(1, 0.5f);
  mixer.SetMasterVolume(0.5f);
  // Five samples of a two-sample loop leave the voice at its second one: 0.2 * 0.5 * 0.5 = 0.05.
  mixer.Mix(out, 1, 1);
  EXPECT_FLOAT_EQ(out[0], 0.05f);
  mixer.Play(1, Clip({0.8f, 0.8f, 0.8f}), 2.0f, false);  // a replay starts over; volume tops out at 1
  mixer.SetMasterVolume(1);
  mixer.Mix(out, 1, 1);
  EXPECT_FLOAT_EQ(out[0], 0.8f);
  mixer.Play(2, Clip({0.9f, 0.9f}), 1.0f, false);
  mixer.Mix(out, 1, 1);
  EXPECT_FLOAT_EQ(out[0], 1.0f);  // clipped, never wrapped
  // Voice 1 still has one sample left, so its silence below comes from Stop and not from running
  // out.
  mixer.Stop(1);
  mixer.Mix(out, 1, 1);
  EXPECT_FLOAT_EQ(out[0], 0.9f);
  mixer.StopAll();
  EXPECT_EQ(mixer.Playing(), 0);
}

}  // namespace
}  // namespace app
