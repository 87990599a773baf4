/*
 * Two washers. The first deletes the address bar's typed addresses from the registry one value at
 * a time. The second sweeps the History folder, then lists and clears the URL history store. Each
 * reports every item through ReportWashAction and counts into its frame's tally. A test run
 * reports the data and its size and deletes nothing. Both always return true, including when there
 * was nothing to wash.
 */
#include "IEHistoryWashers.h"

#include "ComSupport.h"
#include "RegistryRoots.h"
#include "RegistryValues.h"
#include "ShellFolders.h"
#include "WalkSteps.h"
#include "WashReport.h"
#include "WashTexts.h"

namespace Purlex {

bool WashIEVisitedTypedUrls(const WasherCall& call) {
    WasherFrame frame(call, " Washing: IE Visited/Typed Urls");
    const WashContext& ctx = frame.Context();
    const Erasix::RegKey key = OpenWalkKey(HKEY_CURRENT_USER, kTypedUrlsKey);
    // A missing key is not a failure; the washer just has nothing to count.
    if (!key) return true;
    const std::string shownKey = RootKeyShortName(HKEY_CURRENT_USER) + "\\" + kTypedUrlsKey + "\\";
    // The index moves on past a value that cannot be deleted, so the walk
    // never meets the same value twice.
    for (int n = 1;; ++n) {
        const std::string name = "Url" + std::to_string(n);
        TRegistryValue value;
        if (!ReadRegistryValueData(key.get(), name, value)) break;
        if (frame.TestRun()) {
            ReportWashAction(ctx, waDelete,
                             shownKey + name + " \"" + ValueString(value) + "\" " + SizeToText(value.Size));
        } else {
            ReportWashAction(ctx, waDelete, shownKey + name);
            // A value that cannot be deleted is reported but not counted.
            if (RegDeleteValueA(key.get(), name.c_str()) != ERROR_SUCCESS) continue;
        }
        CountItem(ctx, frame.Tally(), value.Size);
    }
    return true;
}

bool WashIEHistory(const WasherCall& call, const UrlHistoryStoreSource& source) {
    WasherFrame frame(call, " Washing: IE History");
    const WashContext& ctx = frame.Context();
    // The sweep recurses but keeps desktop.ini and index.dat.
    frame.Folder(GetShellFolder(ftHistory), {.Exclusions = "desktop.ini\r\nindex.dat", .Recurse = true});
    // The folder's files are not part of this object's totals.
    WashTally& tally = frame.Tally();
    tally.Count = 0;
    tally.Bytes = 0;

    ComScope com;
    ComRef<IUrlHistoryStg2> store;
    // When the store cannot be had, the folder has been swept, yet the tally stays at zero.
    if (FAILED(source(store.put())) || !store) return true;
    TUrlHistory history(store.get());
    if (!frame.TestRun()) ReportWashAction(ctx, waDelete, "IE History");

    // EntryText(n) walks a fresh enumeration up to n, so listing N entries fetches about N*N/2
    // records.
    const int entries = history.Enumerate();
    std::uint64_t bytes = 0;
    for (int n = 1; n <= entries; ++n) {
        const TEntryText entry = history.EntryText(n);
        // A skipped entry adds no bytes but is still in Count, which is set from `entries`.
        if (entry.Status != S_OK) continue;
        const std::uint32_t length = ClampToUInt32(entry.Text.size());
        ReportWashAction(ctx, waClear, frame.TestRun() ? entry.Text + " " + SizeToText(length) : entry.Text);
        bytes += length;
    }
    // A store that refuses to be cleared has removed nothing.
    if (!frame.TestRun() && FAILED(history.ClearHistory())) return true;
    tally.Count = entries;
    tally.Bytes = ClampToUInt32(bytes);
    return true;
}

}  // namespace Purlex
