// Text forms of numbers, Booleans and dates.
#include "FieldText.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>

using namespace Purlex;

namespace {

// Style 0 is plain, style 1 puts ',' in place of '.', style 2 adds '%', and any other style is
// plain. The value is rounded to the given decimals: 3.14159 with 2 gives "3.14".
TEST(NumberText, FixedPointWithStyle) {
    struct Case {
        long double value;
        int decimals, style;
        const char* text;
    } cases[] = {
        {3.14159L, 2, 0, "3.14"},
        {3.14159L, 0, 0, "3"},
        {-0.5L, 3, 0, "-0.500"},
        {1234567.891L, 2, 1, "1234567,89"},
        {12.5L, 1, 2, "12.5%"},
        {7, 0, 1, "7"},  // no "." to replace
        {1e20L, 0, 0, "100000000000000000000"},
        {2.0L / 3, 4, 9, "0.6667"},  // unknown style: plain
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberText(c.value, c.decimals, c.style), c.text) << c.text;
}

TEST(NumberText, SixtyFourBitIntegersStayExact) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so the text proves the integer
    // form did not go through double.
    EXPECT_EQ(NumberText(std::int64_t{9007199254740993}, 0, 0), "9007199254740993");
    // The most negative value still gets its decimals, with the style 1 comma: ",00".
    EXPECT_EQ(NumberText(INT64_MIN, 2, 1), "-9223372036854775808,00");
    EXPECT_EQ(NumberText(std::int64_t{5}, 1, 2), "5.0%");
}

TEST(NumberText, ExtremesStayBounded) {
    // 2^16383 with 255 decimals and NaN must each give some text, whatever it is.
    EXPECT_FALSE(NumberText(std::ldexp(1.0L, 16383), 255, 0).empty());
    EXPECT_FALSE(NumberText(static_cast<long double>(NAN), 2, 0).empty());
}

TEST(BooleanText, ByStyle) {
    struct Case {
        int style;
        const char *yes, *no;
    } cases[] = {{0, "Yes", "No"}, {1, "True", "False"}, {2, "On", "Off"}, {3, "", ""}, {255, "", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(BooleanText(true, c.style), c.yes) << c.style;
        EXPECT_EQ(BooleanText(false, c.style), c.no) << c.style;
    }
}

class DateText : public ::testing::Test {
protected:
    // 5 March 2024 14:30:15, as the store counts days.
    static constexpr double kDays = 693594.0 + 45356 + 52215.0 / 86400;

    static std::string Date(DWORD flags) {
        char buffer[256];
        const int n = GetDateFormatA(LOCALE_USER_DEFAULT, flags, &kWhen, nullptr, buffer, sizeof buffer);
        // The Windows call returns a count that includes the terminator, hence n - 1. A failure
        // returns 0 and gives empty text.
        return std::string(buffer, n > 0 ? n - 1 : 0);
    }
    static std::string Time(DWORD flags) {
        char buffer[256];
        const int n = GetTimeFormatA(LOCALE_USER_DEFAULT, flags, &kWhen, nullptr, buffer, sizeof buffer);
        return std::string(buffer, n > 0 ? n - 1 : 0);
    }
    // SYSTEMTIME order is year, month, day of week, day, hour, minute, second, milliseconds; day
    // of week 2 is Tuesday.
    static constexpr SYSTEMTIME kWhen = {2024, 3, 2, 5, 14, 30, 15, 0};
};

// The expected text is built with the same user-locale calls, so the test holds under any regional
// settings.
TEST_F(DateText, EachStyleUsesTheUsersFormats) {
    ASSERT_FALSE(Date(DATE_SHORTDATE).empty());
    struct Case {
        int style;
        std::string text;
    } cases[] = {
        {0, Date(DATE_SHORTDATE) + " " + Time(TIME_NOSECONDS)},
        {1, Date(DATE_LONGDATE) + " " + Time(0)},
        {2, Date(DATE_SHORTDATE)},
        {3, Date(DATE_LONGDATE)},
        {4, Time(TIME_NOSECONDS)},
        {5, Time(0)},
        {6, Date(DATE_SHORTDATE) + " " + Time(0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateTimeText(kDays, c.style), c.text) << c.style;
    // Style 5 includes seconds; the minutes "30" must appear, so an empty time would not pass.
    EXPECT_NE(DateTimeText(kDays, 5).find("30"), std::string::npos);
}

TEST_F(DateText, CalendarArithmetic) {
    struct Case {
        double days;
        WORD year, month, day;
    } cases[] = {
        {693594.0, 1899, 12, 30},           {693594.0 + 60, 1900, 2, 28},           // 1900 was no leap year
        {693594.0 + 36585, 2000, 2, 29},                                            // 2000 was one
        {693594.0 + 2958465, 9999, 12, 31}, {693594.0 + 25569 - 1e-9, 1970, 1, 1},  // rounds up to midnight
    };
    for (const Case& c : cases) {
        SYSTEMTIME st{};
        st.wYear = c.year;
        st.wMonth = c.month;
        st.wDay = c.day;
        char buffer[64];
        // Only labels failures: the ISO form of the date is streamed with a failed expectation.
        GetDateFormatA(LOCALE_USER_DEFAULT, 0, &st, "yyyy-MM-dd", buffer, sizeof buffer);
        char expected[256];
        GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, expected, sizeof expected);
        // Style 2 is the short date, so each day count must land on the listed calendar day.
        EXPECT_EQ(DateTimeText(c.days, 2), expected) << buffer;
    }
}

TEST_F(DateText, OutsideTheCalendarIsEmpty) {
    // 3652059.9999999999 rounds as a double to 693594 + 2958466, one day past 31 December 9999.
    // Zero, negative, NaN and infinity all give empty text as well.
    for (double days :
         {0.0, -5.0, 693594.0 + 2958466, 3652059.9999999999, static_cast<double>(NAN), static_cast<double>(INFINITY)})
        EXPECT_EQ(DateTimeText(days, 0), "") << days;
}

}  // namespace
