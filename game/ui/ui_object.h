#pragma once
// The records a panel keeps for the elements it builds at level start: the element's root object
// and the parts of it the panel touches, found by child name. A panel copies one template element
// per tower type, resource or message and wraps each copy:
//
//   UIButton first(templateObj);                                     // "Image", "Text", "Highlight"...
//   UIButton second = UIButton::Clone(templateObj, "BuildButton2", {0, 0, 0});
//   second.SetCallback(nullptr, nullptr, [this](auto* obj, int id) { OnTowerButton(obj, id); }, nullptr);
//
// A child that is missing leaves its reference empty; panels tolerate that.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/gui/gui_controls.h"
#include "engine/gui/gui_graphics.h"
#include "engine/gui/gui_rect.h"
#include "game/ui/ui_item_callback.h"

namespace game {

/// One interface element: its root, rectangle, root image, and the icon ("Image") and label
/// ("Text") children.
struct UIObject {
  GARRISON_RECORD(UIObject)
  engine::Ref<engine::SceneObject> rootObj;
  engine::Transform* rootT = nullptr;
  engine::Ref<engine::GuiRect> rectT;
  engine::Ref<engine::GuiImage> imgRoot;
  engine::Ref<engine::GuiImage> imgIcon;
  engine::Ref<engine::GuiText> label;
  engine::Ref<UIItemCallback> itemCallback;

  UIObject() = default;
  explicit UIObject(engine::SceneObject* obj);
  UIObject(const UIObject&) = default;
  UIObject& operator=(const UIObject&) = default;
  virtual ~UIObject() = default;

  /// Finds the references on rootObj and its direct children.
  virtual void Init();
  /// Adds a new callback component to the root with these callbacks (any may be empty).
  void SetCallback(Callback enter, Callback exit, CallbackInputDependent down, CallbackInputDependent up);
  /// A copy of srcObj beside it (UI::Clone), wrapped.
  static UIObject Clone(engine::SceneObject* srcObj, const std::string& name, engine::Vec3 posOffset);
  friend bool operator==(const UIObject&, const UIObject&) = default;
};

/// A button: a UIObject with the second and third labels, the three highlight images and the
/// button component on the root.
struct UIButton : UIObject {
  GARRISON_RECORD(UIButton)
  engine::Ref<engine::GuiText> labelAlt;
  engine::Ref<engine::GuiText> labelAlt2;
  engine::Ref<engine::GuiImage> imgHoverHighlight;
  engine::Ref<engine::GuiImage> imgDisHighlight;
  engine::Ref<engine::GuiImage> imgHighlight;
  engine::Ref<engine::GuiButton> button;

  UIButton() = default;
  explicit UIButton(engine::SceneObject* obj);

  void Init() override;
  /// Shows or hides the button; showing it first switches its hover and disabled highlights off.
  void SetActive(bool flag);
  static UIButton Clone(engine::SceneObject* srcObj, const std::string& name, engine::Vec3 posOffset);
  friend bool operator==(const UIButton&, const UIButton&) = default;
};

/// Switches an image component on or off (nothing for an empty reference).
void SetImageOn(const engine::Ref<engine::GuiImage>& image, bool on);
/// Moves a panel by its offset from where the scene anchors it: (0, 0) is its place on screen,
/// far values put it off the screen (nothing for a null rectangle).
inline void SetPanelPlace(engine::GuiRect* rect, engine::Vec2 offset) {
  if (rect) rect->position = offset;
}
/// Writes a label (nothing for an empty reference).
void SetLabel(const engine::Ref<engine::GuiText>& label, const std::string& text);

/// Makes one item per resource of the level from the template items[0] (copies named "Rsc2",
/// "Rsc3"...), each showing the resource's icon as its root image and its amount as its label;
/// the template is hidden in a level without resources.
void BuildResourceItems(std::vector<UIObject>& items);
/// Writes one amount per item (the items of a cost panel, one per resource); items past the end
/// of the list read 0. With `shortOf` set, an amount the player cannot pay now is drawn in it.
void ShowAmounts(const std::vector<UIObject>& items, const std::vector<int>& amounts, engine::Color colour,
                 const engine::Color* shortOf = nullptr);
/// Whether the player holds every amount (an empty list costs nothing).
bool CanAfford(const std::vector<int>& cost);

/// Interface utilities (no instances; a class in the registry so scenarios can call them).
class UI : public engine::Component {
  GARRISON_CLASS(UI, engine::Component)
 public:
  /// Whether the pointer (-1 the mouse, 0... fingers) is over the interface, or pressed on it this
  /// frame: a button that hides itself when pressed still keeps that press from the world.
  static bool IsCursorOnUI(int inputID);
  /// The topmost interface object under a screen point, or null.
  static engine::SceneObject* GetHoveredUIElement(engine::Vec2 cursorPos);
  /// A copy of srcObj under the same parent, named `name` (srcObj's name when empty), at srcObj's
  /// local position plus posOffset, at scale 1; it keeps srcObj's active state.
  static engine::SceneObject* Clone(engine::SceneObject* srcObj, const std::string& name,
                                    engine::Vec3 posOffset);
};

}  // namespace game
