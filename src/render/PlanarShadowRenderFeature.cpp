#include "render/PlanarShadowRenderFeature.h"

namespace {
// The renderer asset's own feature, made when the asset loads with the program.
[[maybe_unused]] PlanarShadowRenderFeature rendererAssetFeature;
}  // namespace
