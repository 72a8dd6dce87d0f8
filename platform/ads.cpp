#include "platform/ads.h"

namespace platform {

void Ads::Initialize() {
  initialized_ = true;
  ++initializeCount_;
}

void Ads::ShowInterstitial(std::function<void()> closed) {
  if (IsInterstitialReady()) ++interstitialsShown_;
  if (closed) queue_.Post(std::move(closed));
}

void Ads::ShowRewardedVideo(std::function<void(bool)> completed) {
  // An uninitialised provider has nothing to show: the video counts as not watched.
  const bool watched = initialized_ && rewardedCompletes_;
  if (initialized_) ++rewardedShown_;
  if (completed) queue_.Post([completed = std::move(completed), watched] { completed(watched); });
}

}  // namespace platform
