#include "MessageBox.h"

#include <array>
#include <memory>
#include <vector>

#include "ButtonLooks.h"
#include "Label.h"
#include "SkinForm.h"
#include "WindowTexts.h"

namespace Purlex {

namespace {

struct TQuestionLayout {
    int ClientWidth;
    RECT Label;  // left, top, right, bottom
    std::vector<TControlPlace> Buttons;
    int DefaultId;
    int CancelId;
};

constexpr int kClientHeight = 150;

// "Ok" and "Cancel" (captions replaced by the caller).
TQuestionLayout MessageLayout(const std::string& ok, const std::string& cancel) {
    return {400,
            {20, 20, 380, 90},
            {{IDOK, 140, 100, 120, 35, 0, ok.c_str()}, {IDCANCEL, 260, 100, 120, 35, 0, cancel.c_str()}},
            IDOK,
            IDCANCEL};
}

// Yes, No, Cancel, All: the same box, wide enough for four buttons with a
// gap between them, so that four answers never read as one bar.
TQuestionLayout DeleteLayout() {
    return {550,
            {20, 20, 510, 90},
            {{IDYES, 20, 100, 120, 35, TextNo::kDeleteYes, "Yes"},
             {IDNO, 150, 100, 120, 35, TextNo::kDeleteNo, "No"},
             {IDCANCEL, 280, 100, 120, 35, TextNo::kDeleteCancel, "Cancel"},
             {kAllButtonId, 410, 100, 120, 35, TextNo::kDeleteAll, "All"}},
            IDYES,
            IDCANCEL};
}

class TMessageDlgBox;
TMessageDlgBox* g_openBox = nullptr;  // the one box that exists, if any

class TMessageDlgBox : public TSkinForm {
public:
    ~TMessageDlgBox() override {
        if (g_openBox == this) g_openBox = nullptr;
    }

    bool Create(const TQuestionLayout& layout, const std::string& text) {
        HWND owner = GetActiveWindow();
        if (!CreateForm("TMessageDlgBox", "Purlex", layout.ClientWidth, kClientHeight, owner)) return false;
        g_openBox = this;
        Background().SetImageDrawStyle(idsAlongside);
        Background().SetBrush({RGB(255, 255, 255), true});  // clear; its default pen frames the box
        label_.Create(Handle(), 0, layout.Label.left, layout.Label.top, layout.Label.right - layout.Label.left,
                      layout.Label.bottom - layout.Label.top, text);
        const TLargeButtonSkin skin = LoadLargeButtonSkin(Handle());
        for (std::size_t i = 0; i < layout.Buttons.size(); ++i) {
            auto button = std::make_unique<TBaseBtn>();
            if (!CreateButton(*button, Handle(), layout.Buttons[i], LargeButtonLook())) return false;
            ApplyLargeButtonSkin(skin, {button.get()});
            const int id = layout.Buttons[i].Id;
            button->OnClick = [this, id](TBaseBtn&) { result_ = id; };
            if (id == layout.DefaultId) SetDefaultButton(button.get());
            if (id == layout.CancelId) SetCancelButton(button.get());
            buttons_.push_back(std::move(button));
        }
        return true;
    }

    // Shows the box and runs its messages until it is answered; the id of
    // the button that closed it, IDCANCEL for any other way.
    int RunModal() {
        if (!TSkinForm::RunModal([this] { return result_ != 0; })) result_ = IDCANCEL;
        return result_;
    }

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CLOSE) {  // the box always agrees to close, as Cancel
            if (result_ == 0) result_ = IDCANCEL;
            return 0;
        }
        return TSkinForm::HandleMessage(message, wParam, lParam);
    }

private:
    TLabel label_;
    std::vector<std::unique_ptr<TBaseBtn>> buttons_;
    int result_ = 0;
};

// Asks with `layout`; 0 when a box is already open (it comes to the front).
int Ask(const TQuestionLayout& layout, const std::string& text) {
    if (g_openBox) {
        g_openBox->BringForward();
        return 0;
    }
    TMessageDlgBox box;
    if (!box.Create(layout, text)) return IDCANCEL;
    return box.RunModal();
}

}  // namespace

bool ShowMessageBox(const std::string& text, const std::string& okCaption, const std::string& cancelCaption) {
    return Ask(MessageLayout(okCaption, cancelCaption), text) == IDOK;
}

bool ConfirmYesNo(const std::string& question) {
    return ShowMessageBox(question, WindowText(TextNo::kYes, "Yes"), WindowText(TextNo::kNo, "No"));
}

TPromptAnswer AskDeleteQuestion(const std::string& question) {
    switch (Ask(DeleteLayout(), question)) {
        case IDYES:
            return paYes;
        case IDNO:
            return paNo;
        case kAllButtonId:
            return paAll;
        default:
            return paCancel;
    }
}

bool MessageBoxOpen() {
    return g_openBox != nullptr;
}

}  // namespace Purlex
