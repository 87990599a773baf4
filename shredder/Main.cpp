// BrisqAction.exe: "/v" path wipes one file or folder, asking before each item;
// "/t" task file wipes every listed path and logs the outcome beside the
// program. No window of its own; the exit code is always 0.
#include <windows.h>

#include "CommandLine.h"
#include "ConfirmDialog.h"
#include "Shredder.h"
#include "TaskFile.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    const Shredder::TShredCommand command = Shredder::ParseShredCommand(Shredder::ProgramArguments());
    switch (command.Mode) {
        case Shredder::TShredMode::smPath:
            Shredder::ShredPath(command.Path, Shredder::kShredLevel, true, [instance](const std::string& question) {
                return Shredder::AskConfirm(instance, question);
            });
            break;
        case Shredder::TShredMode::smTaskFile:
            Shredder::ShredTaskFile(command.Path, Shredder::ProgramFolder() + Shredder::kShredLogName,
                                    Shredder::kShredLevel, true);
            break;
        case Shredder::TShredMode::smNone:
            break;
    }
    return 0;
}
