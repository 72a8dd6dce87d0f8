/*
 * Checks that Platform::Get opens an in-memory platform when none is open, that the static reset
 * drops it with its data, and how the default data directory follows from the environment.
 */
#include "platform/platform.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform_fixture.h"

namespace platform {
namespace {

class PlatformFacade : public test::PlatformTest {};

TEST_F(PlatformFacade, GameCodeAlwaysFindsStoresAndTheStaticResetClearsThem) {
  EXPECT_FALSE(Platform::IsOpen());
  Platform& platform = Platform::Get();
  EXPECT_TRUE(platform.InMemory());
  EXPECT_FALSE(platform.LoadError());
  EXPECT_NE(platform.Purchasing().FindProduct("coin_pack6"), nullptr);
  EXPECT_EQ(platform.Levels().LevelNames().size(), 30u);
  platform.Saves().SaveInt("PurchaseNumber", 1);
  engine::StaticReset::ResetAll();
  EXPECT_FALSE(Platform::IsOpen());
  EXPECT_FALSE(Platform::Get().Saves().Exists("PurchaseNumber"));
}

TEST_F(PlatformFacade, TheDefaultDataDirectoryFollowsTheDesktopConvention) {
  // Copied into strings because setenv may invalidate the pointer getenv returned; a null pointer
  // must not reach std::string either.
  const std::string savedXdg = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
  const std::string savedHome = getenv("HOME") ? getenv("HOME") : "";
  setenv("XDG_DATA_HOME", "/data/xdg", 1);
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(DefaultDataDirectory(), "/data/xdg/garrison");
  // An empty XDG_DATA_HOME counts as unset, so the path is built from HOME.
  setenv("XDG_DATA_HOME", "", 1);
  EXPECT_EQ(DefaultDataDirectory(), "/home/player/.local/share/garrison");
  savedXdg.empty() ? unsetenv("XDG_DATA_HOME") : setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
}  // namespace platform
