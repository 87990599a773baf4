// The program's icon in the notification area: the first sun picture with
// the window caption as its tip. A click on it brings the main window back.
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
    void Add(HWND owner, const std::string& tip);
    void Remove();
    // The picture at `index` of the sun pictures, replaced in place.
    void ShowPicture(int index);
    int PictureCount() const;

private:
    HWND owner_ = nullptr;
    ImageList suns_;
    HICON icon_ = nullptr;
    std::string tip_;
    bool added_ = false;
};

}  // namespace Purlex
