#include "OEWashers.h"

#include <windows.h>

#include "Erasix.h"
#include "MailBoxesPage.h"
#include "ObjectPresence.h"
#include "OutlookExpress.h"
#include "ShellFolders.h"
#include "TextCase.h"
#include "WalkSteps.h"
#include "WashReport.h"
#include "WashTexts.h"
#include "WashTimes.h"

namespace Purlex {

namespace {

constexpr char kMailBoxesLogName[] = " Washing: Outlook Express Mail Boxes";
constexpr char kCleanupLogsLogName[] = " Washing: Outlook Express Cleanup Logs";
constexpr char kCleanupLogFile[] = "cleanup.log";

// These washers write their heading as a line of its own and end with a
// time-stamped summary line, unlike the other objects' single line.
class MailWasherFrame {
public:
    MailWasherFrame(const WasherCall& call, const std::string& logName) : call_(call), frame_(call, logName) {
        frame_.LogNote("");
    }

    WasherFrame& Frame() { return frame_; }
    void TimedNote(const std::string& note) { frame_.LogNote(ClockText(LocalNow()) + note); }
    void Finish(const std::string& summary) {
        if (call_.Run.Options.LogActivities) call_.Run.Log.Append(ClockText(LocalNow()) + summary);
        frame_.Finish();
    }

private:
    const WasherCall call_;
    WasherFrame frame_;
};

bool FileSize(const std::string& path, std::uint64_t& size) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return true;
}

// A store file that is there (and was not washed already in this test run).
bool StoreFileThere(WasherFrame& frame, const std::string& path) {
    return IsFullPath(path) && Erasix::FileExists(path) && !IsGone(frame.Context(), frame.Tally(), path);
}

// Reports, wipes (outside a test run) and counts one file.
void WashStoreFile(WasherFrame& frame, const std::string& path) {
    std::uint64_t size = 0;
    if (!FileSize(path, size)) return;
    ReportWashAction(frame.Context(), waBlur, frame.TestRun() ? path + " " + SizeToText(ClampToUInt32(size)) : path);
    if (!frame.TestRun() && !Erasix::WipeFile(path, WipeSettings(frame.Context(), true))) return;
    MarkGone(frame.Context(), frame.Tally(), path);
    CountItem(frame.Context(), frame.Tally(), size);
}

std::string FolderOf(const std::string& path) {
    return path.substr(0, path.rfind('\\') + 1);
}
std::string NameOf(const std::string& path) {
    return path.substr(path.rfind('\\') + 1);
}

// A path that names a mail box: a store file of a mail box (never one of the
// program's own), in a folder that is no link. The choice list comes from the
// settings file, so nothing else in it is taken for a mail box.
bool IsMailBoxPath(const std::string& path) {
    const std::string name = NameOf(path);
    return (EndsWithNoCase(name, ".dbx") || EndsWithNoCase(name, ".mbx")) && !IsProgramStoreFile(name) &&
           IsUsableStoreFolder(FolderOf(path));
}

void WashCleanupLogIn(MailWasherFrame& mail, std::string folder) {
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    if (!IsUsableStoreFolder(folder)) return;
    const std::string path = folder + kCleanupLogFile;
    if (!StoreFileThere(mail.Frame(), path)) return;
    mail.Frame().LogNote("Deleting Cleanup Log " + path);
    WashStoreFile(mail.Frame(), path);
}

}  // namespace

bool WashOEMailBoxes(const WasherCall& call, const std::vector<std::string>& mailBoxes) {
    const bool running = IsOutlookExpressRunning();
    MailWasherFrame mail(call, kMailBoxesLogName);
    bool washed = false;
    if (running) {
        mail.TimedNote(" Outlook Express is active, Washing Mail Boxes aborted");
    } else {
        // A copy: the list belongs to the window, which may run messages meanwhile.
        const std::vector<std::string> lines = mailBoxes;
        for (const auto& line : lines) {
            const std::string path = MailBoxPath(line);
            if (!IsMailBoxPath(path) || !StoreFileThere(mail.Frame(), path)) continue;
            mail.Frame().LogNote("Deleting Mail Box " + path);
            WashStoreFile(mail.Frame(), path);
            if (!EndsWithNoCase(path, ".mbx")) continue;
            const std::string index = path.substr(0, path.size() - 4) + ".idx";
            if (StoreFileThere(mail.Frame(), index)) WashStoreFile(mail.Frame(), index);
        }
        washed = true;
    }
    mail.Finish(std::string(kMailBoxesLogName) + " Complete");
    return washed;
}

bool WashOECleanupLogs(const WasherCall& call) {
    const bool running = IsOutlookExpressRunning();
    MailWasherFrame mail(call, kCleanupLogsLogName);
    if (running) {
        mail.TimedNote(" Outlook Express is active, Washing Cleanup Logs aborted");
    } else {
        const std::string identity = OutlookExpressIdentity();
        for (const auto& root : OutlookExpressStoreRoots(identity))
            WashCleanupLogIn(mail, root);
        const std::string local = GetShellFolder(ftLocalAppData);
        if (!identity.empty() && local != kNoSuchFolder)
            WashCleanupLogIn(mail, local + OutlookExpressIdentityFolder(identity));
    }
    mail.Finish(" Washing: Washing Outlook Express Cleanup Logs Complete");
    return true;
}

void RegisterOEWashers(WasherTable& table, const TKeepLists& keepLists) {
    table.Register(
        wlitOE_Mail_Boxes,
        [&mailBoxes = keepLists.MailBoxesToWash](const WasherCall& call) { return WashOEMailBoxes(call, mailBoxes); },
        OutlookExpressPresent);
    table.Register(wlitOE_Cleanup_Log, WashOECleanupLogs, OutlookExpressPresent);
}

}  // namespace Purlex
