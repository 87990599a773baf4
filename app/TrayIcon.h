// The program's icon in the notification area: a sun picture with the window
// caption as its tip. The picture grows while a browser is open and falls
// back to the first after a wash. A click on it brings the main window back.
#pragma once

#include <windows.h>

#include <string>

#include "ImageLists.h"

namespace Purlex {

// The tray icon's callback message.
inline constexpr UINT WM_TRAY_CALLBACK = 0x0401;
inline constexpr UINT kTrayIconId = 100;

class TTrayIcon {
public:
    ~TTrayIcon() { Remove(); }
    // Added with the current picture (the first at start).
    void Add(HWND owner, const std::string& tip);
    void Remove();
    // Added again after Explorer restarted, when it was there before.
    void Restore();
    bool Added() const { return added_; }
    // The picture at `index` of the sun pictures, replaced in place.
    void ShowPicture(int index);
    // The next picture; the last one stays.
    void Advance();
    int Picture() const { return index_; }
    int PictureCount() const;
    // A balloon over the icon.
    void ShowBalloon(const std::string& title, const std::string& text);

private:
    HWND owner_ = nullptr;
    ImageList suns_;
    HICON icon_ = nullptr;
    std::string tip_;
    bool added_ = false;
    int index_ = 0;
};

}  // namespace Purlex
