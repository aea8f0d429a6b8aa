#include "platform/desktop/ui_drawer.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>

#include "core/log/log.h"
#include "core/ui/sprite_atlas.h"
#include "platform/desktop/gl_render_targets.h"
#include "platform/desktop/gl_texture_cache.h"
#include "platform/desktop/ui_geometry.h"

namespace regolith {

namespace {

constexpr float kFontSizes[] = {16.0f, 32.0f, 64.0f};

// Latin with its supplements and extensions, punctuation, arrows and a few symbols.
const ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2010, 0x205E, 0x2190, 0x21FF,
                                0x2200, 0x22FF, 0x25A0, 0x25FF, 0x2600, 0x26FF, 0};

ImU32 ToImColor(const Color& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

}  // namespace

const std::vector<std::string>& UiDrawer::FontCandidates() {
  static const std::vector<std::string> paths = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/dejavu/DejaVuSans.ttf",
      "/usr/local/share/fonts/DejaVuSans.ttf",
  };
  return paths;
}

UiDrawer::~UiDrawer() {
  for (auto& [id, s] : sprites_) glDeleteTextures(1, &s.texture);
  if (fontTexture_) glDeleteTextures(1, &fontTexture_);
  if (!context_) return;
  ImGui::SetCurrentContext(context_);
  if (backendReady_) ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext(context_);
}

bool UiDrawer::Init(std::string& error) {
  IMGUI_CHECKVERSION();
  context_ = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini next to the game
  io.LogFilename = nullptr;
  io.ConfigFlags |= ImGuiConfigFlags_NoMouse | ImGuiConfigFlags_NoMouseCursorChange;

  std::error_code ec;
  for (const std::string& path : FontCandidates()) {
    if (!std::filesystem::exists(path, ec)) continue;
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 1;
    for (float size : kFontSizes) {
      ImFont* font = io.Fonts->AddFontFromFileTTF(path.c_str(), size, &config, kGlyphRanges);
      if (!font) break;
      fonts_.emplace_back(size, font);
    }
    if (fonts_.size() == std::size(kFontSizes)) {
      fontPath_ = path;
      break;
    }
    io.Fonts->Clear();
    fonts_.clear();
  }
  if (fonts_.empty()) {
    Log::Info("Interface font DejaVuSans.ttf not found; using the built-in font");
    ImFont* font = io.Fonts->AddFontDefault();
    fonts_.emplace_back(font->FontSize, font);
  }

  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
    error = "the interface renderer could not start (OpenGL 3.3 back end)";
    return false;
  }
  backendReady_ = true;
  if (!CreateBackendObjects()) {
    error = "the interface renderer could not start (its shaders did not build)";
    return false;
  }
  UploadFontAtlas();
  return true;
}

bool UiDrawer::CreateBackendObjects() {
  // The back end makes its font texture with its shaders, as RGBA: a glyph atlas of 2048 x 2048
  // would cost 16 MiB there and 16 more in ImGui's copy. It is given a scratch atlas (ImGui's
  // small built-in font) for that, and its texture is dropped again; UploadFontAtlas makes the
  // real one.
  ImGuiIO& io = ImGui::GetIO();
  ImFontAtlas* fonts = io.Fonts;
  ImFontAtlas scratch;
  io.Fonts = &scratch;
  const bool made = ImGui_ImplOpenGL3_CreateDeviceObjects();
  ImGui_ImplOpenGL3_DestroyFontsTexture();
  io.Fonts = fonts;
  return made;
}

void UiDrawer::UploadFontAtlas() {
  // Glyphs are coverage only: one byte a texel, read by the back end's shader as white with that
  // alpha (the swizzle), which is what its RGBA atlas held. The pixels and the font files are
  // ImGui's to drop once the texture has them; the glyph tables stay for laying out text.
  ImFontAtlas& fonts = *ImGui::GetIO().Fonts;
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  fonts.GetTexDataAsAlpha8(&pixels, &width, &height);
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glGenTextures(1, &fontTexture_);
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  fonts.SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(fontTexture_)));
  fonts.ClearTexData();
  fonts.ClearInputData();
}

ImFont* UiDrawer::FontFor(float pixelSize) const {
  for (const auto& [size, font] : fonts_)
    if (size >= pixelSize) return font;
  return fonts_.back().second;
}

ImDrawList* UiDrawer::drawList() const { return ImGui::GetForegroundDrawList(); }

void UiDrawer::BeginFrame(int width, int height, float deltaSeconds) {
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1)));
  io.DisplayFramebufferScale = ImVec2(1, 1);  // everything is in drawable pixels already
  io.DeltaTime = deltaSeconds > 0 ? deltaSeconds : 1.0f / 60.0f;
  height_ = static_cast<float>(height);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
}

void UiDrawer::EndFrame() {
  ImGui::Render();
  ImDrawData* data = ImGui::GetDrawData();
  drawCalls_ = 0;
  for (int i = 0; i < data->CmdListsCount; ++i) drawCalls_ += data->CmdLists[i]->CmdBuffer.Size;
  ImGui_ImplOpenGL3_RenderDrawData(data);
}

