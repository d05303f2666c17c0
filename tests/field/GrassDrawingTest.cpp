// The field's blades keep their triangles between frames, and a still field is drawn as one copy
// of a captured layer: what a frame draws must be what drawing every blade afresh shows, through
// cuts, regrowth (stepped and deferred), its end, recolouring and a moved camera, while only the
// blades that changed are made again.
#include <memory>
#include <string>

#include "FieldFixture.h"
#include "engine/backend/OffscreenCanvas.h"
#include "engine/backend/SceneFrame.h"
#include "engine/render/GeometryBatch.h"
#include "engine/render/Material.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/ViewProjection.h"
#include "engine/render/WorldDrawList.h"

namespace tuft::fieldtest {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 160;

class GrassDrawingTest : public FieldTest {
 protected:
  void SetUp() override {
    std::string error;
    kept = OffscreenCanvas::Create(kWidth, kHeight, error);
    fresh = OffscreenCanvas::Create(kWidth, kHeight, error);
    ASSERT_TRUE(kept && fresh) << error;
    camera = TopCamera(5);
    field = Field({8, 8}, {1, 1}, camera);
    prefab = BladeTemplate();
    field->GenerateGrass(*prefab);
    order = field->Grasses().front()->meshRenderer->DrawOrder();
  }

  // Draws a frame both ways; the number of pixels that differ.
  int Differences() {
    DrawSceneFrame(kept->Draw());
    Draw2D& draw = fresh->Draw();
    draw.Clear(camera->BackgroundColor());
    const ViewProjection view = ViewProjection::FromCamera(*camera, kWidth, kHeight);
    GeometryBatch batch;
    WorldDrawList::Main().BuildOrder(order, view, batch);
    batch.Submit(draw);
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) differing += kept->PixelAt(x, y) == fresh->PixelAt(x, y) ? 0 : 1;
    }
    return differing;
  }
  std::size_t Rebuilt() const { return WorldDrawList::Main().LastStats(order).rebuilt; }

  std::unique_ptr<OffscreenCanvas> kept;
  std::unique_ptr<OffscreenCanvas> fresh;
  Camera* camera = nullptr;
  GrassField* field = nullptr;
  Grass* prefab = nullptr;
  int order = 0;
};

TEST_F(GrassDrawingTest, KeptTrianglesDrawWhatAFreshBuildDraws) {
  EXPECT_EQ(Differences(), 0);
  int blades = 0;
  const tuft::Pixel background = kept->PixelAt(0, 0);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) blades += kept->PixelAt(x, y) == background ? 0 : 1;
  }
  ASSERT_GT(blades, 64 * 5) << "the blades are in view";
  EXPECT_EQ(Rebuilt(), 64u) << "the first frame builds every blade";
  EXPECT_EQ(Differences(), 0);
  EXPECT_EQ(Rebuilt(), 0u) << "a still field builds nothing";
  EXPECT_EQ(Differences(), 0);
  EXPECT_TRUE(WorldDrawList::Main().LastStats(order).fromLayer) << "and is drawn as one copy";
  EXPECT_EQ(Differences(), 0);

  field->CutRandomGrass(5);
  EXPECT_EQ(Differences(), 0) << "cut";
  Frames(1);
  EXPECT_EQ(Differences(), 0) << "regrowing";
  EXPECT_EQ(Rebuilt(), 5u) << "only the regrowing blades";
  for (int i = 0; i < 3; ++i) {
    Frames(1);
    EXPECT_EQ(Differences(), 0) << "regrowing, frame " << i;
  }
  Grass& first = *field->Grasses().front();
  first.UpdateColor(Material::Create(Color(0.9f, 0.2f, 0.1f)));
  EXPECT_EQ(Differences(), 0) << "recoloured";
  Frames(12);  // past the one-second regrowth
  EXPECT_EQ(Differences(), 0) << "grown again";
  EXPECT_EQ(Differences(), 0);
  EXPECT_EQ(Rebuilt(), 0u) << "grown blades are still again";
  EXPECT_EQ(Differences(), 0);

  camera->transform().SetPosition({1.5f, 20, 0});
  EXPECT_EQ(Differences(), 0) << "the camera moved";
  first.gameObject().SetActive(false);
  EXPECT_EQ(Differences(), 0) << "a blade gone";
  field->GenerateGrass(*prefab);
  EXPECT_EQ(Differences(), 0) << "a new field";
}

}  // namespace
}  // namespace tuft::fieldtest
