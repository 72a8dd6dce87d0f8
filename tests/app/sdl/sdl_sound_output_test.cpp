#include "app/sdl/sdl_sound_output.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/sound_library.h"

namespace app {
namespace {

// The real device path on SDL's silent driver: opening, playing through the lock, closing.
TEST(SdlSoundOutput, OpensTheDummyDeviceAndPlaysTheGamesSounds) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  SdlSoundOutput output;
  std::string error;
  if (!output.Open(error)) GTEST_SKIP() << "no sound device here: " << error;
  auto clip = engine::SoundLibrary::Get("ClickBtn");
  ASSERT_TRUE(clip);
  output.Play(3, clip, 0.5f, true);
  output.SetVolume(3, 0.25f);
  EXPECT_EQ(output.Playing(), 1);
  output.Stop(3);
  EXPECT_EQ(output.Playing(), 0);
  output.Close();
  EXPECT_FALSE(output.IsOpen());
}

}  // namespace
}  // namespace app
