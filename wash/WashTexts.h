// The size and count texts of the wash status view and the progress label.
#pragma once

#include <cstdint>
#include <string>

namespace Purlex {

// "0 Kb", "0.49 Kb" (under 1024 bytes), "340 Kb", "12 Mb", "3 Gb".
std::string SizeToText(std::uint32_t bytes);
// Count, "/" and SizeToText of bytes: "12/340 Kb".
std::string EntriesText(std::int32_t count, std::uint32_t bytes);
// Fits a text into the progress label (60 characters): a path keeps its
// drive and its last folders ("C:\..\Last\Folders\file"), other text its end.
std::string ShortenForLabel(const std::string& text);

}  // namespace Purlex
