#pragma once
// Building blocks for interface trees made in code (scene builders, templates, tests). Every
// object made here has a RectTransform; children are made under `parent` whether it is a live
// object or part of a template.
#include <string>

#include "engine/core/Math.h"

namespace tuft {

class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Text;
class Toggle;
class Transform;

class UiFactory {
 public:
  // A root object with a Canvas and a CanvasScaler that scales with the screen size.
  static Canvas* CreateCanvas(std::string name, Scene* scene = nullptr,
                              Vector2 referenceResolution = {1080, 1920},
                              float matchWidthOrHeight = 0, int sortingOrder = 0);
  // A child anchored at the parent's centre, of the given size.
  static GameObject* CreateObject(std::string name, Transform& parent, Vector2 size = {100, 100});
  static Image* CreateImage(std::string name, Transform& parent, Color color,
                            Vector2 size = {100, 100});
  static Text* CreateText(std::string name, Transform& parent, std::string text, int fontSize,
                          Vector2 size = {160, 30});
  // A button on an image, with a caption label "Text" that fills it, centred and not a raycast
  // target (presses on the caption go to the button all the same).
  static Button* CreateButton(std::string name, Transform& parent, std::string caption,
                              Vector2 size = {160, 30}, int fontSize = 24);
  // A toggle on an image, with a check mark image "Checkmark" inside it.
  static Toggle* CreateToggle(std::string name, Transform& parent, bool isOn,
                              Vector2 size = {40, 40});
  // An image that fills its parent and takes every press: put it under a window's panel to make
  // the window modal.
  static Image* CreateBlocker(std::string name, Transform& parent,
                              Color color = Color(0, 0, 0, 0.5f));
  // A vertical scroll view of the given size: the viewport `name` (a clear Image that takes
  // presses between the rows, a RectMask and a ScrollRect) and its content "Content", anchored at
  // the viewport's top and as wide as it, whose LayoutGroup stacks the rows from the top with
  // `spacing` between them and fits the content's height to them. Returns the content: add the
  // rows under it; the viewport is its parent (place it with its RectTransform).
  static RectTransform* CreateScrollView(std::string name, Transform& parent, Vector2 size,
                                         float spacing = 0);
};

}  // namespace tuft
