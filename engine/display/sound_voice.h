#pragma once
// A voice plays one sound at a time. Whether it is playing is decided here, from the clip's length
// on the engine's real clock, so a silent run and a run with speakers agree: it turns false in the
// first frame at which the clip's whole length has passed since Play.

#include <memory>

#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_output.h"
#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/display/active_list.h"

namespace engine {

class SoundVoice final : public Component {
  GARRISON_CLASS(SoundVoice, Component)

 public:
  Sound sound;
  float volume = 1;
  bool loop = false;
  bool playOnCreate = false;  // plays at each activation
  bool ignoreListenerVolume = false;

  /// Starts `sound` from the beginning (a missing sound is logged and plays nothing).
  void Play();
  void Stop();
  bool IsPlaying() const;
  /// The length of the current sound's clip in seconds; 0 when there is none.
  double ClipLength() const;
  /// The volume sent to the speakers: the voice's, times the listener's unless ignored.
  float EffectiveVolume() const;

  static const ActiveList<SoundVoice>& Active();
  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  friend class ActiveList<SoundVoice>;
  friend class SoundVoiceSync;
  void Sync();

  int activeSlot_ = -1;
  VoiceId id_ = 0;
  std::shared_ptr<const SoundClip> clip_;
  double started_ = 0;
  bool playing_ = false;
  float sentVolume_ = -1;
  bool sentLoop_ = false;
};

/// At the end of each frame, passes volume and loop changes (the voice's own and the listener's)
/// on to the output.
class SoundVoiceSync : public WorldSystem {
 public:
  void EndFrame() override;
};

}  // namespace engine
