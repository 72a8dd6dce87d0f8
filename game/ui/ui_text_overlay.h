#pragma once
// Floating texts: the numbers units announce (damage taken, hit points restored) rise, zoom and
// fade over half a second of game time, following the camera. Texts are pooled: twenty made at
// start, more copied while more are alive at once; a text is free when it is empty.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/gui/gui_graphics.h"
#include "engine/gui/gui_rect.h"
#include "game/combat/text_overlay.h"

namespace game {

class UITextOverlay : public engine::Component {
  GARRISON_CLASS(UITextOverlay, engine::Component)
 public:
  std::vector<engine::Ref<engine::GuiText>> textOverlayList;  // [0] is the scene's template
  engine::Color defaultColor;
  int defaultFontSize = 16;
  float textDuration = 0.5f;
  float durationMultiplier = 2;

  static constexpr int kPoolSize = 20;

  static UITextOverlay* Instance();
  /// The floating-text event's handler.
  static void NewTextOverlay(const TextOverlay& overlayInstance);
  engine::GuiText* GetUnusedTextOverlay();
  /// Canvas units of a world point through the main camera (z 0).
  static engine::Vec3 GetScreenPos(engine::Vec3 worldPos);

  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnStart() override;

 private:
  void Show(const TextOverlay& overlay);
  engine::GuiText* NewText();
  engine::Routine TextRoutine(engine::Ref<engine::GuiText> text, TextOverlay overlay);
  engine::Routine ZoomRoutine(engine::Ref<engine::GuiRect> rect);
};

}  // namespace game
