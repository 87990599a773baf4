// The command's text in the user's language.
#pragma once

#include <string>

namespace ShellExt {

// Text 1019 ("Shred with Purlex") of Purlex.lng in `folder`, in the language
// the user chose in Purlex (its settings file there), else that of the
// Windows regional settings; English when the file or the text is missing.
std::string ShredMenuText(const std::string& folder);

}  // namespace ShellExt
