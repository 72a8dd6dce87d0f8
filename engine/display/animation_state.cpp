/*
 * Keeps an animated model's parameters and triggers in name-keyed maps and finds clip lengths by
 * searching the public clip list. Setting a value or trigger creates its entry on first use; reads
 * look up without inserting, so an unknown name gives 0 or false and leaves the maps unchanged. A
 * trigger pairs a flag with a running count, and clearing the flag leaves the count alone.
 */
#include "engine/display/animation_state.h"

namespace engine {

GARRISON_REGISTER_RECORD(AnimationClip) {
  r.Field("name", &AnimationClip::name);
  r.Field("length", &AnimationClip::length);
}

GARRISON_REGISTER(AnimationState) {
  r.Field("clips", &AnimationState::clips);
  r.Op("SetFloat", &AnimationState::SetFloat);
  r.Op("GetFloat", &AnimationState::GetFloat);
  r.Op("SetBool", &AnimationState::SetBool);
  r.Op("GetBool", &AnimationState::GetBool);
  r.Op("SetTrigger", &AnimationState::SetTrigger);
  r.Op("ResetTrigger", &AnimationState::ResetTrigger);
  r.Op("IsTriggerSet", &AnimationState::IsTriggerSet);
  r.Op("TriggerCount", &AnimationState::TriggerCount);
  r.Op("HasClip", &AnimationState::HasClip);
  r.Op("ClipLength", &AnimationState::ClipLength);
}

void AnimationState::SetFloat(std::string name, float value) { floats_[std::move(name)] = value; }

float AnimationState::GetFloat(std::string name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

void AnimationState::SetBool(std::string name, bool value) { bools_[std::move(name)] = value; }

bool AnimationState::GetBool(std::string name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void AnimationState::SetTrigger(std::string name) {
  // A missing trigger starts as false with count 0, so the first call leaves true and 1. Two calls
  // before a consume leave count 2, yet ConsumeTrigger returns true just once.
  TriggerState& trigger = triggers_[std::move(name)];
  trigger.set = true;
  ++trigger.count;
}

void AnimationState::ResetTrigger(std::string name) {
  auto it = triggers_.find(name);
  if (it != triggers_.end()) it->second.set = false;
}

bool AnimationState::IsTriggerSet(std::string name) const {
  auto it = triggers_.find(name);
  return it != triggers_.end() && it->second.set;
}

bool AnimationState::ConsumeTrigger(std::string name) {
  auto it = triggers_.find(name);
  if (it == triggers_.end() || !it->second.set) return false;
  it->second.set = false;
  return true;
}

int AnimationState::TriggerCount(std::string name) const {
  auto it = triggers_.find(name);
  return it == triggers_.end() ? 0 : it->second.count;
}

// A clip listed with length 0 counts as absent, the same as an unlisted name.
bool AnimationState::HasClip(std::string name) const { return ClipLength(std::move(name)) > 0; }

float AnimationState::ClipLength(std::string name) const {
  for (const AnimationClip& clip : clips) {
    // The first match wins when names repeat.
    if (clip.name == name) return clip.length;
  }
  return 0;
}

}  // namespace engine
