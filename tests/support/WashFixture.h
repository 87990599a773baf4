// Shared fixture: a real scratch folder, a recording host and fresh wash flags.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Erasix.h"
#include "RecordingWashHost.h"
#include "Scratch.h"
#include "WashContext.h"
#include "WashLevels.h"
#include "WashRunFixture.h"

namespace WashTest {

using Names = std::vector<std::string>;

class WashFixture : public ::testing::Test {
protected:
    void SetUp() override { state_.Wipe = Purlex::WashLevelSettings(0); }

    // Every test line that contains `part`.
    Names LinesWith(const std::string& part) const { return WashTest::LinesWith(host_.TestLines, part); }

    TestSupport::ScratchDir dir_{"wash walk"};
    Purlex::RecordingWashHost host_;
    Purlex::WashState state_;
    Purlex::WashContext ctx_{host_, state_};
    Purlex::WashTally tally_;
};

}  // namespace WashTest
