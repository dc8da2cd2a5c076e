// Saves a sprite file and its side-file, and is killed on the way by the test:
//
//   interrupted_saver <sprite file>
//       saves over and over, the two versions of saver_versions.h in turn, and writes one byte to
//       standard output after each complete pair; the test kills it at some moment in between.
//   interrupted_saver <sprite file> <step> <byte count> <named>
//       saves version 1 once (byte count bytes of the bank) and kills itself with SIGKILL at the
//       given step of the writer (1 for the first), after writing the kind of that step
//       (file_writer::Step as a digit) to standard output; named 1 takes named temporaries
//       instead of unnamed ones. Ends with status 0 when the save had fewer steps.
//   interrupted_saver <sprite file> <step> <byte count> <named> pause
//       the same, but at the step it waits, alive and holding what it holds, until a byte or the
//       end arrives on standard input, and then finishes the save.
#include "common/writer_steps.h"
#include "files/sprite_file.h"
#include "saver_versions.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

int stopAt = 0;
int stepsTaken = 0;
bool pauseOnly = false;

// Tells the test, on standard output, at which kind of step it stops.
void killAtStep(file_writer::Step step, std::size_t) {
    if (++stepsTaken != stopAt)
        return;
    const char kind = static_cast<char>('0' + static_cast<int>(step));
    if (::write(STDOUT_FILENO, &kind, 1) != 1)
        return;
    if (!pauseOnly)
        ::raise(SIGKILL);
    char go = 0;
    while (::read(STDIN_FILENO, &go, 1) < 0 && errno == EINTR) {
    }
}

int saveOnce(const std::string& path, std::size_t byteCount) {
    file_writer::setStepHook(killAtStep);
    const auto written = vellumite::writeSpriteAndSideFile(
        path, vellumite::failure::saverBank(1), byteCount, vellumite::failure::saverColours(1));
    if (!written) {
        std::fprintf(stderr, "%s: %s\n", written.path.c_str(), written.error.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 5 && argc != 6) {
        std::fprintf(stderr,
                     "usage: interrupted_saver <sprite file> [<step> <bytes> <named> [pause]]\n");
        return 2;
    }
    const std::string path = argv[1];
    if (argc >= 5) {
        pauseOnly = argc == 6;
        stopAt = std::atoi(argv[2]);
        file_writer::setUnnamedTemporaries(std::atoi(argv[4]) == 0);
        return saveOnce(path, static_cast<std::size_t>(std::atol(argv[3])));
    }
    const vellumite::SpriteBank banks[] = {vellumite::failure::saverBank(0),
                                           vellumite::failure::saverBank(1)};
    for (unsigned saves = 0;; ++saves) {
        const int version = static_cast<int>(saves % 2);
        if (const auto written =
                vellumite::writeSpriteFile(path, banks[version], vellumite::BankSize);
            !written) {
            std::fprintf(stderr, "sprite file: %s\n", written.error.c_str());
            return 1;
        }
        if (const auto written =
                vellumite::writeColourSideFile(path, vellumite::failure::saverColours(version));
            !written) {
            std::fprintf(stderr, "side-file: %s\n", written.error.c_str());
            return 1;
        }
        if (::write(STDOUT_FILENO, "s", 1) != 1)
            return 1;
    }
}
