# Cross build for 64-bit Arm Linux with Debian's cross compiler (g++-aarch64-linux-gnu), run under
# qemu-user (qemu-aarch64) with the cross C library as its root:
#
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
#         -DVANTREL_BUILD_WINDOW=OFF -DVANTREL_BUILD_BENCHMARKS=OFF
#   cmake --build build-arm64 && ctest --test-dir build-arm64
#
# ctest runs each test program through CMAKE_CROSSCOMPILING_EMULATOR.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)  # GoogleTest built from source asks for C as well
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)

# Programs of the build machine; libraries and CMake packages only of the target's, so that no
# x86-64 library is linked in. The header-only packages (CLI11, nlohmann-json) are found in
# /usr/share, which holds no machine code.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# pkg-config reads the target's .pc files only (Debian's multiarch folder), never the build
# machine's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
