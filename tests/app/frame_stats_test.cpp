#include "app/runner/frame_stats.h"

#include <gtest/gtest.h>

namespace garrison {
namespace {

TEST(FrameStats, PercentilesAreNearestRanks) {
  std::vector<double> seconds;
  for (int ms = 100; ms >= 1; --ms) seconds.push_back(ms / 1e3);  // any order
  const TimingSummary s = Summarise(seconds);
  EXPECT_EQ(s.count, 100u);
  EXPECT_DOUBLE_EQ(s.meanMs, 50.5);
  EXPECT_DOUBLE_EQ(s.medianMs, 50);
  EXPECT_DOUBLE_EQ(s.p99Ms, 99);
  EXPECT_DOUBLE_EQ(s.maxMs, 100);
}

TEST(FrameStats, TheFirstFrameIsReportedOnItsOwn) {
  // One slow start among quick frames once read as a mean above the 99th percentile.
  std::vector<double> seconds{0.076};
  seconds.insert(seconds.end(), 199, 0.00001);
  EXPECT_EQ(DescribeFrames(seconds, 4),
            "first 76.0000 ms, then mean 0.0100 ms, median 0.0100 ms, p99 0.0100 ms, max 0.0100 ms over 199");
  EXPECT_EQ(DescribeFrames({0.002}, 2), "first 2.00 ms");
  EXPECT_EQ(DescribeFrames({}, 2), "no frames");
}

}  // namespace
}  // namespace garrison
