#pragma once
// The outlines a ShapeRenderer draws, seen from above.
namespace tuft {

enum class Shape {
  Tuft,  // a few grass blades leaning up the screen; their length follows the object's height
  Disc,  // a filled circle; with teeth, a saw blade with a hub
  Ring,  // a circle's rim
  Quad,  // a filled rectangle, textured when the material has a texture
  Box,   // a rectangle, filled or as an outline (walls, the ground)
};

}  // namespace tuft
