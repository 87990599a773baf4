// The options as the Tasks, Hot Keys and Options pages show them: a load
// ticks the boxes and sets the fields, a save reads them back.
#pragma once

#include "Options.h"
#include "Page.h"

namespace Purlex {

struct TOptionPages {
    TPage& Tasks;
    TPage& HotKeys;
    TPage& Options;
};

// Sets every control from the options, without running the controls' click
// handling. The wash level list must hold its eight items.
void ShowOptions(const TOptions& options, TOptionPages pages);
// Reads every control back into the options.
void ReadShownOptions(TOptionPages pages, TOptions& options);

}  // namespace Purlex
