/*
 * Carries a wash's output and questions to the main form. Row and progress texts, the Go button
 * and row selection go to the wash page, test results go to the results window, and browser, timer
 * and tray calls go to the form's seams, each called only when it is set. Both questions let
 * pending messages through before the box opens, while ProcessMessages leaves it to pace_ whether
 * a call pumps the form's queue at all. The form is held by reference, so it must outlive the
 * host.
 */
#include "WindowWashHost.h"

#include "ButtonLooks.h"
#include "MainForm.h"
#include "MessageBox.h"
#include "WindowTexts.h"

namespace Purlex {

void TWindowWashHost::SetProgressText(const std::string& text) {
    form_.washPage_.SetProgress(text);
}

void TWindowWashHost::SetRowEntries(int row, const std::string& text) {
    form_.washPage_.SetRowEntries(row, text);
}

void TWindowWashHost::SetRowStatus(int row, const std::string& text) {
    form_.washPage_.SetRowStatus(row, text);
}

// Null while the results window does not exist; ShowTestResults instead shows the window and
// returns it when Show succeeds.
TestRunSink* TWindowWashHost::TestResults() {
    return form_.results_.Exists() ? &form_.results_ : nullptr;
}

// A question comes with the window as it is now: what waits is let through first.
TPromptAnswer TWindowWashHost::AskDelete(const std::string& question) {
    form_.ProcessMessages();
    return AskDeleteQuestion(question);
}

bool TWindowWashHost::ConfirmYesNo(const std::string& question) {
    form_.ProcessMessages();
    return Purlex::ConfirmYesNo(question);
}

void TWindowWashHost::ProcessMessages() {
    // Frequent calls from the wash loop pump the queue only when pace_.Due() is true; the rest
    // return at once.
    if (pace_.Due()) form_.ProcessMessages();
}

void TWindowWashHost::SetBusyCursor(bool busy) {
    SetCursor(LoadCursor(nullptr, busy ? IDC_WAIT : IDC_ARROW));
}

void TWindowWashHost::CloseBrowsers() {
    if (form_.seams_.CloseBrowsers) form_.seams_.CloseBrowsers();
}

bool TWindowWashHost::BrowserIsRunning() {
    // An unset seam counts as no browser running.
    return form_.seams_.BrowserIsRunning && form_.seams_.BrowserIsRunning();
}

TestRunSink* TWindowWashHost::ShowTestResults() {
    return form_.results_.Show() ? &form_.results_ : nullptr;
}

void TWindowWashHost::ShowGoButtonSkin(bool washing) {
    const TLargeButtonSkin skin = washing ? LoadRedButtonSkin(form_.Handle()) : LoadLargeButtonSkin(form_.Handle());
    ApplyLargeButtonSkin(skin, {&form_.washPage_.GoButton()});
}

void TWindowWashHost::ShowGoButtonCaption(bool washing) {
    TBaseBtn& button = form_.washPage_.GoButton();
    TBaseBtnProps props = button.Props();
    props.Font.Bold = washing;
    props.Font.Color = washing ? RGB(255, 255, 255) : LargeButtonLook().Font.Color;
    // The pressed look is dropped with each change of caption.
    props.ButtonIsDown = false;
    button.SetProps(props);
    button.SetCaption(washing ? WindowText(531, "Stop!") : WindowText(530, "Go.."));
}

bool TWindowWashHost::IsMinimisedOrHidden() const {
    return form_.IsMinimisedOrHidden();
}

void TWindowWashHost::RestoreMainWindow() {
    // A wash in stealth mode stays out of sight.
    if (!form_.keepHidden_) form_.Restore();
}

void TWindowWashHost::ClearBrowsersWereRunning() {
    if (form_.seams_.ClearBrowsersWereRunning) form_.seams_.ClearBrowsersWereRunning();
}

void TWindowWashHost::ShowWashPage() {
    form_.ShowPage(TMainPage::Wash);
}

void TWindowWashHost::ShowObjectsPage() {
    form_.ShowPage(TMainPage::Objects);
}

void TWindowWashHost::UpdateStatus() {
    form_.UpdateStatus();
}

void TWindowWashHost::StopMainTimer() {
    if (form_.seams_.StopMainTimer) form_.seams_.StopMainTimer();
}

void TWindowWashHost::StartMainTimer() {
    if (form_.seams_.StartMainTimer) form_.seams_.StartMainTimer();
}

void TWindowWashHost::SelectRow(int row) {
    form_.washPage_.SelectRow(row);
}

void TWindowWashHost::AnimateTray() {
    if (form_.seams_.AnimateTray) form_.seams_.AnimateTray();
}

}  // namespace Purlex
