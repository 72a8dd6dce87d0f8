#pragma once
// The level's music and event sounds. Only the instance slot and the two volumes exist yet; the
// voices, the event sounds and the music come with the audio code. PlaySound does nothing until
// then.

#include "engine/core/component.h"

namespace game {

/// The single audio manager (a front: instance, volumes, a silent PlaySound).
class AudioManager : public engine::Component {
  GARRISON_CLASS(AudioManager, engine::Component)
 public:
  static float musicVolume;
  static float sfxVolume;

  /// The manager, or null.
  static AudioManager* Instance();
  /// Makes a manager on a new "AudioManager" object when there is none.
  static void Init();
  /// Plays an effect sound (silent for now).
  static void PlaySound(const engine::Sound& clip);
  static void SetSFXVolume(float value) { sfxVolume = value; }
  static void SetMusicVolume(float value) { musicVolume = value; }
  static float GetSFXVolume() { return sfxVolume; }
  static float GetMusicVolume() { return musicVolume; }

  void OnCreate() override;
};

}  // namespace game
