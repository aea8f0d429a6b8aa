#pragma once
// Material: how a renderer's surface looks: base colour (its alpha is the surface's opacity
// when `transparent` is set), emission colour (lit only while the "_EMISSION" keyword is on),
// an optional texture with offset and scale for sheets and scrolling, and the draw queue.
// Materials are shared (std::shared_ptr) between renderers; MeshRenderer::material() gives an
// object a copy of its own.
//
// Code written against shader property names can use them: colours "_Color" and
// "_EmissionColor", texture "_MainTex" (offset and scale). Another name logs a warning and
// changes nothing.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/math/color.h"
#include "core/math/vec2.h"

namespace regolith {

class Material {
 public:
  static constexpr int kQueueOpaque = 2000;
  static constexpr int kQueueTransparent = 3000;
  // Transparent marks lying flat on the ground (blobs of shade): blended, but drawn before
  // anything else transparent and not sorted among it, so that all of them are one run of
  // instances instead of a draw each between the things that stand above them.
  static constexpr int kQueueGroundOverlay = 2500;

  std::string name;
  Color color = Color::white();
  Color emissionColor = Color::black();
  int texture = 0;  // backend texture handle; 0 = none
  Vec2 textureOffset{0, 0};
  Vec2 textureScale{1, 1};
  bool transparent = false;  // blended by color.a, drawn after opaque surfaces
  int renderQueue = -1;      // explicit draw order; -1: by `transparent`

  static std::shared_ptr<Material> Create(std::string name, const Color& color = Color::white());
  // A copy named "<name> (Instance)".
  std::shared_ptr<Material> Clone() const;

  int queue() const { return renderQueue >= 0 ? renderQueue : (transparent ? kQueueTransparent : kQueueOpaque); }

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  const std::vector<std::string>& keywords() const { return keywords_; }
  bool emissive() const { return IsKeywordEnabled("_EMISSION"); }

  bool SetColor(std::string_view property, const Color& value);
  Color GetColor(std::string_view property) const;
  bool SetTextureOffset(std::string_view property, const Vec2& value);
  bool SetTextureScale(std::string_view property, const Vec2& value);
  Vec2 GetTextureOffset(std::string_view property) const;
  Vec2 GetTextureScale(std::string_view property) const;

 private:
  Color* ColorProperty(std::string_view property, const char* action) const;
  bool IsMainTexture(std::string_view property, const char* action) const;

  std::vector<std::string> keywords_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace regolith
