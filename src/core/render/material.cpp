/*
 * Gives a material's plain fields a second way in, through shader property names, and keeps its
 * set of keywords. The setters and getters share two lookups, ColorProperty and IsMainTexture,
 * which accept the known names and log a warning for others. Setters report an unknown name by
 * returning false, getters by a default value.
 */
#include "core/render/material.h"

#include <algorithm>

#include "core/log/log.h"

namespace regolith {

std::shared_ptr<Material> Material::Create(std::string materialName, const Color& c) {
  auto m = std::make_shared<Material>();
  m->name = std::move(materialName);
  m->color = c;
  return m;
}

std::shared_ptr<Material> Material::Clone() const {
  // Copies every field, keywords included, but the texture is a handle, so both materials refer to
  // the same backend texture. Cloning a clone of "Rock" yields "Rock (Instance) (Instance)".
  auto m = std::make_shared<Material>(*this);
  m->name = name + " (Instance)";
  return m;
}

void Material::EnableKeyword(std::string_view keyword) {
  // Checking first keeps each keyword in the list at most once. Names are matched exactly,
  // including case.
  if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
  // Erasing a keyword that is not in the list leaves it unchanged.
  keywords_.erase(std::remove(keywords_.begin(), keywords_.end(), keyword), keywords_.end());
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

Color* Material::ColorProperty(std::string_view property, const char* action) const {
  // One lookup serves both SetColor and GetColor, so constness is cast away here; GetColor must
  // only read through the pointer.
  auto* self = const_cast<Material*>(this);
  if (property == "_Color") return &self->color;
  if (property == "_EmissionColor") return &self->emissionColor;
  Log::Warning("Material '" + name + "': " + action + " of unknown colour property '" + std::string(property) + "'");
  return nullptr;
}

bool Material::IsMainTexture(std::string_view property, const char* action) const {
  if (property == "_MainTex") return true;
  Log::Warning("Material '" + name + "': " + action + " of unknown texture property '" + std::string(property) + "'");
  return false;
}

bool Material::SetColor(std::string_view property, const Color& value) {
  Color* c = ColorProperty(property, "SetColor");
  if (c) *c = value;
  return c != nullptr;
}

Color Material::GetColor(std::string_view property) const {
  const Color* c = ColorProperty(property, "GetColor");
  return c ? *c : Color::black();
}

bool Material::SetTextureOffset(std::string_view property, const Vec2& value) {
  if (!IsMainTexture(property, "SetTextureOffset")) return false;
  textureOffset = value;
  return true;
}

bool Material::SetTextureScale(std::string_view property, const Vec2& value) {
  if (!IsMainTexture(property, "SetTextureScale")) return false;
  textureScale = value;
  return true;
}

Vec2 Material::GetTextureOffset(std::string_view property) const {
  return IsMainTexture(property, "GetTextureOffset") ? textureOffset : Vec2{};
}

Vec2 Material::GetTextureScale(std::string_view property) const {
  // An unknown name reads as a scale of one, which leaves texture coordinates as they are, where
  // zero would collapse them.
  return IsMainTexture(property, "GetTextureScale") ? textureScale : Vec2::one();
}

}  // namespace regolith
