/*
 * Plays a clip on an output voice while keeping its own record of when it began and what was last
 * sent. Play fills that record, and IsPlaying answers from it and the clock without asking the
 * output. Sync, run at the end of the frame for the voices in the active list, sends just what
 * differs from the record.
 */
#include "engine/display/sound_voice.h"

#include <cmath>

#include "engine/audio/sound_library.h"
#include "engine/audio/sound_system.h"
#include "engine/core/clock.h"
#include "engine/core/static_reset.h"
#include "engine/display/listener.h"

namespace engine {

GARRISON_REGISTER(SoundVoice) {
  r.Field("sound", &SoundVoice::sound);
  r.Field("volume", &SoundVoice::volume);
  r.Field("loop", &SoundVoice::loop);
  r.Field("playOnCreate", &SoundVoice::playOnCreate);
  r.Field("ignoreListenerVolume", &SoundVoice::ignoreListenerVolume);
  r.Op("Play", &SoundVoice::Play);
  r.Op("Stop", &SoundVoice::Stop);
  r.Op("IsPlaying", &SoundVoice::IsPlaying);
  r.Op("ClipLength", &SoundVoice::ClipLength);
}

namespace {
ActiveList<SoundVoice> active;
StaticReset reset([] { active.Clear(); });
// Frame times add up in floating point; a clip that ends on a frame boundary has ended.
constexpr double kEndTolerance = 1e-9;
}  // namespace

void SoundVoice::OnCreate() { id_ = SoundSystem::NewVoiceId(); }

void SoundVoice::OnActivate() {
  active.Add(this, activeSlot_);
  World::Current().System<SoundVoiceSync>();
  if (playOnCreate) Play();
}

void SoundVoice::OnDeactivate() {
  Stop();
  active.Remove(activeSlot_);
}

float SoundVoice::EffectiveVolume() const {
  float v = volume * (ignoreListenerVolume ? 1.0f : Listener::Volume());
  return v < 0 ? 0 : v > 1 ? 1 : v;
}

void SoundVoice::Play() {
  clip_ = sound ? SoundLibrary::Get(sound.name) : nullptr;
  playing_ = clip_ != nullptr;
  if (!playing_) {
    // An earlier clip may still be sounding under this id, so a failed lookup has to silence it.
    SoundSystem::Output().Stop(id_);
    return;
  }
  started_ = Time::RealTime();
  // Remembered as sent, so Sync stays quiet until the volume or loop flag changes.
  sentVolume_ = EffectiveVolume();
  sentLoop_ = loop;
  SoundSystem::Output().Play(id_, clip_, sentVolume_, loop);
}

void SoundVoice::Stop() {
  if (playing_) SoundSystem::Output().Stop(id_);
  playing_ = false;
}

bool SoundVoice::IsPlaying() const {
  if (!playing_ || !clip_) return false;
  if (loop) return true;
  // With a 2 s clip, 5 s after Play, looping just switched off leaves the voice 1 s into its third
  // pass, so it still counts as playing.
  double elapsed = Time::RealTime() - started_;
  // Looping was turned off this frame: the pass under way still plays to its end.
  if (sentLoop_ && clip_->Length() > 0) elapsed = std::fmod(elapsed, clip_->Length());
  return elapsed < clip_->Length() - kEndTolerance;
}

double SoundVoice::ClipLength() const {
  if (clip_) return clip_->Length();
  auto clip = sound ? SoundLibrary::Get(sound.name) : nullptr;
  return clip ? clip->Length() : 0;
}

void SoundVoice::Sync() {
  if (!playing_) return;
  if (sentLoop_ != loop) {
    // Looping stops at the end of the pass under way, which is where the clock now counts from.
    double length = clip_->Length();
    // With a 2 s clip started at 10 and the clock at 15, two whole passes are done, so the start
    // moves to 14 and the voice ends at 16. A zero length is skipped because it would divide by
    // zero.
    if (!loop && length > 0) started_ += std::floor((Time::RealTime() - started_) / length) * length;
    SoundSystem::Output().SetLoop(id_, loop);
    sentLoop_ = loop;
  }
  float effective = EffectiveVolume();
  if (effective != sentVolume_) {
    SoundSystem::Output().SetVolume(id_, effective);
    sentVolume_ = effective;
  }
}

const ActiveList<SoundVoice>& SoundVoice::Active() { return active; }

void SoundVoiceSync::EndFrame() {
  for (SoundVoice* voice : active.Items()) voice->Sync();
}

}  // namespace engine
