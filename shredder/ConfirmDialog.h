// The "/v" question with the buttons Yes, No, Cancel and All. The system's
// message box has no All button, so the program carries its own dialog.
#pragma once

#include <windows.h>

#include <string>

#include "Shredder.h"

namespace Shredder {

// Modal; closing the dialog or a failure to show it counts as Cancel, so
// nothing is wiped without a yes.
TConfirmAnswer AskConfirm(HINSTANCE instance, const std::string& question);

}  // namespace Shredder
