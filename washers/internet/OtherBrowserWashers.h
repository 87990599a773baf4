// Opera's objects and the histories of the six browsers built on the Internet
// Explorer engine (Advanced Browser, Avant Browser, Enigma Browser, Maxthon,
// NetCaptor, SlimBrowser): their own files and registry values only.
#pragma once

#include "Washer.h"

namespace Purlex {

// Serves the six Opera objects in every profile two levels below the
// application-data folder's "Opera\" that holds a "cache4\" folder.
bool WashOpera(const WasherCall& call);
bool WashAdvancedBrowser(const WasherCall& call);
bool WashAvantBrowser(const WasherCall& call);
bool WashEnigmaBrowser(const WasherCall& call);
bool WashMaxthon(const WasherCall& call);
bool WashNetCaptor(const WasherCall& call);
bool WashSlimBrowser(const WasherCall& call);

void RegisterOtherBrowserWashers(WasherTable& table);

}  // namespace Purlex
