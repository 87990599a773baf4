/*
 * Shows the confirmation dialog modally, passing the question's address through lParam. When the
 * dialog starts, the question is set as its text and the layout grows to fit it; the button that
 * was pressed becomes the dialog's result, which is then mapped to a TConfirmAnswer.
 */
#include "ConfirmDialog.h"

#include "ConfirmDialogIds.h"

namespace Shredder {

namespace {

// Moves a child window down by `dy` pixels.
void MoveDown(HWND dialog, HWND child, int dy) {
    RECT r;
    GetWindowRect(child, &r);
    // GetWindowRect gives screen coordinates, so both corners are converted into the dialog's
    // client coordinates before SetWindowPos uses them.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    SetWindowPos(child, nullptr, r.left, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Long paths wrap; the text field, the buttons below it and the dialog grow to fit.
void FitQuestion(HWND dialog, const std::string& question) {
    HWND text = GetDlgItem(dialog, IDC_QUESTION);
    RECT field;
    GetClientRect(text, &field);
    RECT needed = field;
    HDC dc = GetDC(text);
    // The text is measured with the control's own font; the device context's default font would
    // give a different height.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(text, WM_GETFONT, 0, 0)));
    // DT_CALCRECT draws nothing: it keeps the width and sets the bottom of `needed` to the height
    // the wrapped text takes.
    DrawTextA(dc, question.c_str(), static_cast<int>(question.size()), &needed,
              DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(text, dc);

    // For example, a field 16 pixels high whose text needs 48 gives dy = 32. The buttons move down
    // 32, and the dialog grows by 32 while its top moves up 16.
    const int dy = (needed.bottom - needed.top) - (field.bottom - field.top);
    // The layout only grows; when the text fits, the designed size is kept.
    if (dy <= 0) return;
    SetWindowPos(text, nullptr, 0, 0, field.right - field.left, needed.bottom - needed.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (int id : {IDYES, IDNO, IDCANCEL, IDC_ALL})
        MoveDown(dialog, GetDlgItem(dialog, id), dy);
    RECT frame;
    GetWindowRect(dialog, &frame);
    SetWindowPos(dialog, nullptr, frame.left, frame.top - dy / 2, frame.right - frame.left,
                 frame.bottom - frame.top + dy, SWP_NOZORDER);
}

INT_PTR CALLBACK ConfirmProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            // The string stays alive throughout, because DialogBoxParamA does not return until the
            // dialog has ended.
            const auto& question = *reinterpret_cast<const std::string*>(lParam);
            SetDlgItemTextA(dialog, IDC_QUESTION, question.c_str());
            FitQuestion(dialog, question);
            return TRUE;
        }
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDYES:
                case IDNO:
                case IDCANCEL:
                case IDC_ALL:
                    // The button's identifier becomes DialogBoxParamA's return value; IDCANCEL
                    // also arrives when the dialog is closed with Escape or the close box.
                    EndDialog(dialog, LOWORD(wParam));
                    return TRUE;
            }
            break;
    }
    // Returning FALSE leaves every other message to the default dialog handling.
    return FALSE;
}

}  // namespace

TConfirmAnswer AskConfirm(HINSTANCE instance, const std::string& question) {
    const INT_PTR result = DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_CONFIRM), nullptr, ConfirmProc,
                                           reinterpret_cast<LPARAM>(&question));
    switch (result) {
        case IDYES:
            return TConfirmAnswer::caYes;
        case IDNO:
            return TConfirmAnswer::caNo;
        case IDC_ALL:
            return TConfirmAnswer::caAll;
        default:
            return TConfirmAnswer::caCancel;
    }
}

}  // namespace Shredder
