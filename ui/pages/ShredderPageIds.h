// The ids of the shredder page's controls, for the program and the tests that
// drive it. A translated control's id is its text number.
#pragma once

namespace Purlex::MainIds {

inline constexpr int kShredderHeading = 1010, kFoldersHead = 1011, kShredLevelCaption = 1014, kShredBtn = 1016;
inline constexpr int kErasixDrivesList = 3101, kErasixFilesList = 3102, kErasixProgressLbl = 3103,
                     kErasixBlurModeLbl = 3104, kErasixSplitter = 3105;

}  // namespace Purlex::MainIds
