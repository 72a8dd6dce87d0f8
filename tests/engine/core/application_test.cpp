/*
 * Passes one web link and two other strings to Application and checks that just the link reaches
 * the opener, then that a quit request lasts until the statics are reset.
 */
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"

namespace engine {

TEST(Application, OnlyWebLinksAreOpenedAndQuitIsRecorded) {
  StaticReset::ResetAll();
  LogCapture log;
  std::vector<std::string> opened;
  Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
  Application::OpenUrl("https://example.org/garrison");
  Application::OpenUrl("file:///etc/passwd");
  Application::OpenUrl("; rm -rf /");
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/garrison"}));
  EXPECT_EQ(log.lines.size(), 2u);
  EXPECT_FALSE(Application::QuitRequested());
  Application::Quit();
  EXPECT_TRUE(Application::QuitRequested());
  // The opener holds `opened` by reference, so it is removed before that vector goes out of scope.
  Application::SetUrlOpener(nullptr);
  StaticReset::ResetAll();
  EXPECT_FALSE(Application::QuitRequested());
}

}  // namespace engine
