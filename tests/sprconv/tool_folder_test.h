// A temporary folder in which programs run: sprconv and the assemblers and compilers that check
// what it writes.
#pragma once

#include "../files/file_test_support.h"
#include "run_tool.h"

#include <fstream>
#include <string>
#include <vector>

namespace vellumite::testing {

class ToolFolderTest : public TempFolderTest {
protected:
    ToolRun run(const std::string& program, const std::vector<std::string>& arguments) {
        return runTool(program, arguments, at(""));
    }

    // Runs a checking step, failing the test with its messages when it does not succeed.
    void step(const std::string& program, const std::vector<std::string>& arguments) {
        ASSERT_FALSE(program.empty()) << "not installed; scripts/setup.sh installs it";
        const ToolRun result = run(program, arguments);
        ASSERT_EQ(result.status, 0) << program << ":\n" << result.out << result.err;
    }

    void writeText(const std::string& name, const std::string& text) {
        std::ofstream(at(name), std::ios::binary) << text;
    }
};

} // namespace vellumite::testing
