# Cross build for arm64 Linux with Debian's g++-aarch64-linux-gnu and the
# arm64 multiarch libraries (Qt 6, GoogleTest, Google Benchmark, MPFR, GMP,
# libxlsxwriter in /usr/lib/aarch64-linux-gnu). Programs built here run on
# x86-64 through qemu-aarch64 in user mode, which CTest and
# gtest_discover_tests call as the cross-compiling emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# pkg-config reads the arm64 .pc files (Debian 12 has no aarch64 wrapper for it).
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)

# Qt's host tools (moc, uic) come from the x86-64 Qt of the same version.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

# The programs load the loader and C library of the multiarch libc6:arm64,
# like every other arm64 library. Not "-L /usr/aarch64-linux-gnu": that mixes
# the cross toolchain's loader with the multiarch C library, and a child of
# fork() then hangs (QProcess::startDetached).
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
