#pragma once
// Draws the current toast: a dark rounded box with white text at the bottom centre of a canvas
// above every other (its text object is named "Toast"), sized to the message. It moves the toast
// queue on by real time every frame and lists the queue in the dump's "toast" section. One lives
// per engine, made by Toast::Show and surviving scene loads; the queue ends with it. The canvas is
// a copy of the template "Toast Canvas" (data/templates/toast.json) where the program loaded one;
// an engine without templates gets the same canvas built here.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tuft {

class GameObject;
class Image;
class Text;

class ToastPresenter final : public Component {
  TUFT_COMPONENT(ToastPresenter)
 public:
  static constexpr const char* kCanvasName = "Toast Canvas";
  static constexpr const char* kTextName = "Toast";
  static constexpr int kSortingOrder = 499;

  ToastPresenter() { UseFrameHooks(kUpdate); }

  // The live presenter of the current engine, made when there is none.
  static ToastPresenter& Ensure();
  static ToastPresenter* Current() { return current.Get(); }

  // The text on screen; empty while nothing is shown.
  const std::string& ShownText() const { return shown_; }

  // ---- Designer data: the box around the message.
  float maxTextWidth = 860;         // canvas units; longer lines wrap
  Vector2 padding{48, 28};          // canvas units beside and above and below the text
  std::int32_t cornerRadius = 36;   // canvas units

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Build();
  void Refresh();

  inline static Ref<ToastPresenter> current;
  Ref<Image> plate_;
  Ref<Text> label_;
  std::string shown_;
  int dumpSection_ = 0;
};

}  // namespace tuft
