#pragma once
// Screenshot: turning a read-back frame into a PNG file. GL hands rows from the bottom up;
// image files start at the top, so rows are flipped before writing.
#include <cstdint>
#include <string>
#include <vector>

namespace regolith {

// Reverses the order of the rows of a width x height RGBA8 image in place.
void FlipRows(std::vector<uint8_t>& rgba, int width, int height);

// Writes rows from the top down as a PNG; false with a readable reason when it cannot.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string& error);

}  // namespace regolith
