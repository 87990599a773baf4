// Shared fixture of the wash run tests: a recording host, fresh wash flags and
// options, an activity log in a scratch folder and the library's washers.
#pragma once

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "ActivityLog.h"
#include "Erasix.h"
#include "RecordingWashHost.h"
#include "Scratch.h"
#include "Washer.h"

namespace WashTest {

// Every line of `lines` (a test window's, say) that contains `part`.
inline std::vector<std::string> LinesWith(const std::vector<std::string>& lines, const std::string& part) {
    std::vector<std::string> found;
    for (const auto& line : lines)
        if (line.find(part) != std::string::npos) found.push_back(line);
    return found;
}

class WashRunFixture : public ::testing::Test {
protected:
    WashRunFixture() { run_.Window = &host_; }

    static Purlex::TWashListItem BuiltIn(Purlex::TWashListItemType type, bool selected = true) {
        Purlex::TWashListItem item;
        item.ItemType = type;
        item.Selected = selected;
        item.DisplayName = Purlex::ItemTypeNames[type];
        return item;
    }

    // The log's text after its start line.
    std::string LogAfterStart() const {
        const std::string text = TestSupport::ReadBytes(log_.Path());
        const std::size_t end = text.find("\r\n");
        return end == std::string::npos ? text : text.substr(end + 2);
    }

    // A test's own washer for an object, which counts as present.
    void Use(Purlex::TWashListItemType type, Purlex::Washer washer) {
        table_.Register(type, std::move(washer), [] { return true; });
    }

    // Runs a registered washer on one entry, as the driver would, on row 0.
    bool CallWasher(const Purlex::TWashListItem& item) {
        const Purlex::Washer* washer = table_.Find(item);
        if (!washer) {
            ADD_FAILURE() << "no washer for " << item.DisplayName;
            return false;
        }
        return (*washer)(Purlex::WasherCall{run_, item, 0});
    }

    TestSupport::ScratchDir dir_{"wash run"};
    Purlex::RecordingWashHost host_;
    Purlex::WashState state_;
    Purlex::ActivityLog log_{dir_ / Purlex::kLogFileName};
    Purlex::TOptions options_{.WashBlurMode = Purlex::kNoWashLevel};
    Purlex::WashRun run_{host_, state_, log_, options_};
    Purlex::WasherTable table_;
};

// "hh:mm:ss" as a pattern.
inline const std::string kClock = "[0-2][0-9]:[0-5][0-9]:[0-5][0-9]";

// Regex-quotes a literal text.
inline std::string Literal(const std::string& text) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(text, special, R"(\$&)");
}

inline bool Matches(const std::string& text, const std::string& pattern) {
    return std::regex_match(text, std::regex(pattern));
}

}  // namespace WashTest
