#pragma once
// The short messages of a level ("Insufficient Resource", "Invalid target for ability"): each one
// zooms in, holds and fades out on real time, so messages still show while the game is paused.
// The newest comes first. Elements are pooled: fifteen made when the list starts, more copied only
// while more than that are on screen at once.
//
//   UIMessage::DisplayMessage("Insufficient Resource");   // also the game-message event's handler

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/gui/gui_graphics.h"
#include "engine/gui/gui_group.h"
#include "engine/gui/gui_rect.h"

namespace game {

/// One pooled message element: free exactly when its root is inactive.
struct UIMsgItem {
  GARRISON_RECORD(UIMsgItem)
  engine::Ref<engine::SceneObject> rootObj;
  engine::Ref<engine::GuiRect> rectT;
  engine::Ref<engine::GuiText> label;
  engine::Ref<engine::GuiGroup> canvasG;

  UIMsgItem() = default;
  explicit UIMsgItem(engine::SceneObject* obj);
  void Init();
  static UIMsgItem Clone(engine::SceneObject* srcObj, const std::string& name);
  friend bool operator==(const UIMsgItem&, const UIMsgItem&) = default;
};

class UIMessage : public engine::Component {
  GARRISON_CLASS(UIMessage, engine::Component)
 public:
  engine::Ref<engine::SceneObject> messageObj;  // the template, also the first pooled element
  std::vector<UIMsgItem> msgList;
  engine::Vec3 scale{1, 1, 1};
  engine::Vec3 scaleZoomed{1.25f, 1.25f, 1.25f};

  static constexpr int kPoolSize = 15;

  static UIMessage* Instance();
  /// Shows a message on the running level's list (nothing without one).
  static void DisplayMessage(const std::string& msg);
  void DisplayMessage_(const std::string& msg);
  /// A free element's index; the pool grows when every element is showing.
  int GetUnusedTextIndex();

  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnStart() override;

 private:
  engine::Routine DisplayItemRoutine(UIMsgItem item);
  engine::Routine ScaleRectTRoutine(engine::Ref<engine::GuiRect> rectt, float dur, engine::Vec3 startS,
                                    engine::Vec3 endS);
  UIMsgItem NewItem();
};

}  // namespace game
