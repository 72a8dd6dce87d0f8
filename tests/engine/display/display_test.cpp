/*
 * Checks the display components and sound voices without a window or speakers. Scenes come from
 * JSON; the tests then read what would be drawn from a RenderFrame filled by SceneRenderer, and
 * what would be heard from the calls a RecordingOutput collects. Screen size, sound directory and
 * sound output are static state shared by the whole process, so the fixtures set them before each
 * test, and the sound fixture puts its two back afterwards. Particles and sounds advance through
 * world.Frames, which makes their timing exact.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/sound_library.h"
#include "engine/audio/sound_system.h"
#include "engine/core/scene_fixture.h"
#include "engine/display/animation_state.h"
#include "engine/display/camera.h"
#include "engine/display/light.h"
#include "engine/display/line_strip.h"
#include "engine/display/listener.h"
#include "engine/display/model.h"
#include "engine/display/particle_emitter.h"
#include "engine/display/screen.h"
#include "engine/display/sound_voice.h"
#include "engine/math/rotation.h"
#include "engine/render/scene_renderer.h"

namespace engine {
namespace {

// Two tests rely on details here: one camera of two is marked main, Platform alone uses the Grid
// texture, Hidden is inactive, and Beam has two materials and points in local space.
constexpr const char* kField = R"({"objects": [
  {"name": "Main Camera", "position": [0, 30, -20], "rotation": [55, 0, 0],
   "components": [{"class": "Camera", "main": true, "fieldOfView": 45}]},
  {"name": "Other Camera", "position": [0, 5, 0],
   "components": [{"class": "Camera", "fieldOfView": 70}]},
  {"name": "Sun", "rotation": [50, 30, 0], "components": [{"class": "Light", "intensity": 0.8}]},
  {"name": "Terrain", "scale": [40, 1, 40],
   "components": [{"class": "Model", "mesh": "Plane", "color": [0.3, 0.6, 0.2, 1]}]},
  {"name": "Platform", "position": [4, 0, 6], "scale": [3, 0.5, 3],
   "components": [{"class": "Model", "mesh": "Cube",
     "materials": [{"texture": "Grid", "textureScale": [3, 3], "color": [0.5, 0.5, 1, 1]}]}]},
  {"name": "Hidden", "active": false, "components": [{"class": "Model", "mesh": "Sphere"}]},
  {"name": "Beam", "position": [0, 1, 0], "components": [{"class": "LineStrip", "worldSpace": false,
     "points": [[0, 0, 0], [0, 0, 5]], "width": 0.3, "materials": [{}, {"tint": [1, 0, 0, 0.5]}]}]}
]})";

class DisplayTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // Set for every test, because another test shrinks the screen and the size would carry over.
    Screen::SetSize(1280, 720);
  }
};

TEST_F(DisplayTest, SceneRendererDrawsActiveModelsWithTheirOwnMaterialsFromTheMainCamera) {
  ASSERT_TRUE(LoadScene("Field", kField));
  RenderFrame frame;
  SceneRenderer::Fill(frame);
  ASSERT_TRUE(frame.hasCamera);
  EXPECT_FLOAT_EQ(frame.camera.fieldOfView, 45);
  EXPECT_EQ(frame.camera.viewport, Vec2(1280, 720));
  EXPECT_FLOAT_EQ(frame.light.intensity, 0.8f);
  // The light has no direction field in the scene; it shines along the forward axis of its
  // object's rotation.
  EXPECT_NEAR(glm::length(frame.light.direction - Forward(Euler(50, 30, 0))), 0, 1e-5f);
  ASSERT_EQ(frame.meshes.size(), 2u);  // the inactive sphere is not drawn
  const MeshInstance* platform = nullptr;
  // Finds the platform by its texture, so the test doesn't depend on draw order. The pointer leads
  // into frame.meshes and must not be used after the next Fill.
  for (const MeshInstance& m : frame.meshes) {
    if (m.texture == TextureKind::Grid) platform = &m;
  }
  ASSERT_NE(platform, nullptr);
  EXPECT_EQ(platform->textureScale, Vec2(3, 3));
  EXPECT_EQ(platform->color, (Color{0.5f, 0.5f, 1, 1}));
  // Column 3 of a glm matrix holds the translation, here the object's position.
  EXPECT_EQ(Vec3(platform->world[3]), Vec3(4, 0, 6));
  // The local-space beam: one strip per material, its points moved to the object's place.
  ASSERT_EQ(frame.lines.size(), 2u);
  // Strips share one point array and mark their start with firstPoint. The second point (0, 0, 5)
  // plus the object's position (0, 1, 0) gives (0, 1, 5).
  EXPECT_EQ(frame.linePoints[frame.lines[0].firstPoint + 1], Vec3(0, 1, 5));
  EXPECT_EQ(frame.lines[1].color, (Color{1, 0, 0, 0.5f}));

  // Materials belong to one renderer: retiling a copy leaves the original alone.
  SceneObject* original = SceneManager::ActiveScene()->FindPath("Platform");
  SceneObject* copy = Scene::Copy(*original, Vec3(-4, 0, 6), kIdentity);
  copy->Get<Model>()->GetMaterial(0).SetTextureScale("_MainTex", {1, 2});
  copy->Get<Model>()->GetMaterial(0).SetColor("_Color", {1, 1, 1, 1});
  EXPECT_EQ(original->Get<Model>()->GetMaterial(0).GetTextureScale("_MainTex"), Vec2(3, 3));
  SceneRenderer::Fill(frame);
  // Fill replaces the earlier contents instead of adding to them: two models plus the copy make 3,
  // not 5.
  EXPECT_EQ(frame.meshes.size(), 3u);
  copy->Get<Model>()->SetEnabled(false);
  SceneRenderer::Fill(frame);
  EXPECT_EQ(frame.meshes.size(), 2u);
}

TEST_F(DisplayTest, MaterialsAnswerTheGamesPropertyNamesAndWarnOnOthers) {
  Material material;
  material.SetColor("_Color", {1, 0, 0, 1});
  material.SetColor("_TintColor", {1, 1, 1, 0.5f});
  material.SetTextureOffset("_MainTex", {0.25f, 0});
  EXPECT_EQ(material.GetColor("_Color"), (Color{1, 0, 0, 1}));
  // The draw colour is the product of both colours, so the tint's alpha of 0.5 halves that of the
  // opaque red.
  EXPECT_EQ(material.DrawColor(), (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(material.GetTextureOffset("_MainTex"), Vec2(0.25f, 0));
  EXPECT_TRUE(log.lines.empty());
  material.SetColor("_Emission", {0, 0, 0, 1});
  EXPECT_TRUE(log.Contains("material has no colour property \"_Emission\""));
  // The unknown name must not fall through to another property, so the red set earlier is still
  // there.
  EXPECT_EQ(material.GetColor("_Color"), (Color{1, 0, 0, 1}));
}

TEST_F(DisplayTest, MainCameraIsTheEarliestActiveMarkedOneAndItsMathMatchesTheScreen) {
  ASSERT_TRUE(LoadScene("Field", kField));
  Scene* scene = SceneManager::ActiveScene();
  Camera* main = scene->FindPath("Main Camera")->Get<Camera>();
  Camera* other = scene->FindPath("Other Camera")->Get<Camera>();
  EXPECT_EQ(Camera::Main(), main);
  // The camera looks 55° down from (0, 30, -20): the point its axis meets sits mid-screen.
  Vec3 ahead = Vec3(0, 30, -20) + Forward(Euler(55, 0, 0)) * 25.0f;
  Vec3 screen = main->WorldToScreenPoint(ahead);
  EXPECT_NEAR(screen.x, 640, 0.01f);
  EXPECT_NEAR(screen.y, 360, 0.01f);
  // For a screen point, z is the distance in front of the camera, here the 25 units walked along
  // its axis.
  EXPECT_NEAR(screen.z, 25, 1e-3f);
  ScreenRay ray = main->ScreenPointToRay({900, 200});
  // Solves origin.y + t * direction.y = 0 for t. Projecting the hit point again must give the
  // pixel the ray started from, which ties the two conversions together.
  Vec3 hit = ray.PointAt((0 - ray.origin.y) / ray.direction.y);  // where it meets the ground
  Vec3 back = main->WorldToScreenPoint(hit);
  EXPECT_NEAR(back.x, 900, 0.05f);
  EXPECT_NEAR(back.y, 200, 0.05f);
  Screen::SetSize(640, 360);
  // Half the screen size moves the centre to 320, so the camera follows the current size rather
  // than the one at load.
  EXPECT_NEAR(main->WorldToScreenPoint(ahead).x, 320, 0.01f);

  other->MakeMain();  // switching, as first-person mode does
  EXPECT_EQ(Camera::Main(), other);
  EXPECT_FALSE(main->main);
  other->Object().SetActive(false);
  // MakeMain took the mark from the first camera, so with the second inactive no marked camera is
  // left; an unmarked one is not used instead.
  EXPECT_EQ(Camera::Main(), nullptr);
  main->main = true;
  EXPECT_EQ(Camera::Main(), main);
  RenderFrame frame;
  main->SetEnabled(false);
  // Without an enabled main camera nothing is listed for drawing, although the models are still
  // active.
  SceneRenderer::Fill(frame);
  EXPECT_FALSE(frame.hasCamera);
  EXPECT_TRUE(frame.meshes.empty());
}

TEST_F(DisplayTest, ParticlesAreEmittedAtTheRateLiveTheirLifetimeAndStopOrClearOnRequest) {
  ASSERT_TRUE(LoadScene("Sparks", R"({"objects": [{"name": "Sparks", "position": [1, 2, 3],
    "components": [{"class": "ParticleEmitter", "emissionRate": 20, "startLifetime": 0.5,
                    "startSpeed": 2, "startSize": 0.3, "maxParticles": 8}]}]})"));
  auto* emitter = SceneManager::ActiveScene()->FindPath("Sparks")->Get<ParticleEmitter>();
  EXPECT_TRUE(emitter->IsPlaying());
  world.Frames(25, 0.01);  // 0.25 s at 20 a second
  EXPECT_EQ(emitter->ParticleCount(), 5);
  world.Frames(20, 0.01);  // a ninth is due, but eight is the most there may be
  EXPECT_EQ(emitter->ParticleCount(), 8);
  for (const auto& p : emitter->Particles()) {
    // At speed 2 a particle covers at most 1 unit in its 0.5 s life; the bound adds 0.2 and a
    // small rounding margin.
    EXPECT_LT(glm::length(p.position - Vec3(1, 2, 3)), 0.2f + 2 * 0.5f + 1e-3f);
    EXPECT_FLOAT_EQ(p.size, 0.3f);
  }
  emitter->Stop();
  world.Frames(3, 0.01);
  // At 20 a second the first particle appeared at about 0.05 s. The clock now stands at 0.48 s, so
  // none has reached half a second yet.
  EXPECT_EQ(emitter->ParticleCount(), 8);
  world.Frames(50, 0.01);  // all have lived their half second
  EXPECT_EQ(emitter->ParticleCount(), 0);
  // A single particle can still be emitted by hand after Stop, with the rotation passed in.
  emitter->EmitOne(45);
  ASSERT_EQ(emitter->ParticleCount(), 1);
  EXPECT_FLOAT_EQ(emitter->Particles()[0].rotation, 45);
  emitter->Clear();
  EXPECT_EQ(emitter->ParticleCount(), 0);
}

TEST_F(DisplayTest, AnimationStateKeepsParametersTriggersAndClipLengths) {
  ASSERT_TRUE(LoadScene("Anim", R"({"objects": [{"name": "Tower", "components": [{"class": "AnimationState",
    "clips": [{"name": "Attack", "length": 0.4}, {"name": "Idle", "length": 0}]}]}]})"));
  auto* animation = SceneManager::ActiveScene()->FindPath("Tower")->Get<AnimationState>();
  animation->SetFloat("Speed", 2.5f);
  animation->SetBool("Destroyed", true);
  EXPECT_FLOAT_EQ(animation->GetFloat("Speed"), 2.5f);
  EXPECT_FLOAT_EQ(animation->GetFloat("Unset"), 0);
  EXPECT_TRUE(animation->GetBool("Destroyed"));
  animation->SetTrigger("Hit");
  animation->SetTrigger("Hit");
  // One consume clears the trigger however often it was set, while TriggerCount keeps the number
  // of sets, so it still reads 2.
  EXPECT_TRUE(animation->ConsumeTrigger("Hit"));
  EXPECT_FALSE(animation->ConsumeTrigger("Hit"));
  EXPECT_EQ(animation->TriggerCount("Hit"), 2);
  EXPECT_TRUE(animation->HasClip("Attack"));
  EXPECT_FLOAT_EQ(animation->ClipLength("Attack"), 0.4f);
  // A clip of length 0 counts as absent, just like one that isn't listed.
  EXPECT_FALSE(animation->HasClip("Idle"));
  EXPECT_FALSE(animation->HasClip("Spawn"));
}

// Records what reaches the speakers.
class RecordingOutput : public SoundOutput {
 public:
  // One shape for every kind of call; a value the call doesn't carry is stored as 0 or false.
  struct Call {
    std::string what;
    VoiceId voice;
    float volume;
    bool loop;
  };
  void Play(VoiceId voice, std::shared_ptr<const SoundClip>, float volume, bool loop) override {
    calls.push_back({"play", voice, volume, loop});
  }
  void SetVolume(VoiceId voice, float volume) override { calls.push_back({"volume", voice, volume, false}); }
  void SetLoop(VoiceId voice, bool loop) override { calls.push_back({"loop", voice, 0, loop}); }
  void Stop(VoiceId voice) override { calls.push_back({"stop", voice, 0, false}); }
  // Leaves no entry, so the tests' call counts don't include it.
  void StopAll() override {}
  std::vector<Call> calls;
};

class SoundVoiceTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    // Kept so that TearDown can give the library its former directory back.
    saved_ = SoundLibrary::Directory();
    directory_ = ::testing::TempDir() + "garrison_voice_sounds";
    std::filesystem::create_directories(directory_);
    std::ofstream(directory_ + "/blip.json") << R"({"parts": [{"wave": "square", "duration": 0.1}]})";
    SoundLibrary::SetDirectory(directory_);
    SoundSystem::SetOutput(&output_);
    ASSERT_TRUE(LoadScene("Voices", R"({"objects": [
      {"name": "Music", "components": [{"class": "SoundVoice", "sound": {"sound": "blip"}, "volume": 0.8,
        "ignoreListenerVolume": true}]},
      {"name": "Effect", "components": [{"class": "SoundVoice", "sound": {"sound": "blip"}, "volume": 0.8}]}]})"));
    music_ = SceneManager::ActiveScene()->FindPath("Music")->Get<SoundVoice>();
    effect_ = SceneManager::ActiveScene()->FindPath("Effect")->Get<SoundVoice>();
  }
  void TearDown() override {
    // output_ belongs to this class and is destroyed before the inherited world, so the sound
    // system must let go of it here.
    SoundSystem::SetOutput(nullptr);
    SoundLibrary::SetDirectory(saved_);
    std::filesystem::remove_all(directory_);
    DisplayTest::TearDown();
  }

  RecordingOutput output_;
  SoundVoice* music_ = nullptr;
  SoundVoice* effect_ = nullptr;
  std::string saved_, directory_;
};

TEST_F(SoundVoiceTest, IsPlayingTurnsFalseInTheFrameTheClipsLengthHasPassed) {
  EXPECT_FALSE(effect_->IsPlaying());
  effect_->Play();
  EXPECT_DOUBLE_EQ(effect_->ClipLength(), 0.1);
  // The clip lasts 0.1 s, ten frames of 0.01 s: it plays through frame 9 and has ended in frame
  // 10.
  for (int frame = 1; frame <= 9; ++frame) {
    world.Frames(1, 0.01);
    EXPECT_TRUE(effect_->IsPlaying()) << "frame " << frame;
  }
  world.Frames(1, 0.01);
  EXPECT_FALSE(effect_->IsPlaying());
  // Paused game time does not hold sounds: they run on the real clock.
  Time::SetTimeScale(0);
  effect_->Play();
  world.Frames(10, 0.01);
  EXPECT_FALSE(effect_->IsPlaying());
}

TEST_F(SoundVoiceTest, LoopingPlaysOnUntilTurnedOffThenFinishesThePassUnderWay) {
  effect_->loop = true;
  effect_->Play();
  // The clock stands at 0.25 s. Switching the loop off lets the third pass run out, so the voice
  // still plays at 0.29 s and is done at 0.30 s.
  world.Frames(25, 0.01);  // two and a half passes
  EXPECT_TRUE(effect_->IsPlaying());
  effect_->loop = false;
  EXPECT_TRUE(effect_->IsPlaying());
  world.Frames(4, 0.01);
  EXPECT_TRUE(effect_->IsPlaying());
  world.Frames(1, 0.01);  // the third pass ends at 0.3 s
  EXPECT_FALSE(effect_->IsPlaying());
  // Entry 0 is the play call; the change of the loop field must reach the output as well.
  EXPECT_EQ(output_.calls[1].what, "loop");
}

TEST_F(SoundVoiceTest, ListenerVolumeScalesVoicesThatDoNotIgnoreItAndDeactivationStops) {
  Listener::SetVolume(0.5f);
  music_->Play();
  effect_->Play();
  ASSERT_EQ(output_.calls.size(), 2u);
  EXPECT_FLOAT_EQ(output_.calls[0].volume, 0.8f);
  // 0.8 times the listener's 0.5 gives 0.4, while the music keeps its own 0.8.
  EXPECT_FLOAT_EQ(output_.calls[1].volume, 0.4f);
  output_.calls.clear();
  Listener::SetVolume(0.25f);
  effect_->volume = 1;
  world.Frames(1, 0.01);
  // Two changes, the listener's and the voice's own, arrive as one call with the product 1 * 0.25.
  ASSERT_EQ(output_.calls.size(), 1u);  // the music ignores the listener
  EXPECT_EQ(output_.calls[0].what, "volume");
  EXPECT_FLOAT_EQ(output_.calls[0].volume, 0.25f);
  output_.calls.clear();
  effect_->Object().SetActive(false);
  EXPECT_FALSE(effect_->IsPlaying());
  ASSERT_EQ(output_.calls.size(), 1u);
  EXPECT_EQ(output_.calls[0].what, "stop");
}

TEST_F(SoundVoiceTest, AMissingSoundIsReportedAndDoesNotPlay) {
  effect_->sound.name = "no such sound";
  effect_->Play();
  EXPECT_FALSE(effect_->IsPlaying());
  EXPECT_EQ(log.Count(directory_ + "/no such sound.json: cannot be read"), 1);
  effect_->Play();
  // The second Play fails again but adds no second message, so a sound retried often doesn't flood
  // the log.
  EXPECT_EQ(log.Count(directory_ + "/no such sound.json: cannot be read"), 1);
}

}  // namespace
}  // namespace engine
