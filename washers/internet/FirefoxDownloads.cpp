/*
 * Reads the Firefox download list as raw text, splits it into lines and pulls a file path out of
 * each line that holds the file marker. DownloadEntryPath finds the marker and the closing on a
 * lowercased copy of the line but cuts the path from the original line, so the path keeps its
 * letter case. DownloadedFiles keeps only full paths that are not existing folders.
 */
#include "FirefoxDownloads.h"

#include <windows.h>

#include "Erasix.h"
#include "TextCase.h"
#include "WalkSteps.h"
#include "WinHandle.h"

namespace Purlex {

namespace {

constexpr char kMarker[] = "<nc:file rdf:resource=\"";
constexpr char kClosing[] = "\"/>";

// The lines of a text file; a line ends at CR LF, LF or CR.
std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    Erasix::UniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    // A file that cannot be opened yields no lines.
    if (!file) return lines;
    std::string text;
    char buffer[16384];
    DWORD got = 0;
    // Reads until a read returns 0 bytes at the end of the file; a failing read stops with the
    // text read so far.
    while (ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr) && got > 0)
        text.append(buffer, got);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        // CR LF is skipped as one break, a lone CR or LF as one. For "a\r\nb", end is 1 and
        // text[2] is '\n', so start becomes 3 and the next line is "b". "a\n\nb" gives an empty
        // middle line, and a break at the very end adds no empty last line.
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

}  // namespace

std::optional<std::string> DownloadEntryPath(const std::string& line) {
    const std::string lower = AsciiLower(line);
    const std::size_t marker = lower.find(kMarker);
    if (marker == std::string::npos) return std::nullopt;
    // The minus one drops the terminating null, so start falls just after the opening quote.
    const std::size_t start = marker + sizeof kMarker - 1;
    const std::size_t end = lower.find(kClosing, start);
    if (end == std::string::npos) return std::string();
    return line.substr(start, end - start);
}

std::vector<std::string> DownloadedFiles(const std::string& listPath) {
    std::vector<std::string> files;
    for (const auto& line : ReadLines(listPath)) {
        const auto path = DownloadEntryPath(line);
        // A relative path would be taken from the current folder.
        if (path && IsFullPath(*path) && !Erasix::FolderExists(*path)) files.push_back(*path);
    }
    return files;
}

}  // namespace Purlex
