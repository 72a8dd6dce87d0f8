/*
 * Wraps interface objects in records that look their parts up once and then reach them through
 * references, and copies templates to make more of them. The Clone of each record goes through
 * UI::Clone and then a constructor, which stores the root and runs Init to find the parts. The
 * resource helpers build on this: BuildResourceItems turns one template into an item per resource,
 * and ShowAmounts relies on items, amounts and the resource list sharing one order.
 */
#include "game/ui/ui_object.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/gui/gui_events.h"
#include "game/resources/resource_manager.h"

namespace game {

namespace {

// A null object gives an empty reference, so the Init methods can look up root components before
// they test the root.
template <class T>
engine::Ref<T> ComponentOf(engine::SceneObject* object) {
  return object ? object->Get<T>() : nullptr;
}

}  // namespace

// rootT has no entry here; Init derives it from rootObj.
GARRISON_REGISTER_RECORD(UIObject) {
  r.Field("rootObj", &UIObject::rootObj);
  r.Field("rectT", &UIObject::rectT);
  r.Field("imgRoot", &UIObject::imgRoot);
  r.Field("imgIcon", &UIObject::imgIcon);
  r.Field("label", &UIObject::label);
  r.Field("itemCallback", &UIObject::itemCallback);
}

GARRISON_REGISTER_RECORD(UIButton) {
  r.Field("rootObj", &UIButton::rootObj);
  r.Field("rectT", &UIButton::rectT);
  r.Field("imgRoot", &UIButton::imgRoot);
  r.Field("imgIcon", &UIButton::imgIcon);
  r.Field("label", &UIButton::label);
  r.Field("itemCallback", &UIButton::itemCallback);
  r.Field("labelAlt", &UIButton::labelAlt);
  r.Field("labelAlt2", &UIButton::labelAlt2);
  r.Field("imgHoverHighlight", &UIButton::imgHoverHighlight);
  r.Field("imgDisHighlight", &UIButton::imgDisHighlight);
  r.Field("imgHighlight", &UIButton::imgHighlight);
  r.Field("button", &UIButton::button);
}

GARRISON_REGISTER(UI) {
  r.StaticOp("IsCursorOnUI", &UI::IsCursorOnUI);
  r.StaticOp("GetHoveredUIElement", &UI::GetHoveredUIElement);
  r.StaticOp("Clone", &UI::Clone);
}

UIObject::UIObject(engine::SceneObject* obj) : rootObj(obj) { UIObject::Init(); }

void UIObject::Init() {
  engine::SceneObject* root = rootObj.Get();
  rootT = root ? &root->GetTransform() : nullptr;
  rectT = ComponentOf<engine::GuiRect>(root);
  imgRoot = ComponentOf<engine::GuiImage>(root);
  if (!root) return;
  // Only direct children are searched, by exact name; if two share a name, the later one wins.
  for (std::size_t i = 0; i < root->ChildCount(); ++i) {
    engine::SceneObject* child = root->Child(i);
    if (child->Name() == "Image") {
      imgIcon = child->Get<engine::GuiImage>();
    } else if (child->Name() == "Text") {
      label = child->Get<engine::GuiText>();
    }
  }
}

void UIObject::SetCallback(Callback enter, Callback exit, CallbackInputDependent down,
                           CallbackInputDependent up) {
  engine::SceneObject* root = rootObj.Get();
  if (!root) return;
  UIItemCallback* callback = root->Add<UIItemCallback>();
  callback->SetEnterCallback(std::move(enter));
  callback->SetExitCallback(std::move(exit));
  callback->SetDownCallback(std::move(down));
  callback->SetUpCallback(std::move(up));
  // After a repeated call this refers to the newest callback component.
  itemCallback = callback;
}

UIObject UIObject::Clone(engine::SceneObject* srcObj, const std::string& name, engine::Vec3 posOffset) {
  return UIObject(UI::Clone(srcObj, name, posOffset));
}

// The root is assigned here because passing it to the UIObject constructor would run the base
// lookup once there and again inside UIButton::Init.
UIButton::UIButton(engine::SceneObject* obj) {
  rootObj = obj;
  UIButton::Init();
}

void UIButton::Init() {
  // The base lookup fills the shared parts; the loop below then goes over the same children for
  // the names only a button uses.
  UIObject::Init();
  engine::SceneObject* root = rootObj.Get();
  button = ComponentOf<engine::GuiButton>(root);
  if (!root) return;
  for (std::size_t i = 0; i < root->ChildCount(); ++i) {
    engine::SceneObject* child = root->Child(i);
    const std::string& n = child->Name();
    if (n == "TextAlt") labelAlt = child->Get<engine::GuiText>();
    if (n == "TextAlt2") labelAlt2 = child->Get<engine::GuiText>();
    if (n == "Highlight") imgHighlight = child->Get<engine::GuiImage>();
    if (n == "HoverHighlight") imgHoverHighlight = child->Get<engine::GuiImage>();
    if (n == "DisableHighlight") imgDisHighlight = child->Get<engine::GuiImage>();
  }
}

void UIButton::SetActive(bool flag) {
  if (flag) {
    // The highlights go off before the root comes on, so a button hidden while hovered does not
    // reappear lit. imgHighlight is left as it is; its state belongs to the caller.
    SetImageOn(imgHoverHighlight, false);
    SetImageOn(imgDisHighlight, false);
  }
  if (rootObj) rootObj->SetActive(flag);
}

UIButton UIButton::Clone(engine::SceneObject* srcObj, const std::string& name, engine::Vec3 posOffset) {
  return UIButton(UI::Clone(srcObj, name, posOffset));
}

void SetImageOn(const engine::Ref<engine::GuiImage>& image, bool on) {
  if (image) image->SetEnabled(on);
}

void SetLabel(const engine::Ref<engine::GuiText>& label, const std::string& text) {
  if (label) label->text = text;
}

void BuildResourceItems(std::vector<UIObject>& items) {
  if (items.empty()) return;
  // Everything but the template leaves the list, so a second call starts again from one item and
  // does not append to the earlier ones.
  items.resize(1);
  const std::vector<Rsc>& resources = ResourceManager::GetResourceList();
  for (std::size_t i = 0; i < resources.size(); ++i) {
    if (i == 0) {
      items[0].Init();
    } else {
      items.push_back(UIObject::Clone(items[0].rootObj.Get(), "Rsc" + std::to_string(i + 1), {0, 0, 0}));
    }
    // The list holds i + 1 items at this point, so the last one belongs to resource i.
    UIObject& item = items.back();
    if (item.imgRoot) item.imgRoot->sprite = resources[i].icon;
    SetLabel(item.label, std::to_string(resources[i].value));
  }
  if (resources.empty() && items[0].rootObj) items[0].rootObj->SetActive(false);
}

void ShowAmounts(const std::vector<UIObject>& items, const std::vector<int>& amounts, engine::Color colour,
                 const engine::Color* shortOf) {
  const std::vector<Rsc>& held = ResourceManager::GetResourceList();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const int amount = i < amounts.size() ? amounts[i] : 0;
    SetLabel(items[i].label, std::to_string(amount));
    if (!items[i].label) continue;
    // Short means strictly less: holding 50 against an amount of 70 gives the shortOf colour,
    // holding exactly 70 gives the normal one. An item beyond the resource list is never short.
    const bool isShort = shortOf && i < held.size() && held[i].value < amount;
    items[i].label->color = isShort ? *shortOf : colour;
  }
}

