# Debian's cross compiler for 64-bit Arm; the tests run under qemu-aarch64 with the target's C
# library from the cross toolchain's folder. Pictures stay bit-exact: -ffp-contract=off (set by the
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
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
# The host's libraries are not there for the target.
set(ZUBO_HOST_LIBRARIES OFF CACHE BOOL "" FORCE)
