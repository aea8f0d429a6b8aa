#pragma once
// UiDrawer: draws the interface's draw list (core/ui DrawItem, in order, later on top) and
// the developer overlay through Dear ImGui, used only as a 2D draw-list and font back end:
// no ImGui windows or widgets, no ImGui input (the game's input goes to its own InputSystem).
//
// Images are coloured rectangles or sprites from the SpriteAtlas (uploaded as GL textures by
// sprite id, again when a sprite's pixels are replaced), cropped from the right by their fill
// amount, or render textures (RawImage) as the renderer drew them this frame (from the
// GlRenderTargets it is shown; one not drawn yet is left out). Labels use DejaVu Sans loaded at a few pixel sizes (the
// nearest size at or above the asked one is scaled down), aligned in their rectangle line by line; without the font
// file it falls back to ImGui's built-in font, scaled.
//
// Owns the ImGui context, its GL back end, the glyph atlas texture and the sprite textures;
// needs the GL context current from Init until it is destroyed. Call BeginFrame, then Draw /
// drawList(), then EndFrame, which renders into the bound framebuffer.
#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/ui/draw_item.h"
#include "platform/desktop/ui_geometry.h"

struct ImDrawList;
struct ImFont;
struct ImGuiContext;

namespace regolith {

class GlRenderTargets;

class UiDrawer {
 public:
  // Looked for in order; the first that exists is used.
  static const std::vector<std::string>& FontCandidates();

  UiDrawer() = default;
  ~UiDrawer();
  UiDrawer(const UiDrawer&) = delete;
  UiDrawer& operator=(const UiDrawer&) = delete;

  bool Init(std::string& error);
  // Where the pictures of render textures are (the renderer's); none shows them as nothing.
  void ShowRenderTargets(const GlRenderTargets* targets) { targets_ = targets; }
  void BeginFrame(int width, int height, float deltaSeconds);
  void Draw(const std::vector<DrawItem>& items);
  void EndFrame();

  ImDrawList* drawList() const;
  ImFont* FontFor(float pixelSize) const;
  const std::string& fontPath() const { return fontPath_; }  // empty: the built-in font
  int drawCalls() const { return drawCalls_; }               // of the last EndFrame

  void DrawImage(const DrawItem& item);
  void DrawText(const DrawItem& item);
  // Top-left space text at a point (the overlay uses it).
  void DrawLabel(float x, float y, float size, uint32_t color, const std::string& text);

 private:
  struct SpriteTexture {
    GLuint texture = 0;
    const void* pixels = nullptr;  // the atlas buffer it was made from, to see replacements
    size_t bytes = 0;
    int width = 0;
    int height = 0;
  };
  GLuint SpriteTextureFor(int spriteId);
  bool CreateBackendObjects();
  void UploadFontAtlas();

  ImGuiContext* context_ = nullptr;
  bool backendReady_ = false;
  std::vector<std::pair<float, ImFont*>> fonts_;  // by pixel size, ascending
  std::string fontPath_;
  GLuint fontTexture_ = 0;  // the glyph atlas, one channel (UploadFontAtlas)
  std::unordered_map<int, SpriteTexture> sprites_;
  const GlRenderTargets* targets_ = nullptr;
  // Working lists of the draw calls, kept so a frame allocates nothing.
  std::vector<ImagePiece> pieces_;
  std::vector<std::string_view> lines_;
  std::vector<float> widths_, starts_;
  float height_ = 0;
  int drawCalls_ = 0;
};

}  // namespace regolith
