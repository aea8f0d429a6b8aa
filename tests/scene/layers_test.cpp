// The layer table: names to layers and masks, and unknown names logged once however often they
// are asked for.
#include <gtest/gtest.h>

#include "core/log/capture_sink.h"
#include "core/scene/layers.h"

namespace regolith {
namespace {

TEST(Layers, NamesGiveTheProjectsLayersAndMasks) {
  EXPECT_EQ(Layers::NameToLayer("House"), kHouseLayer);
  EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), kIgnoreRaycastLayer);
  EXPECT_EQ(Layers::LayerToName(kCamCubeLayer), "CamCube");
  EXPECT_EQ(Layers::NameToLayer("PlayerPreview"), kPlayerPreviewLayer);
  EXPECT_EQ(LayerMask::GetMask({"House", "CamCube"}), LayerMask::Of(kHouseLayer) | LayerMask::Of(kCamCubeLayer));
}

TEST(Layers, AnUnknownNameIsLoggedOnceAndAddsNothingToAMask) {
  ScopedLogCapture log(StderrDuringCapture::Silence);
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(Layers::NameToLayer("Hosue"), -1);
    EXPECT_EQ(LayerMask::GetMask({"House", "Hosue"}), LayerMask::Of(kHouseLayer));
    EXPECT_EQ(LayerMask::GetMask({""}), LayerMask::Nothing());
  }
  EXPECT_EQ(log->Count(LogLevel::Error, "unknown layer \"Hosue\""), 1);
  EXPECT_EQ(log->Count(LogLevel::Error, "unknown layer \"\""), 1);
  EXPECT_EQ(log->Count(""), 2);
}

}  // namespace
}  // namespace regolith
