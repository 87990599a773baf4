// "purlex.exe uninstall": how the registered uninstall command is split into
// the program and its parameters.
#include <gtest/gtest.h>

#include "Uninstaller.h"

namespace {

TEST(UninstallString, SplitsIntoProgramAndParameters) {
    // A quoted program loses its quotes, and the rest after the space becomes the parameters.
    // Quotes inside the parameters are kept. An unclosed quote makes the rest of the text the
    // program, with no parameters.
    const struct {
        const char* Text;
        const char* Program;
        const char* Parameters;
    } cases[] = {
        {"\"C:\\Program Files\\Purlex\\uninst.exe\"", "C:\\Program Files\\Purlex\\uninst.exe", ""},
        {"\"C:\\Program Files\\Purlex\\uninst.exe\" /S", "C:\\Program Files\\Purlex\\uninst.exe", "/S"},
        {"C:\\Purlex\\uninst.exe \"/D=C:\\Purlex\"", "C:\\Purlex\\uninst.exe", "\"/D=C:\\Purlex\""},
        {"C:\\Purlex\\uninst.exe", "C:\\Purlex\\uninst.exe", ""},
        {"\"C:\\unclosed\\uninst.exe", "C:\\unclosed\\uninst.exe", ""},
    };
    for (const auto& c : cases) {
        // Labels every failure with the text being split.
        SCOPED_TRACE(c.Text);
        const Purlex::TUninstallCommand command = Purlex::SplitUninstallString(c.Text);
        EXPECT_EQ(command.Program, c.Program);
        EXPECT_EQ(command.Parameters, c.Parameters);
    }
}

}  // namespace
