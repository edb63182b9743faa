# Cross build for 64-bit ARM Linux with Debian's cross compiler and its arm64 multiarch
# libraries (/usr/lib/aarch64-linux-gnu). Test programs and the hub run through qemu's
# user-mode emulator, so CTest works as on the build machine.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# Only the arm64 libraries, never the build machine's; headers are shared under /usr/include.
set(CMAKE_IGNORE_PREFIX_PATH /usr/lib/x86_64-linux-gnu)
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /usr/lib/x86_64-linux-gnu/cmake)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
# The arm64 dynamic loader and libraries are installed under / (multiarch).
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static -L /)
