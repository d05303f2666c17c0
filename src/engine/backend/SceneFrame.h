#pragma once
// What one frame shows: the main camera's background colour (black without a camera), then the
// main render queue in order, between the main camera's PreRender and PostRender events. The
// window draws it every frame; screenshots draw it once more.

namespace tuft {

class Draw2D;

void DrawSceneFrame(Draw2D& draw);

}  // namespace tuft
