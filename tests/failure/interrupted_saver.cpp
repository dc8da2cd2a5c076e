// Saves a sprite file and its side-file over and over, the two versions of saver_versions.h in
// turn, and writes one byte to standard output after each complete pair. The test kills it at
// some moment in between; it never ends by itself.
//
//   interrupted_saver <sprite file>
#include "saver_versions.h"
#include "sprite_file.h"

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: interrupted_saver <sprite file>\n");
        return 2;
    }
    const std::string path = argv[1];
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
