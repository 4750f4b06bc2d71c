# Cross-compiles for Windows x86-64 with Debian's MinGW-w64 (the posix-thread variant, which
# has std::thread and std::jthread). Programs link libgcc and libstdc++ statically so that
# they run without the compiler's DLLs beside them. Tests run through wine, in a prefix of
# the build folder's own, created once at configure time.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_AR x86_64-w64-mingw32-ar CACHE FILEPATH "")
set(CMAKE_RANLIB x86_64-w64-mingw32-ranlib CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++ -static")

# The third-party libraries' own builds need no emulator, nor do the compiler checks that
# CMake makes in projects of their own (which read this file again).
get_property(clarova_in_try_compile GLOBAL PROPERTY IN_TRY_COMPILE)
if(NOT CLAROVA_WINDOWS_NO_EMULATOR AND NOT clarova_in_try_compile)
  find_program(CLAROVA_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_DEFAULT_PATH)
  if(NOT CLAROVA_WINE)
    find_program(CLAROVA_WINE NAMES wine64 wine)
  endif()
  if(NOT CLAROVA_WINE)
    message(FATAL_ERROR "wine is needed to run the Windows tests (Debian: wine64)")
  endif()
  find_program(CLAROVA_WINESERVER NAMES wineserver PATHS /usr/lib/wine NO_DEFAULT_PATH)
  set(CLAROVA_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
  if(NOT EXISTS ${CLAROVA_WINE_PREFIX}/system.reg)
    message(STATUS "Creating the wine prefix ${CLAROVA_WINE_PREFIX}")
    # Output to a file, not a pipe: wine's background processes would hold a pipe open
    # long after wineboot is done. Then wait for the wine server to end, which writes the
    # prefix's registry out.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${CLAROVA_WINE_PREFIX} WINEDEBUG=-all
                            WINEDLLOVERRIDES=mscoree,mshtml= ${CLAROVA_WINE} wineboot --init
                    RESULT_VARIABLE wineboot_result OUTPUT_FILE ${CMAKE_BINARY_DIR}/wineboot.log
                    ERROR_FILE ${CMAKE_BINARY_DIR}/wineboot.log)
    if(CLAROVA_WINESERVER)
      execute_process(COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${CLAROVA_WINE_PREFIX} ${CLAROVA_WINESERVER} -w
                      OUTPUT_QUIET ERROR_QUIET)
    endif()
    if(NOT wineboot_result EQUAL 0 OR NOT EXISTS ${CLAROVA_WINE_PREFIX}/system.reg)
      message(FATAL_ERROR "wineboot --init failed (${wineboot_result}; see ${CMAKE_BINARY_DIR}/wineboot.log)")
    endif()
  endif()
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${CMAKE_COMMAND};-E;env;WINEPREFIX=${CLAROVA_WINE_PREFIX};WINEDEBUG=-all;${CLAROVA_WINE})
endif()
