#include "FieldText.h"

#include "TableStoreFormat.h"

#include <windows.h>

#include <charconv>
#include <cmath>
#include <string_view>

namespace Purlex {
namespace {

std::string Styled(std::string text, int style) {
    if (style == 1) {
        if (const auto dot = text.find('.'); dot != std::string::npos) text[dot] = ',';
    } else if (style == 2) {
        text += '%';
    }
    return text;
}

struct CivilDate {
    int Year, Month, Day;
};

// Proleptic Gregorian date of a day count from 1 January 1970.
CivilDate CivilFromDays(long long z) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long d = doy - (153 * mp + 2) / 5 + 1;
    const long long m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

std::string DatePart(const SYSTEMTIME& st, DWORD flags) {
    char buffer[256];
    const int n = GetDateFormatA(LOCALE_USER_DEFAULT, flags, &st, nullptr, buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n - 1)) : std::string();
}

std::string TimePart(const SYSTEMTIME& st, DWORD flags) {
    char buffer[256];
    const int n = GetTimeFormatA(LOCALE_USER_DEFAULT, flags, &st, nullptr, buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n - 1)) : std::string();
}

}  // namespace

std::string NumberText(long double value, int decimals, int style) {
    // Wide enough for the largest extended value written out in full.
    std::string buffer(5200, '\0');
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) return std::string();
    buffer.resize(static_cast<std::size_t>(result.ptr - buffer.data()));
    return Styled(std::move(buffer), style);
}

std::string NumberText(std::int64_t value, int decimals, int style) {
    std::string text = std::to_string(value);
    if (decimals > 0) text += '.' + std::string(static_cast<std::size_t>(decimals), '0');
    return Styled(std::move(text), style);
}

std::string BooleanText(bool value, int style) {
    switch (style) {
        case 0:
            return value ? "Yes" : "No";
        case 1:
            return value ? "True" : "False";
        case 2:
            return value ? "On" : "Off";
        default:
            return std::string();
    }
}

std::string DateTimeText(double days, int style) {
    if (!std::isfinite(days)) return std::string();
    constexpr double kLastDay = 3652059;  // 31 December 9999
    double whole = std::floor(days);
    if (whole < 1 || whole > kLastDay) return std::string();
    long long ms = std::llround((days - whole) * 86400000.0);
    if (ms >= 86400000) {
        whole += 1;
        ms -= 86400000;
        if (whole > kLastDay) return std::string();
    }
    const long long day = static_cast<long long>(whole);
    const CivilDate date = CivilFromDays(day - static_cast<long long>(kQBDateOffset) - 25569);
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(date.Year);
    st.wMonth = static_cast<WORD>(date.Month);
    st.wDay = static_cast<WORD>(date.Day);
    st.wDayOfWeek = static_cast<WORD>(day % 7);  // day 1 was a Monday
    st.wHour = static_cast<WORD>(ms / 3600000);
    st.wMinute = static_cast<WORD>(ms / 60000 % 60);
    st.wSecond = static_cast<WORD>(ms / 1000 % 60);
    st.wMilliseconds = static_cast<WORD>(ms % 1000);
    switch (style) {
        case 0:
            return DatePart(st, DATE_SHORTDATE) + ' ' + TimePart(st, TIME_NOSECONDS);
        case 1:
            return DatePart(st, DATE_LONGDATE) + ' ' + TimePart(st, 0);
        case 2:
            return DatePart(st, DATE_SHORTDATE);
        case 3:
            return DatePart(st, DATE_LONGDATE);
        case 4:
            return TimePart(st, TIME_NOSECONDS);
        case 5:
            return TimePart(st, 0);
        default:
            return DatePart(st, DATE_SHORTDATE) + ' ' + TimePart(st, 0);
    }
}

}  // namespace Purlex
