// fadetable [output-file [colour]]
// Writes the 256-byte C64 colour-fade table for one base colour to the file or standard output.

#include "colour_argument.h"
#include "fade_table.h"
#include "table_output.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    // Arguments after the colour are ignored.
    const int base = argc > 2 ? fadetable::colour_argument(argv[2]) : 0;
    const fadetable::FadeTable table = fadetable::fade_table(base);
    const std::string error = argc > 1 ? fadetable::write_table_to_file(argv[1], table)
                                       : fadetable::write_table_to_stdout(table);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
