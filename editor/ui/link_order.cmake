# The order in which cellforge names its shared libraries is the order in which the loader searches
# them for each symbol that Qt's libraries and ours import at start-up. Named first, as in any Qt
# program: Qt, the C++ runtime and the C library; the libraries of our own use (the PNG, GIF and
# zlib readers, the X clipboard's xcb) after them, so that those searches do not step through
# them on the way (0.6 M instructions of the loader before the first frame).
find_library(VELLUMITE_LIBM_SO NAMES libm.so.6)
find_library(VELLUMITE_LIBC_SO NAMES libc.so.6)
if(VELLUMITE_LIBM_SO AND VELLUMITE_LIBC_SO AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # Handed to the linker as they are: the build system would otherwise move Qt's libraries
    # after ours and leave the compiler's own out, and -lm and -lc are scripts that the linker
    # places where the compiler driver names them, after everything else.
    target_link_libraries(
        cellforge PRIVATE "-Wl,$<TARGET_LINKER_FILE:Qt6::Widgets>"
        "-Wl,$<TARGET_LINKER_FILE:Qt6::Gui>" "-Wl,$<TARGET_LINKER_FILE:Qt6::Core>"
        "-Wl,-lstdc++" "-Wl,${VELLUMITE_LIBM_SO}" "-Wl,-lgcc_s" "-Wl,${VELLUMITE_LIBC_SO}")
endif()
