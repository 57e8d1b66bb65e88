# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (POSIX threads).
# Used both for the static Qt and for Kovra itself. KOVRA_QT_PREFIX, when
# set, is the cross-built Qt; it is searched beside the MinGW root.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_kovra_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_kovra_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_kovra_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_kovra_mingw}-windres)
set(CMAKE_AR ${_kovra_mingw}-gcc-ar-posix CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB ${_kovra_mingw}-gcc-ranlib-posix CACHE FILEPATH "Ranlib")

set(CMAKE_FIND_ROOT_PATH /usr/${_kovra_mingw})
if(KOVRA_QT_PREFIX)
    list(APPEND CMAKE_FIND_ROOT_PATH ${KOVRA_QT_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# try_compile projects read this file again: hand the Qt prefix on to them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KOVRA_QT_PREFIX)
