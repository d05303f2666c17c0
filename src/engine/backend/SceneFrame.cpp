/*
 * Draws the main render queue over the camera's background, or black without a camera; PreRender
 * runs before the clear, PostRender after the flush.
 */
#include "engine/backend/SceneFrame.h"

#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/RenderQueue.h"

namespace tuft {

void DrawSceneFrame(Draw2D& draw) {
  Camera* camera = Camera::Main();
  if (camera) Camera::PreRender.Invoke(*camera);
  draw.ClearClipRect();
  draw.Clear(camera ? camera->BackgroundColor() : Color::Black());
  RenderQueue::Main().Draw(draw);
  draw.ClearClipRect();
  draw.Flush();
  if (camera) Camera::PostRender.Invoke(*camera);
}

}  // namespace tuft
