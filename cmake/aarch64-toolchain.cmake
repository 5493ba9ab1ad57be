# Debian's cross compiler for 64-bit Arm; the tests run the programs under qemu-aarch64. The programs
# name the cross toolchain's loader and C library by their own paths, since qemu's -L would also turn
# every absolute path the program opens, "/" itself among them, into one in that folder, and the
# device's own walk below its folder follows absolute links from "/". Pictures stay bit-exact: -ffp-contract=off (set by the
# project) keeps the compiler from fusing multiply and add, which aarch64 would do by default.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-Wl,--dynamic-linker=/usr/aarch64-linux-gnu/lib/ld-linux-aarch64.so.1 -Wl,-rpath,/usr/aarch64-linux-gnu/lib")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
# The host's libraries are not there for the target.
set(ZUBO_HOST_LIBRARIES OFF CACHE BOOL "" FORCE)
