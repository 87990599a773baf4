// The Firefox download list (downloads.rdf): the files it names.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Purlex {

// The path a line of the list names: the text after the marker
// `<nc:file rdf:resource="` up to the first `"` directly followed by `/>`,
// both found without regard to case. Nothing for a line without the marker;
// empty when the closing is missing.
std::optional<std::string> DownloadEntryPath(const std::string& line);

// The downloaded files the list at `listPath` names, in list order: only full
// paths that are not folders (the list only ever leads to deleting files).
// Empty when the file is missing or names nothing.
std::vector<std::string> DownloadedFiles(const std::string& listPath);

}  // namespace Purlex
