/*
 * Expands path macros by splitting the text into pieces, so a value once inserted is never scanned
 * for further macros. Macros() builds the list anew on each call: the identity macros, one macro
 * per shell-folder kind, then "%SystemRoot%\". A value's function runs only when its macro is
 * found.
 */
#include "PathMacros.h"

#include <windows.h>

#include <functional>
#include <vector>

#include "ProgramIdentity.h"
#include "RegistryRoots.h"
#include "ShellFolders.h"
#include "TextCase.h"

namespace Purlex {
namespace {

struct Macro {
    std::string text;
    std::function<std::string()> value;  // computed only when the macro occurs
};

// In the order they are tried.
std::vector<Macro> Macros() {
    std::vector<Macro> macros = {
        {"[ProgramTarget]", [] { return RootKeyName(HKEY_LOCAL_MACHINE); }},
        {"[ProgramTitle]", [] { return std::string(kProgramTitle); }},
        {"[ProgramLabel]", [] { return std::string(kProgramLabel); }},
        {"[ProgramTag]", [] { return std::string(kProgramTag); }},
        {"[ProgramVersion]", [] { return std::string(kProgramVersion); }},
        {"[ProgramVersionNumber]", [] { return std::to_string(kProgramVersionNumber); }},
    };
    for (int kind = 0; kind < kShellFolderKindCount; ++kind) {
        std::string macro = "[";
        macro.append(ShellFolderKindName(kind)).append("]");
        // The kind is captured by value, so each lambda keeps its own kind after the loop ends.
        macros.push_back({std::move(macro), [kind] { return GetShellFolder(kind); }});
    }
    macros.push_back({"%SystemRoot%\\", [] { return GetShellFolder(ftWindows32); }});
    return macros;
}

// A piece of the result: either still the input's own text, open to
// expansion, or an inserted value, which is never searched again.
struct Piece {
    std::string text;
    bool fromInput;
};

}  // namespace

std::string ExpandPathMacros(const std::string& text) {
    const std::string lowerInput = AsciiLower(text);
    std::vector<Piece> pieces = {{text, true}};
    for (const Macro& macro : Macros()) {
        // Testing the whole lowered input is enough, because macros are sought only in the input's
        // own text. The test skips all piece work for an absent macro.
        if (lowerInput.find(AsciiLower(macro.text)) == std::string::npos) continue;
        // Takes the first input piece holding the macro and splits it into the text before, the
        // value and the text after, then stops, so only the first occurrence is replaced. A macro
        // that would form only by joining text on both sides of an inserted value is not found.
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (!pieces[i].fromInput) continue;
            const std::size_t at = FindNoCase(pieces[i].text, macro.text);
            if (at == std::string::npos) continue;
            std::string after = pieces[i].text.substr(at + macro.text.size());
            pieces[i].text.resize(at);
            pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                          {Piece{macro.value(), false}, Piece{std::move(after), true}});
            break;
        }
    }
    std::string result;
    for (const Piece& piece : pieces)
        result += piece.text;
    return result;
}

}  // namespace Purlex
