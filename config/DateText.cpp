/*
 * Formats OLE date values as text in the user's short date and default time formats and parses
 * such text back through the variant date conversion. Any failed step yields empty text or false,
 * and the output value is left untouched.
 */
#include "DateText.h"

#include <windows.h>
#include <oleauto.h>

namespace Purlex {
namespace {

std::string DatePart(const SYSTEMTIME& st) {
    char text[128];
    const int n = GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, text, sizeof text);
    return n > 0 ? std::string(text) : std::string();
}

std::string TimePart(const SYSTEMTIME& st) {
    char text[128];
    const int n = GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &st, nullptr, text, sizeof text);
    return n > 0 ? std::string(text) : std::string();
}

}  // namespace

std::string DateValueToText(double value, TDateTextKind kind) {
    SYSTEMTIME st;
    if (!VariantTimeToSystemTime(value, &st)) return {};
    switch (kind) {
        case TDateTextKind::Date:
            return DatePart(st);
        case TDateTextKind::Time:
            return TimePart(st);
        case TDateTextKind::DateTime: {
            const std::string date = DatePart(st), time = TimePart(st);
            // If either part fails to format, the whole result is empty rather than half a date.
            return date.empty() || time.empty() ? std::string() : date + " " + time;
        }
    }
    return {};
}

bool DateValueFromText(const std::string& text, TDateTextKind kind, double& value) {
    if (text.empty()) return false;
    // The size includes the terminator, so the wide string ends in a nul where VarDateFromStr
    // stops reading.
    const int wideSize = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    if (wideSize <= 0) return false;
    std::wstring wide(static_cast<std::size_t>(wideSize), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), wideSize);
    // Date text keeps only the date part and Time text only the time part; DateTime passes 0 and
    // keeps both.
    const ULONG flags = kind == TDateTextKind::Date   ? VAR_DATEVALUEONLY
                        : kind == TDateTextKind::Time ? VAR_TIMEVALUEONLY
                                                      : 0;
    DATE date = 0;
    if (FAILED(VarDateFromStr(wide.data(), LOCALE_USER_DEFAULT, flags, &date))) return false;
    value = date;
    return true;
}

}  // namespace Purlex
