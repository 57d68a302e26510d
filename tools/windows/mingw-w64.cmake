# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (the posix
# thread model, which std::thread and Qt need). The libraries built for
# Windows live under CRONO_WINDOWS_PREFIX (the cache made by
# tools/windows/preparar-cache.sh) and under the toolchain's own root.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(_alvo x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_alvo}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_alvo}-g++-posix)
set(CMAKE_RC_COMPILER ${_alvo}-windres)
set(CMAKE_AR ${_alvo}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${_alvo}-ranlib CACHE FILEPATH "")

if(NOT CRONO_WINDOWS_PREFIX AND DEFINED ENV{CRONO_WINDOWS_PREFIX})
  set(CRONO_WINDOWS_PREFIX $ENV{CRONO_WINDOWS_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${_alvo} ${CRONO_WINDOWS_PREFIX})
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CRONO_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Only the static zlib: the program must need no DLL but Windows' own.
set(ZLIB_USE_STATIC_LIBS ON)
set(ZLIB_LIBRARY /usr/${_alvo}/lib/libz.a CACHE FILEPATH "")
set(ZLIB_INCLUDE_DIR /usr/${_alvo}/include CACHE PATH "")
