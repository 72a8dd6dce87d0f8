#pragma once
// What an animated model is doing, as game code drives it: float and bool parameters ("Speed",
// "Destroyed"), triggers ("Spawn", "Hit", "Attack"), and the clips it has with their lengths
// (a tower's attack delay comes from its clip). Headless: nothing here moves a mesh.

#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {

/// A clip an animated model can play, by name, and how long it lasts.
struct AnimationClip {
  GARRISON_RECORD(AnimationClip)
  std::string name;
  float length = 0;  // seconds
  friend bool operator==(const AnimationClip&, const AnimationClip&) = default;
};

class AnimationState final : public Component {
  GARRISON_CLASS(AnimationState, Component)

 public:
  std::vector<AnimationClip> clips;

  void SetFloat(std::string name, float value);
  /// 0 for a parameter never set.
  float GetFloat(std::string name) const;
  void SetBool(std::string name, bool value);
  bool GetBool(std::string name) const;
  /// Sets a trigger; it stays set until reset or consumed.
  void SetTrigger(std::string name);
  void ResetTrigger(std::string name);
  bool IsTriggerSet(std::string name) const;
  /// True once per setting: reads the trigger and clears it.
  bool ConsumeTrigger(std::string name);
  /// How many times the trigger was set since creation (scenarios check this).
  int TriggerCount(std::string name) const;
  /// Whether a clip of that name is set (has a positive length).
  bool HasClip(std::string name) const;
  /// The clip's length in seconds; 0 when it is not set.
  float ClipLength(std::string name) const;

 private:
  struct TriggerState {
    bool set = false;
    int count = 0;
  };
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, TriggerState, std::less<>> triggers_;
};

}  // namespace engine
