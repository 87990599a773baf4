// The layouts of the Tasks, Hot Keys and Options pages. Their controls hold
// options; the main window binds them to the options (OptionControls.h).
#pragma once

#include <vector>

#include "Page.h"

namespace Purlex {

const std::vector<TPageControl>& TasksPageLayout();
const std::vector<TPageControl>& HotKeysPageLayout();
const std::vector<TPageControl>& OptionsPageLayout();

}  // namespace Purlex
