// The mail program's side of the mail washers: whether it runs, and where its
// stores are. Nothing here changes the file system or the registry.
#pragma once

#include <string>
#include <vector>

namespace Purlex {

// Top-level window classes of the mail program's main window, newer first.
inline constexpr char kMailWindowClass[] = "ThorBrowserWndClass";
inline constexpr char kOldMailWindowClass[] = "Outlook Express Browser Class";

// The mail program has its main window open.
bool IsOutlookExpressRunning();

// "Default User ID" of HKCU "Identities"; empty when there is none.
std::string OutlookExpressIdentity();
// The "Store Root" of each Outlook Express version of the identity, as stored
// (variables not expanded), in registry order; empty values are left out.
std::vector<std::string> OutlookExpressStoreRoots(const std::string& identity);
// The identity's own store folder, relative to ftLocalAppData, with a trailing backslash.
std::string OutlookExpressIdentityFolder(const std::string& identity);
// The default identity has an Outlook Express store folder: a "Store Root" of
// one of its Outlook Express versions, or its folder below ftLocalAppData.
bool OutlookExpressStoreExists();

// The store folders of the current user, each once (letter case ignored), with
// a trailing backslash: the "Store Root" of each version of the default
// identity, the identity's folder below the local application data, the old
// program's "Store Root" + "\Mail\", and "Microsoft\Outlook Express\Mail\" of
// the application data. Only existing full paths that are no links are kept:
// a relative path would be read against the current folder, and a store
// reached through a link is not the user's.
std::vector<std::string> OutlookExpressStoreFolders();

// The mail objects' presence: the default identity's store, the old
// program's "Store Root" value, or the application data's mail folder.
bool OutlookExpressPresent();

// The same test for one folder (a trailing backslash is optional).
bool IsUsableStoreFolder(const std::string& folder);

// Store files named so belong to the program itself (its folder list, offline
// state and mail-server bookkeeping), never to a mail box.
bool IsProgramStoreFile(const std::string& fileName);

}  // namespace Purlex