void UiDrawer::Draw(const std::vector<DrawItem>& items) {
  for (const DrawItem& item : items) {
    if (item.color.a <= 0.0f) continue;
    if (item.kind == DrawItem::Kind::Image)
      DrawImage(item);
    else
      DrawText(item);
  }
}

void UiDrawer::DrawImage(const DrawItem& item) {
  const CroppedImage c = CropByFill(ToTopLeft(item.rect, height_), item.fill);
  if (c.box.width() <= 0 || c.box.height() <= 0) return;
  const ImVec2 p0(c.box.x0, c.box.y0), p1(c.box.x1, c.box.y1);
  if (item.renderTexture) {
    // Rows of a drawn texture run from the bottom, ImGui's texture coordinates from the top.
    if (const GLuint texture = targets_ ? targets_->ColorOf(item.renderTexture) : 0)
      drawList()->AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture)), p0, p1, ImVec2(0, 1),
                           ImVec2(c.u1, 0), ToImColor(item.color));
    return;
  }
  const GLuint texture = item.sprite ? SpriteTextureFor(item.sprite.id) : 0;
  const SpritePicture* picture = texture && item.border > 0 ? SpriteAtlas::Get(item.sprite) : nullptr;
  if (picture) {
    // A nine-slice, on whole pixels (its edges as sharp on every side, its corners the same size),
    // clipped to the part the fill amount shows when that is not all of it.
    const auto id = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture));
    const TopLeftBox whole = SnapToPixels(ToTopLeft(item.rect, height_));
    const TopLeftBox shown = SnapToPixels(CropByFill(whole, item.fill).box);
    const bool clipped = shown.x1 < whole.x1;
    if (clipped) drawList()->PushClipRect(ImVec2(shown.x0, shown.y0), ImVec2(shown.x1, shown.y1), true);
    const float border = static_cast<float>(picture->border);
    NineSlice(whole, item.border, border / static_cast<float>(picture->width),
              border / static_cast<float>(picture->height), pieces_);
    for (const ImagePiece& piece : pieces_)
      drawList()->AddImage(id, ImVec2(piece.box.x0, piece.box.y0), ImVec2(piece.box.x1, piece.box.y1),
                           ImVec2(piece.u0, piece.v0), ImVec2(piece.u1, piece.v1), ToImColor(item.color));
    if (clipped) drawList()->PopClipRect();
  } else if (texture)
    drawList()->AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture)), p0, p1, ImVec2(0, 0),
                         ImVec2(c.u1, 1), ToImColor(item.color));
  else
    drawList()->AddRectFilled(p0, p1, ToImColor(item.color));
}

void UiDrawer::DrawText(const DrawItem& item) {
  if (item.text.empty() || item.fontSize <= 0) return;
  ImFont* font = FontFor(item.fontSize);
  const TopLeftBox box = ToTopLeft(item.rect, height_);
  SplitLines(item.text, lines_);
  widths_.clear();
  for (std::string_view line : lines_)
    widths_.push_back(font->CalcTextSizeA(item.fontSize, FLT_MAX, 0.0f, line.data(), line.data() + line.size()).x);
  const float lineHeight = item.fontSize;
  LineStartsX(box, widths_, item.alignment, starts_);
  float y = BlockTopY(box, lineHeight * static_cast<float>(lines_.size()), item.alignment);
  const ImU32 color = ToImColor(item.color);
  for (size_t i = 0; i < lines_.size(); ++i, y += lineHeight)
    drawList()->AddText(font, item.fontSize, ImVec2(std::round(starts_[i]), std::round(y)), color, lines_[i].data(),
                        lines_[i].data() + lines_[i].size());
}

void UiDrawer::DrawLabel(float x, float y, float size, uint32_t color, const std::string& text) {
  drawList()->AddText(FontFor(size), size, ImVec2(x, y), color, text.c_str());
}

GLuint UiDrawer::SpriteTextureFor(int spriteId) {
  const SpritePicture* picture = SpriteAtlas::Get(Sprite{spriteId});
  if (!picture || picture->width <= 0 || picture->height <= 0) return 0;
  SpriteTexture& s = sprites_[spriteId];
  if (!s.texture || s.pixels != picture->pixels.data() || s.bytes != picture->pixels.size() ||
      s.width != picture->width || s.height != picture->height) {
    // Atlas rows run from the top, and so do ImGui's texture coordinates: upload as is.
    const bool nineSlice = picture->border > 0;
    GlTextureCache::UploadRgba(s.texture, picture->width, picture->height, picture->pixels.data(), false, !nineSlice);
    if (nineSlice) {
      // Its border is drawn at about one texel a pixel (half as many pixels on the smallest
      // screens): plain bilinear keeps its edges and corners sharp where the smaller copies of
      // a mipmap would blur them by a pixel.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    s.pixels = picture->pixels.data();
    s.bytes = picture->pixels.size();
    s.width = picture->width;
    s.height = picture->height;
  }
  return s.texture;
}

}  // namespace regolith
