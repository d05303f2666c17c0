#pragma once
// Triangles collected for drawing with one Draw2D::DrawGeometry call per texture. Clear keeps
// the buffers' memory, so a batch that has been filled once allocates nothing on later frames.
#include <cstddef>
#include <vector>

#include "engine/render/Draw2D.h"

namespace tuft {

class GeometryBatch {
 public:
  struct Buffer {
    TextureId texture;  // the empty id: untextured
    std::vector<Vertex2D> vertices;
    std::vector<int> indices;
    bool used = false;  // filled since the last Clear

    // Appends a vertex and gives its index, to build triangles with.
    int Add(const Vertex2D& vertex) {
      vertices.push_back(vertex);
      return static_cast<int>(vertices.size() - 1);
    }
    void Triangle(int a, int b, int c) {
      indices.push_back(a);
      indices.push_back(b);
      indices.push_back(c);
    }
    // Two triangles over the corners a, b, c, d in order round the quad.
    void Quad(int a, int b, int c, int d) {
      Triangle(a, b, c);
      Triangle(a, c, d);
    }
  };

  // The buffer of a texture, made on first use; buffers keep the order of their first use.
  Buffer& For(TextureId texture);
  // Empties every buffer; buffers left unused since the previous Clear are released.
  void Clear();
  // One DrawGeometry call per buffer that holds triangles; returns how many calls were made.
  int Submit(Draw2D& draw) const;

  const std::vector<Buffer>& Buffers() const { return buffers_; }
  Buffer& At(std::size_t index) { return buffers_[index]; }
  std::size_t TriangleCount() const;

 private:
  std::vector<Buffer> buffers_;
  std::size_t last_ = 0;  // the buffer For found last: shapes of one texture come in runs
};

}  // namespace tuft
