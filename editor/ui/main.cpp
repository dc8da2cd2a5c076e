#include "command_line.h"
#include "main_window.h"
#include "platform/application.h"
#include "platform/display_check.h"
#include "program_icon.h"

#include <QTimer>

#include <cstdio>
#include <optional>
#include <string>

namespace {

// Text for the user on standard output; a failure to write it is still a failure.
int printAndExit(const std::string& text) {
    if (std::fputs(text.c_str(), stdout) == EOF || std::fflush(stdout) == EOF) {
        std::fputs("cellforge: cannot write to standard output\n", stderr);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    using vellumite::ui::CommandLine;
    // Read before Qt starts: --help and --version need no display.
    const CommandLine line = vellumite::ui::parseCommandLine(argc, argv);
    switch (line.action) {
    case CommandLine::Action::ShowHelp:
        return printAndExit(vellumite::ui::UsageText);
    case CommandLine::Action::ShowVersion:
        return printAndExit(vellumite::ui::versionText());
    case CommandLine::Action::BadOption:
        std::fprintf(stderr, "cellforge: unrecognised option '%s'\n%s", line.badOption.c_str(),
                     vellumite::ui::TryHelpText);
        return 2;
    case CommandLine::Action::Run:
        break;
    }
    // Qt sees only the program's name: the operands are files, never Qt's own options.
    char fallbackName[] = "cellforge";
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 ? argv[0] : fallbackName, nullptr};
    std::optional<vellumite::ui::DisplayCheck> displayCheck(std::in_place, "cellforge");
    vellumite::ui::Application application(qtArgc, qtArgv);
    displayCheck.reset();
    // Every window, the animator included, shows the program's icon.
    application.setWindowIcon(vellumite::ui::programIcon());
    QByteArrayList arguments;
    for (const std::string& operand : line.operands)
        arguments << QByteArray::fromStdString(operand);
    vellumite::ui::MainWindow window(arguments);
    window.show();
    // After the first frame: the box offering back a crashed run's work comes over the window.
    QTimer::singleShot(0, &window, [&window] { window.keepRecoveryCopies(); });
    return application.exec() == 0 ? 0 : 1;
}
