/*
 * Publishes one audio manager and keeps the two volumes in statics, so they can be set and read
 * with no manager present. PlaySound calls Init, which creates a manager only while the slot is
 * empty; OnCreate is what fills the slot.
 */
#include "game/core/audio_manager.h"

#include "engine/core/static_reset.h"
#include "engine/core/world.h"

namespace game {

float AudioManager::musicVolume = 0.75f;
float AudioManager::sfxVolume = 0.75f;

namespace {
engine::Ref<AudioManager> instance;
// The reset repeats the 0.75 of the definitions above, so change both together.
const engine::StaticReset resetInstance([] {
  instance.Reset();
  AudioManager::musicVolume = 0.75f;
  AudioManager::sfxVolume = 0.75f;
});
}  // namespace

GARRISON_REGISTER(AudioManager) {
  r.StaticField("musicVolume", &AudioManager::musicVolume);
  r.StaticField("sfxVolume", &AudioManager::sfxVolume);
  r.StaticOp("Instance", &AudioManager::Instance);
  r.StaticOp("Init", &AudioManager::Init);
  r.StaticOp("PlaySound", &AudioManager::PlaySound);
  r.StaticOp("SetSFXVolume", &AudioManager::SetSFXVolume);
  r.StaticOp("SetMusicVolume", &AudioManager::SetMusicVolume);
  r.StaticOp("GetSFXVolume", &AudioManager::GetSFXVolume);
  r.StaticOp("GetMusicVolume", &AudioManager::GetMusicVolume);
}

AudioManager* AudioManager::Instance() { return instance.Get(); }

void AudioManager::Init() {
  if (!instance) engine::SceneObject::Create("AudioManager")->Add<AudioManager>();
}

void AudioManager::PlaySound(const engine::Sound& clip) {
  Init();
  (void)clip;
}

void AudioManager::OnCreate() {
  // The first manager keeps the slot; a later one exists but is not published.
  if (!instance) instance = this;
}

}  // namespace game
