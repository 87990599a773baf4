// The texts of the program's windows in the language the windows show.
#pragma once

#include <string>

namespace Purlex {

// The language (`LngID`) the windows show; English until the program sets it.
void SetWindowLanguage(int lngID);
int WindowLanguage();

// Text `number` of the windows' text table in that language, else `defaultText`.
std::string WindowText(int number, const std::string& defaultText);
// The hint (tooltip) of record `number`, else `defaultText`.
std::string WindowHint(int number, const std::string& defaultText);

// Numbers of the texts the toolkit's own windows use.
namespace TextNo {
inline constexpr int kYes = 655;
inline constexpr int kNo = 656;
inline constexpr int kDeleteYes = 3000;
inline constexpr int kDeleteNo = 3001;
inline constexpr int kDeleteCancel = 3002;
inline constexpr int kDeleteAll = 3003;
inline constexpr int kAboutCaption = 4000;
inline constexpr int kAboutLogoHint = 4010;
inline constexpr int kAboutClose = 4020;
}  // namespace TextNo

}  // namespace Purlex
