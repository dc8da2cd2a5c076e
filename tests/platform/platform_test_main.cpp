// Runs GoogleTest inside the program's application object, on the offscreen platform unless
// another one is asked for.
#include "platform/application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    vellumite::ui::Application application(argc, argv);
    return RUN_ALL_TESTS();
}
