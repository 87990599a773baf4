// The language file's tables, made from the parsed language sources.
// Portable (no Win32).
#pragma once

#include "LanguageSource.h"
#include "TQBWriter.h"

#include <string>
#include <vector>

namespace Purlex {

// Table "Contents" (iCountry, sLanguage, sCountry), one record per language
// in ascending iCountry order, then one table "MainForm (<sCountry>)" (Tag,
// Caption, Hint) per language in the same order. False when two sources share
// an iCountry or an sCountry, or when there is none.
bool BuildLanguageStore(std::vector<TLanguageSource> sources, TQBWriter& writer, std::string& error);

}  // namespace Purlex
