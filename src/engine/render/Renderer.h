#pragma once
// Base of the components that draw an object in the world through the main camera. A renderer
// joins the world draw list in OnEnable and leaves it in OnDisable; it is drawn in its band of
// RenderOrder plus its sorting order, batched with every renderer of the same order. Renderers
// need no per-frame hook.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/WorldDrawList.h"

namespace tuft {

class Renderer : public Component, public WorldDrawable {
  TUFT_COMPONENT_BASE(Renderer)
 public:
  Renderer() { UseFrameHooks(0); }
  // A copy shares the material; its own material copy is made afresh on first use.
  Renderer(const Renderer& other);

  const std::shared_ptr<tuft::Material>& SharedMaterial() const { return sharedMaterial_; }
  void SetSharedMaterial(std::shared_ptr<tuft::Material> material);
  // This renderer's own material: a copy of the shared one, made on the first call (and after
  // SetSharedMaterial), so changing it changes no other renderer.
  const std::shared_ptr<tuft::Material>& MaterialInstance();

  int SortingOrder() const { return sortingOrder_; }
  // Moves the renderer to another order within its band.
  void SetSortingOrder(int order);
  // The RenderOrder band this kind of renderer draws in.
  virtual int Band() const = 0;
  int DrawOrder() const { return Band() + sortingOrder_; }
  // Whether the last drawn frame put the renderer on screen (false when culled or not drawn).
  bool IsVisible() const { return visible_; }

  // Retained triangles (see WorldDrawList), for renderers whose owner reports every move: they
  // are made again only after MarkGeometryChanged (the renderer's own setters call it), and at
  // every frame while the geometry is live. A copy is retained as its original is.
  bool GeometryRetained() const { return retained_; }
  void SetGeometryRetained(bool retained);
  void MarkGeometryChanged() { registration_.MarkChanged(); }
  void SetGeometryLive(bool live) { registration_.SetLive(live); }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The shared material's colour and texture, or white and untextured without one.
  Color MaterialColor() const;
  TextureId MaterialTexture() const;
  void MarkVisible(bool visible) { visible_ = visible; }

 private:
  std::shared_ptr<tuft::Material> sharedMaterial_;
  bool ownsInstance_ = false;
  int sortingOrder_ = 0;
  bool visible_ = false;
  bool retained_ = false;
  WorldDrawRegistration registration_;
};

}  // namespace tuft
