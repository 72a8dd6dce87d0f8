/*
 * Shows each message on a pooled text element. A message enters through the static DisplayMessage,
 * called directly or by the game-message event, and goes to the one instance, which picks an
 * element with an inactive root, writes the text and starts the routine that zooms and fades it.
 * There is no separate free list: the root's active state marks an element as taken, so the
 * fade-out, which is given the root to deactivate, also returns it to the pool.
 */
#include "game/ui/ui_message.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/scene_object.h"
#include "engine/core/static_reset.h"
#include "game/core/garn.h"
#include "game/ui/ui_main_control.h"
#include "game/ui/ui_object.h"

namespace game {

namespace {
engine::Ref<UIMessage> instance;
const engine::StaticReset resetInstance([] { instance.Reset(); });

// The handler the game-message event holds (its argument is a reference, DisplayMessage's too).
void OnGameMessage(const std::string& msg) { UIMessage::DisplayMessage(msg); }
}  // namespace

GARRISON_REGISTER_RECORD(UIMsgItem) {
  r.Field("rootObj", &UIMsgItem::rootObj);
  r.Field("rectT", &UIMsgItem::rectT);
  r.Field("label", &UIMsgItem::label);
  r.Field("canvasG", &UIMsgItem::canvasG);
}

GARRISON_REGISTER(UIMessage) {
  r.Field("messageObj", &UIMessage::messageObj);
  r.Field("msgList", &UIMessage::msgList);
  r.Field("scale", &UIMessage::scale);
  r.Field("scaleZoomed", &UIMessage::scaleZoomed);
  r.StaticOp("DisplayMessage", &UIMessage::DisplayMessage);
  r.Op("_DisplayMessage", &UIMessage::DisplayMessage_);
  r.Op("GetUnusedTextIndex", &UIMessage::GetUnusedTextIndex);
}

UIMsgItem::UIMsgItem(engine::SceneObject* obj) : rootObj(obj) { Init(); }

void UIMsgItem::Init() {
  engine::SceneObject* root = rootObj.Get();
  canvasG = root ? root->Get<engine::GuiGroup>() : nullptr;
  rectT = root ? root->Get<engine::GuiRect>() : nullptr;
  label = root ? root->Get<engine::GuiText>() : nullptr;
}

UIMsgItem UIMsgItem::Clone(engine::SceneObject* srcObj, const std::string& name) {
  return UIMsgItem(UI::Clone(srcObj, name, {0, 0, 0}));
}

UIMessage* UIMessage::Instance() { return instance.Get(); }

void UIMessage::DisplayMessage(const std::string& msg) {
  // A list that is not shown shows nothing.
  if (instance && instance->Object().ActiveInHierarchy()) instance->DisplayMessage_(msg);
}

void UIMessage::DisplayMessage_(const std::string& msg) {
  const int index = GetUnusedTextIndex();
  // The index is negative only when no element is free and there is no template to copy; the
  // message is then dropped.
  if (index < 0) return;
  UIMsgItem& item = msgList[static_cast<std::size_t>(index)];
  SetLabel(item.label, msg);
  // The routine takes its own copy of the item, since a later message may grow msgList and move
  // its elements.
  StartRoutine(DisplayItemRoutine(item));
}

int UIMessage::GetUnusedTextIndex() {
  for (std::size_t i = 0; i < msgList.size(); ++i) {
    if (msgList[i].rootObj && !msgList[i].rootObj->ActiveInHierarchy()) return static_cast<int>(i);
  }
  if (!messageObj) return -1;
  msgList.push_back(NewItem());
  return static_cast<int>(msgList.size()) - 1;
}

UIMsgItem UIMessage::NewItem() {
  UIMsgItem item = UIMsgItem::Clone(messageObj.Get(), "TextMessage" + std::to_string(msgList.size() + 1));
  // A copy keeps the template's active state, so it is switched off here; left active it would
  // count as showing.
  if (item.rootObj) item.rootObj->SetActive(false);
  return item;
}

void UIMessage::OnCreate() {
  if (!instance) instance = this;
  SetPanelPlace(Object().Get<engine::GuiRect>(), {0, 0});
}

void UIMessage::OnActivate() { GARN::onGameMessageE.Subscribe(&OnGameMessage); }

void UIMessage::OnDeactivate() { GARN::onGameMessageE.Unsubscribe(&OnGameMessage); }

void UIMessage::OnStart() {
  msgList.clear();
  if (!messageObj) return;
  for (int i = 0; i < kPoolSize; ++i) {
    // The template itself becomes element 0, so a pool of fifteen needs fourteen copies.
    UIMsgItem item = i == 0 ? UIMsgItem(messageObj.Get()) : NewItem();
    if (item.rootObj) item.rootObj->SetActive(false);
    msgList.push_back(item);
  }
}

engine::Routine UIMessage::DisplayItemRoutine(UIMsgItem item) {
  if (item.rootObj) item.rootObj->SetAsFirstSibling();
  UIMainControl::FadeIn(item.canvasG.Get(), 0.1f, item.rootObj.Get());
  StartRoutine(ScaleRectTRoutine(item.rectT, 0.1f, scale, scaleZoomed));
  co_await engine::RealSeconds(0.1);
  StartRoutine(ScaleRectTRoutine(item.rectT, 0.25f, scaleZoomed, scale));
  // This wait covers the 0.25 s shrink and leaves about 0.55 s at rest; after the 1 s fade the
  // element is free again, roughly 1.9 s after it appeared.
  co_await engine::RealSeconds(0.8);
  UIMainControl::FadeOut(item.canvasG.Get(), 1.0f, item.rootObj.Get());
}

engine::Routine UIMessage::ScaleRectTRoutine(engine::Ref<engine::GuiRect> rectt, float dur,
                                             engine::Vec3 startS, engine::Vec3 endS) {
  // p is the share of dur that has passed: with dur 0.1 the rate is 10, so a 0.02 s frame adds
  // 0.2, and at p = 0.4 a zoom from 1 to 1.25 stands at 1.1.
  const double rate = 1.0 / dur;
  double p = 0;
  while (p < 1) {
    const auto t = static_cast<float>(std::clamp(p, 0.0, 1.0));
    const engine::Vec3 s = startS + (endS - startS) * t;
    if (rectt) rectt->scale = {s.x, s.y};
    p += engine::Time::UnscaledDeltaTime() * rate;
    co_await engine::NextFrame();
  }
}

}  // namespace game
