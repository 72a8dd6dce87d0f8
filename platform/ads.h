#pragma once
// The advertising package behind a small interface, with a local provider whose readiness and
// outcome are settings: no ad is ever fetched, yet both paths of every caller can be played.

#include <functional>

#include "platform/callback_queue.h"

namespace platform {

/// Interstitials and rewarded videos.
class Ads {
 public:
  Ads(CallbackQueue& queue, bool interstitialReady, bool rewardedCompletes)
      : queue_(queue), readyWhenInitialized_(interstitialReady), rewardedCompletes_(rewardedCompletes) {}

  /// Prepares the provider; safe to call again at any time (and again after "not ready").
  void Initialize();
  /// True once initialised when the provider has an interstitial.
  bool IsInterstitialReady() const { return initialized_ && readyWhenInitialized_; }
  /// Shows an interstitial when one is ready; `closed` follows at a later pump either way.
  void ShowInterstitial(std::function<void()> closed = nullptr);
  /// Shows a rewarded video; `completed(watchedToTheEnd)` follows at a later pump.
  void ShowRewardedVideo(std::function<void(bool)> completed);

  /// The local provider's behaviour, for settings and scenarios.
  void SetInterstitialReady(bool ready) { readyWhenInitialized_ = ready; }
  void SetRewardedCompletes(bool completes) { rewardedCompletes_ = completes; }

  /// Counters for tests and scenarios.
  int InitializeCount() const { return initializeCount_; }
  int InterstitialsShown() const { return interstitialsShown_; }
  int RewardedShown() const { return rewardedShown_; }

 private:
  CallbackQueue& queue_;
  bool readyWhenInitialized_;
  bool rewardedCompletes_;
  bool initialized_ = false;
  int initializeCount_ = 0;
  int interstitialsShown_ = 0;
  int rewardedShown_ = 0;
};

}  // namespace platform
