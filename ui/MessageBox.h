// The program's own questions, in the skin of its windows. At most one is
// open at a time: a question asked while one is open is answered at once
// (false, or Cancel) and brings the open one to the front.
#pragma once

#include <string>

#include "WashHost.h"

namespace Purlex {

// Ids of the answer buttons (the deletion question's All has its own).
inline constexpr int kAllButtonId = 20;

// Modal; true exactly when the box was closed with its OK button. Any other
// way of closing it (the cancel button, Escape, the close command) is false.
bool ShowMessageBox(const std::string& text, const std::string& okCaption = "Ok",
                    const std::string& cancelCaption = "Cancel");
// ShowMessageBox with the captions "Yes" and "No" (texts 655, 656) of the
// windows' language; true for Yes.
bool ConfirmYesNo(const std::string& question);
// The deletion question: Yes, No, Cancel and All (texts 3000 to 3003). Closed
// any other way it is Cancel; asked while a question is open, Cancel too.
TPromptAnswer AskDeleteQuestion(const std::string& question);

// Whether a question is open now.
bool MessageBoxOpen();

}  // namespace Purlex
