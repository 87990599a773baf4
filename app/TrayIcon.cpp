/*
 * Keeps one notification-area icon with id kTrayIconId, whose clicks come back to the owner as
 * WM_TRAY_CALLBACK. Add loads the sun pictures once and shows the one at the current index, or the
 * program's main icon when the pictures cannot be loaded. ShowPicture and Advance swap the picture
 * in place, and Remove deletes the icon and frees the icon handle this object owns.
 */
#include "TrayIcon.h"

#include <shellapi.h>

#include <cstring>

namespace Purlex {

namespace {

NOTIFYICONDATAA IconData(HWND owner, HICON icon, const std::string& tip) {
    NOTIFYICONDATAA data{};
    data.cbSize = sizeof data;
    data.hWnd = owner;
    data.uID = kTrayIconId;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = WM_TRAY_CALLBACK;
    data.hIcon = icon;
    // The tip is cut to fit the fixed buffer; its last character stays zero from the zeroed
    // structure.
    std::strncpy(data.szTip, tip.c_str(), sizeof data.szTip - 1);
    return data;
}

}  // namespace

void TTrayIcon::Add(HWND owner, const std::string& tip) {
    owner_ = owner;
    tip_ = tip;
    if (!suns_) suns_ = LoadSunList();
    // Add can run again, for instance when stealth mode ends, so the previous icon handle is
    // destroyed before a new one is taken.
    if (icon_) DestroyIcon(icon_);
    icon_ =
        suns_ ? ImageList_GetIcon(suns_.get(), index_, ILD_NORMAL) : LoadIconA(GetModuleHandleA(nullptr), "MAINICON");
    NOTIFYICONDATAA data = IconData(owner_, icon_, tip_);
    added_ = Shell_NotifyIconA(NIM_ADD, &data) != FALSE;
}

void TTrayIcon::Restore() {
    if (!added_) return;
    NOTIFYICONDATAA data = IconData(owner_, icon_, tip_);
    Shell_NotifyIconA(NIM_ADD, &data);
}

void TTrayIcon::ShowPicture(int index) {
    // An index outside the pictures is ignored. When the icon is not added, only the index is
    // kept, and Add shows that picture later.
    if (index < 0 || index >= PictureCount()) return;
    index_ = index;
    if (!added_) return;
    HICON icon = ImageList_GetIcon(suns_.get(), index, ILD_NORMAL);
    if (!icon) return;
    NOTIFYICONDATAA data = IconData(owner_, icon, tip_);
    data.uFlags = NIF_ICON;
    Shell_NotifyIconA(NIM_MODIFY, &data);
    // The old handle is destroyed only after the shell has been given the new one.
    if (icon_) DestroyIcon(icon_);
    icon_ = icon;
}

void TTrayIcon::Advance() {
    // Stops at the last picture: with 5 pictures, index 4 stays 4.
    if (PictureCount() > index_ + 1) ShowPicture(index_ + 1);
}

void TTrayIcon::ShowBalloon(const std::string& title, const std::string& text) {
    if (!added_) return;
    NOTIFYICONDATAA data = IconData(owner_, icon_, tip_);
    data.uFlags = NIF_INFO;
    std::strncpy(data.szInfo, text.c_str(), sizeof data.szInfo - 1);
    std::strncpy(data.szInfoTitle, title.c_str(), sizeof data.szInfoTitle - 1);
    data.dwInfoFlags = NIIF_INFO;
    data.uTimeout = 10000;
    Shell_NotifyIconA(NIM_MODIFY, &data);
}

int TTrayIcon::PictureCount() const {
    return suns_ ? ImageList_GetImageCount(suns_.get()) : 0;
}

void TTrayIcon::Remove() {
    if (added_) {
        NOTIFYICONDATAA data = IconData(owner_, nullptr, tip_);
        // NIM_DELETE needs only the window and the id, so no other fields are flagged.
        data.uFlags = 0;
        Shell_NotifyIconA(NIM_DELETE, &data);
        added_ = false;
    }
    if (icon_) {
        DestroyIcon(icon_);
        icon_ = nullptr;
    }
}

}  // namespace Purlex
