#include "engine/backend/SceneFrame.h"

#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/RenderQueue.h"

namespace tuft {

void DrawSceneFrame(Draw2D& draw) {
  const Camera* camera = Camera::Main();
  draw.ClearClipRect();
  draw.Clear(camera ? camera->BackgroundColor() : Color::Black());
  RenderQueue::Main().Draw(draw);
  draw.ClearClipRect();
}

}  // namespace tuft
