/*
 * Collects vertices and indices per texture in a list searched linearly, so that Submit can pass
 * each texture's triangles on in one call. Draw order is the order in which textures were first
 * asked for and are still kept.
 */
#include "engine/render/GeometryBatch.h"

#include <algorithm>

namespace tuft {

GeometryBatch::Buffer& GeometryBatch::For(TextureId texture) {
  if (last_ < buffers_.size() && buffers_[last_].texture == texture) {
    buffers_[last_].used = true;
    return buffers_[last_];
  }
  for (std::size_t i = 0; i < buffers_.size(); ++i) {
    if (buffers_[i].texture == texture) {
      last_ = i;
      buffers_[i].used = true;
      return buffers_[i];
    }
  }
  // Growing the list may move every buffer, so a reference from an earlier For must not be used
  // after this.
  buffers_.push_back(Buffer{texture, {}, {}, true});
  last_ = buffers_.size() - 1;
  return buffers_.back();
}

void GeometryBatch::Clear() {
  // A texture that was not drawn for a whole frame lets its memory go; one drawn every frame
  // keeps its buffers.
  buffers_.erase(
      std::remove_if(buffers_.begin(), buffers_.end(), [](const Buffer& b) { return !b.used; }),
      buffers_.end());
  for (Buffer& buffer : buffers_) {
    buffer.vertices.clear();
    buffer.indices.clear();
    buffer.used = false;
  }
  // The erase may have shifted buffers; For checks this index before trusting it.
  last_ = 0;
}

int GeometryBatch::Submit(Draw2D& draw) const {
  int calls = 0;
  for (const Buffer& buffer : buffers_) {
    if (buffer.indices.empty()) continue;
    draw.DrawGeometry(buffer.vertices, buffer.indices, buffer.texture);
    ++calls;
  }
  return calls;
}

std::size_t GeometryBatch::TriangleCount() const {
  std::size_t triangles = 0;
  for (const Buffer& buffer : buffers_) triangles += buffer.indices.size() / 3;
  return triangles;
}

}  // namespace tuft
