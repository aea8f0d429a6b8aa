/*
 * Turns a frame of RGBA8 pixels, four bytes each, into a PNG on disk. FlipRows reverses the row
 * order in place, and WritePng checks the size and folder before encoding. WritePng does not flip,
 * so bottom-up pixels must go through FlipRows first.
 */
#include "platform/desktop/screenshot.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace regolith {

void FlipRows(std::vector<uint8_t>& rgba, int width, int height) {
  const size_t row = static_cast<size_t>(width) * 4;
  if (rgba.size() < row * static_cast<size_t>(height)) return;
  // With height 3, rows 0 and 2 swap and row 1 stays.
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(top)),
                     rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(top + 1)),
                     rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(bottom)));
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string& error) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    error = "no frame to save";
    return false;
  }
  std::error_code ec;
  const auto folder = std::filesystem::path(path).parent_path();
  if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
    error = "the folder \"" + folder.string() + "\" does not exist";
    return false;
  }
  // The writer reports only success or failure, so errno is cleared first to keep an older error
  // out of the message.
  errno = 0;
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    error = errno ? std::strerror(errno) : "the file could not be written";
    return false;
  }
  return true;
}

}  // namespace regolith
