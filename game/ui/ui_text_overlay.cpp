/*
 * Turns each text event into a pooled GuiText driven by its own coroutine. NewTextOverlay passes
 * the event to the one instance, Show fills a free text and starts TextRoutine, and that starts
 * ZoomRoutine beside it. The string itself marks ownership: Show claims an entry by filling it,
 * and TextRoutine gives it back by clearing it. OnStart fills the pool and takes the default
 * colour and size from the template, so it belongs before the first Show.
 */
#include "game/ui/ui_text_overlay.h"

#include "engine/core/clock.h"
#include "engine/core/scene_object.h"
#include "engine/core/static_reset.h"
#include "engine/core/world.h"
#include "engine/display/camera.h"
#include "engine/gui/gui_rect.h"
#include "engine/math/vector_math.h"
#include "game/ui/ui_main_control.h"

namespace game {

namespace {
engine::Ref<UITextOverlay> instance;
const engine::StaticReset resetInstance([] { instance.Reset(); });
}  // namespace

GARRISON_REGISTER(UITextOverlay) {
  r.Field("textOverlayList", &UITextOverlay::textOverlayList);
  r.Field("defaultColor", &UITextOverlay::defaultColor);
  r.Field("defaultFontSize", &UITextOverlay::defaultFontSize);
  r.Field("textDuration", &UITextOverlay::textDuration);
  r.Field("durationMultiplier", &UITextOverlay::durationMultiplier);
  r.StaticOp("GetScreenPos", &UITextOverlay::GetScreenPos);
}

UITextOverlay* UITextOverlay::Instance() { return instance.Get(); }

void UITextOverlay::OnCreate() {
  if (!instance) instance = this;
}

void UITextOverlay::OnActivate() { TextOverlay::onTextOverlayE.Subscribe(&UITextOverlay::NewTextOverlay); }

void UITextOverlay::OnDeactivate() {
  TextOverlay::onTextOverlayE.Unsubscribe(&UITextOverlay::NewTextOverlay);
}

void UITextOverlay::OnStart() {
  if (textOverlayList.empty() || !textOverlayList[0]) return;
  // Entries after the template are dropped, then the loop adds 19 copies to reach kPoolSize.
  textOverlayList.resize(1);
  for (int i = 1; i < kPoolSize; ++i) NewText();
  for (const engine::Ref<engine::GuiText>& text : textOverlayList) {
    text->text.clear();
    text->Object().SetActive(false);
  }
  // Progress per second: a textDuration of 0.5 gives 2, so progress goes from 0 to 1 in half a
  // second.
  durationMultiplier = 1 / textDuration;
  defaultColor = textOverlayList[0]->color;
  defaultFontSize = textOverlayList[0]->size;
}

engine::GuiText* UITextOverlay::NewText() {
  engine::SceneObject& source = textOverlayList[0]->Object();
  engine::SceneObject* copy = engine::Scene::Copy(source, source.Parent(), true);
  copy->SetName("Text " + std::to_string(textOverlayList.size()));
  engine::GuiText* text = copy->Get<engine::GuiText>();
  text->text.clear();
  copy->SetActive(false);
  textOverlayList.push_back(text);
  return text;
}

engine::GuiText* UITextOverlay::GetUnusedTextOverlay() {
  for (const engine::Ref<engine::GuiText>& text : textOverlayList) {
    if (text && text->text.empty()) return text.Get();
  }
  // No entry is free, so the pool grows by one copy; without a template there is nothing to copy
  // from.
  if (textOverlayList.empty() || !textOverlayList[0]) return nullptr;
  return NewText();
}

engine::Vec3 UITextOverlay::GetScreenPos(engine::Vec3 worldPos) {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return {0, 0, 0};
  const engine::Vec3 screen = camera->WorldToScreenPoint(worldPos);
  const float factor = UIMainControl::GetScaleFactor();
  return {screen.x * factor, screen.y * factor, 0};
}

void UITextOverlay::NewTextOverlay(const TextOverlay& overlayInstance) {
  if (instance && UIMainControl::EnableTextOverlay()) instance->Show(overlayInstance);
}

void UITextOverlay::Show(const TextOverlay& overlay) {
  engine::GuiText* text = GetUnusedTextOverlay();
  if (!text) return;
  text->text = overlay.msg;
  text->color = overlay.useColor ? overlay.color : defaultColor;
  // The event's scale multiplies the default size: 1.5 on a size of 16 gives 24. TextRoutine puts
  // the default back at the end.
  text->size = engine::RoundToInt(overlay.scale * static_cast<float>(defaultFontSize));
  const engine::Vec3 at = GetScreenPos(overlay.pos);
  if (engine::GuiRect* rect = text->Object().Get<engine::GuiRect>()) rect->SetLocalPosition({at.x, at.y});
  text->Object().SetActive(true);
  StartRoutine(TextRoutine(text, overlay));
}

// Both parameters are held by value because the coroutine outlives the call: a reference to the
// event could dangle after the first wait.
engine::Routine UITextOverlay::TextRoutine(engine::Ref<engine::GuiText> text, TextOverlay overlay) {
  engine::Ref<engine::GuiRect> rect = text ? text->Object().Get<engine::GuiRect>() : nullptr;
  StartRoutine(ZoomRoutine(rect));
  engine::Vec2 drift{0, 0};
  const float alpha = text ? text->color.a : 1;
  double progress = 0;
  while (progress < 1) {
    if (!text) co_return;
    // The world point is projected anew each frame and the drift is kept apart, so the text
    // follows the camera while it rises 7.5 units a second.
    const engine::Vec3 at = GetScreenPos(overlay.pos);
    drift.y += 7.5f * static_cast<float>(engine::Time::DeltaTime());
    if (rect) rect->SetLocalPosition(engine::Vec2{at.x, at.y} + drift);
    // Full alpha for the first half, then a linear fade: progress 0.75 gives 2 * 0.25, half the
    // starting alpha.
    text->color.a = alpha * static_cast<float>(progress <= 0.5 ? 1 : 2 * (1 - progress));
    progress += engine::Time::DeltaTime() * durationMultiplier;
    co_await engine::NextFrame();
  }
  if (!text) co_return;
  text->text.clear();
  text->size = defaultFontSize;
  text->Object().SetActive(false);
}

engine::Routine UITextOverlay::ZoomRoutine(engine::Ref<engine::GuiRect> rect) {
  if (!rect) co_return;
  const engine::Vec2 s = rect->scale;
  double p = 0;
  // Growing to 1.5 times takes a sixth of the text's life and shrinking back a quarter, so the
  // zoom is over before the text is freed for reuse.
  while (p < 1) {
    if (rect) rect->scale = s * static_cast<float>(1 + 0.5 * p);
    p += engine::Time::DeltaTime() * durationMultiplier * 6;
    co_await engine::NextFrame();
  }
  p = 0;
  while (p < 1) {
    if (rect) rect->scale = s * static_cast<float>(1.5 - 0.5 * p);
    p += engine::Time::DeltaTime() * durationMultiplier * 4;
    co_await engine::NextFrame();
  }
  if (rect) rect->scale = s;
}

}  // namespace game
