/*
 * Reads plug-in records, whose value text is a set of name=value lines. PluginValue picks from
 * them the display name for a language, the numbered schema lines and the program name, and
 * MakePluginEntry puts these into one wash-list entry. ParseSchemaLine splits one schema line into
 * bar-ended fields and fills a TSchema by position: kind, sub-items flag, then key or folder, mask
 * and action. A registry root is recognised by a short text prefix taken from a fixed table.
 */
#include "PluginObjects.h"

#include "PathMacros.h"

namespace Purlex {
namespace {

#ifndef HKEY_DYN_DATA
// Defined only when the Windows headers leave it out, so that the HKDD prefix can still name a
// root.
#define HKEY_DYN_DATA ((HKEY)(ULONG_PTR)((LONG)0x80000006))
#endif

struct RootPrefix {
    const char* prefix;  // with its blank
    HKEY root;
};

// Each prefix carries its trailing blank, so "HKCUSoftware" matches no prefix and is read whole as
// a key path.
const RootPrefix kRootPrefixes[] = {
    {"HKCR ", HKEY_CLASSES_ROOT}, {"HKCU ", HKEY_CURRENT_USER},   {"HKLM ", HKEY_LOCAL_MACHINE},
    {"HKU ", HKEY_USERS},         {"HKCC ", HKEY_CURRENT_CONFIG}, {"HKDD ", HKEY_DYN_DATA},
};

// The fields of a schema line: each ends with "|"; an unterminated tail is dropped.
std::vector<std::string> SchemaFields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    // "R|SI|*|D|" gives R, SI, * and D; "a|b" gives only a, because b has no closing bar.
    for (std::size_t bar = line.find('|'); bar != std::string::npos; bar = line.find('|', start)) {
        fields.push_back(line.substr(start, bar - start));
        start = bar + 1;
    }
    return fields;
}

TSchemaAction ActionOf(const std::string& field) {
    if (field == "C") return saClear;
    if (field == "D") return saDelete;
    return saNone;
}

// A field without a known root prefix is all key path: cutting it at its first
// blank would wash a different key below the default root.
void SetRegistryKey(const std::string& field, TSchema& schema) {
    for (const RootPrefix& r : kRootPrefixes) {
        // A field shorter than the prefix compares unequal, so it falls through to the default
        // root.
        if (field.compare(0, std::char_traits<char>::length(r.prefix), r.prefix) == 0) {
            schema.RootKey = r.root;
            // The prefixes hold one blank, at their end, so the first blank is the prefix's own:
            // "HKCU Software\A" gives HKEY_CURRENT_USER and Software\A.
            schema.KeyPath = field.substr(field.find(' ') + 1);
            return;
        }
    }
    schema.RootKey = HKEY_LOCAL_MACHINE;
    schema.KeyPath = field;
}

}  // namespace

bool IsPluginObjectKey(const std::string& keyText) {
    // Both texts may occur anywhere in the key text.
    return keyText.find("wlitPlugin") != std::string::npos && keyText.find("disabled") == std::string::npos;
}

std::string PluginKeyOf(const std::string& keyText) {
    return keyText.substr(0, keyText.find('|'));
}

std::string PluginValue(const std::string& valueText, const std::string& name) {
    std::size_t start = 0;
    // The bound includes size, so a final empty line after a break is still examined before the
    // loop ends.
    while (start <= valueText.size()) {
        std::size_t end = valueText.find_first_of("\r\n", start);
        if (end == std::string::npos) end = valueText.size();
        const std::size_t length = end - start;
        // Length above the name's size guarantees the '=' position lies within the line; the value
        // itself may be empty. For "A=1\r\nB=2" and name B, the first line fails the name compare
        // and the second returns 2.
        if (length > name.size() && valueText[start + name.size()] == '=' &&
            valueText.compare(start, name.size(), name) == 0)
            return valueText.substr(start + name.size() + 1, length - name.size() - 1);
        if (end == valueText.size()) break;
        // CR LF is skipped as one break; a lone CR or LF as one character.
        start = end + (valueText.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return {};
}

std::string PluginDisplayName(const std::string& valueText, int lngId) {
    return PluginValue(valueText, "DisplayName_" + std::to_string(lngId));
}

std::vector<std::string> PluginSchemaLines(const std::string& valueText) {
    std::vector<std::string> lines;
    // Numbering starts at S0. A present but empty value, as in "S2=", ends the list just as a
    // missing one does.
    for (int n = 0;; ++n) {
        std::string name = "S";  // appended: GCC 12 warns falsely (-Wrestrict) on "S" + std::string
        std::string line = PluginValue(valueText, name.append(std::to_string(n)));
        if (line.empty()) return lines;
        lines.push_back(std::move(line));
    }
}

TWashListItem MakePluginEntry(const TPluginRecord& record, int lngId, bool selected) {
    TWashListItem entry;
    entry.Kind = wlkPlugin;
    entry.DisplayName = PluginDisplayName(record.ValueText, lngId);
    entry.PluginItem = TWashListPluginItem{PluginKeyOf(record.KeyText), PluginSchemaLines(record.ValueText),
                                           PluginValue(record.ValueText, "Program")};
    entry.Selected = selected;
    entry.Status = selected ? wlsNone : wlsDisabled;
    return entry;
}

TSchema ParseSchemaLine(const std::string& line) {
    const std::vector<std::string> fields = SchemaFields(line);
    // Fields are counted from 1; a field past the end reads as empty, so a short line yields an
    // empty mask and saNone.
    const auto field = [&](std::size_t n) { return n <= fields.size() ? fields[n - 1] : std::string(); };

    TSchema schema;
    const std::string kind = field(1);
    // Any other first field, an empty one included, gives skNone.
    schema.SchemaKind = kind == "R" ? skRegistry : kind == "F" ? skFiles : skNone;
    schema.IncludeSubitems = field(2) == "SI";
    std::size_t next = 3;
    // The key or folder field shifts the mask and action along by one: "R||HKCU Software\A|*|C|"
    // gives skRegistry, no sub-items, HKEY_CURRENT_USER, Software\A, mask * and saClear.
    if (schema.SchemaKind == skRegistry) SetRegistryKey(field(next++), schema);
    if (schema.SchemaKind == skFiles) schema.FilePath = ExpandPathMacros(field(next++));
    schema.ItemMask = field(next++);
    schema.SchemaAction = ActionOf(field(next));
    return schema;
}

}  // namespace Purlex
