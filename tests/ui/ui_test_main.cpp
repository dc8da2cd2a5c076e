// Runs GoogleTest inside a Qt application on the offscreen platform.
#include "platform/application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    testing::InitGoogleTest(&argc, argv);
    vellumite::ui::Application application(argc, argv);
    return RUN_ALL_TESTS();
}