bool CanAfford(const std::vector<int>& cost) {
  // HasSufficientResource answers -1 when nothing is lacking, so any other result means the cost
  // cannot be paid.
  return cost.empty() || ResourceManager::HasSufficientResource(cost) == -1;
}

bool UI::IsCursorOnUI(int inputID) {
  return engine::GuiEvents::IsPointerOverInterface(inputID) || engine::GuiEvents::PressedOnInterface(inputID);
}

engine::SceneObject* UI::GetHoveredUIElement(engine::Vec2 cursorPos) {
  return engine::GuiEvents::RaycastScreen(cursorPos);
}

engine::SceneObject* UI::Clone(engine::SceneObject* srcObj, const std::string& name, engine::Vec3 posOffset) {
  // The null passes on through the record constructors, which then yield a record with empty
  // references.
  if (!srcObj) return nullptr;
  engine::SceneObject* copy = engine::Scene::Copy(*srcObj, srcObj->Parent(), true);
  copy->SetName(name.empty() ? srcObj->Name() : name);
  engine::GuiRect* source = srcObj->Get<engine::GuiRect>();
  if (engine::GuiRect* rect = copy->Get<engine::GuiRect>()) {
    // An element with a rectangle is placed by that rectangle, where only x and y of the offset
    // count: a source at (10, 20) with offset (5, 0, 3) puts the copy at (15, 20). Without a
    // rectangle the transform is moved instead, z included.
    if (source) rect->position = source->position + engine::Vec2{posOffset.x, posOffset.y};
    rect->scale = {1, 1};
  } else {
    engine::Transform& t = copy->GetTransform();
    t.SetLocalPosition(srcObj->GetTransform().LocalPosition() + posOffset);
  }
  // The scale is reset on the transform as well as on the rectangle, so a source copied while it
  // is zoomed does not hand its size on.
  copy->GetTransform().SetLocalScale({1, 1, 1});
  return copy;
}

}  // namespace game
