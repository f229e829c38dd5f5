# Compiler launcher, linker and warning flags shared by every target.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # Ninja launches the compiler without CMake's environment, so ccache's settings travel in a small
  # launcher script of the build folder. Paths are made relative to the project root and the prefix
  # maps keep the checkout's folder out of the objects, so a fresh clone elsewhere hits the cache
  # that an earlier checkout filled. The precompiled header is only cacheable when ccache ignores
  # its timestamps and defines. Its own compilation includes the header it makes, so the compiler
  # would find the previous build's .gch there and ccache would hash it into the key: a folder
  # whose flags changed would then miss the cache for the header and, since every unit hashes the
  # header it uses, for everything else. The old .gch goes before the header is made again.
  set(KXA_CCACHE_LAUNCHER "${CMAKE_BINARY_DIR}/ccache-launcher")
  file(CONFIGURE OUTPUT "${KXA_CCACHE_LAUNCHER}" CONTENT [=[#!/bin/sh
export CCACHE_BASEDIR="@PROJECT_SOURCE_DIR@"
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
export CCACHE_NOHASHDIR=1
previous=
for argument in "$@"; do
  if [ "$previous" = "-o" ]; then
    case "$argument" in *.gch) rm -f "$argument" ;; esac
  fi
  previous=$argument
done
exec "@CCACHE_PROGRAM@" "$@"
]=] @ONLY)
  file(CHMOD "${KXA_CCACHE_LAUNCHER}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
       GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_C_COMPILER_LAUNCHER "${KXA_CCACHE_LAUNCHER}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${KXA_CCACHE_LAUNCHER}")
endif()
# Objects and debug information name files relative to the checkout, wherever it lies.
add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=" "-fdebug-prefix-map=${CMAKE_BINARY_DIR}=.")

find_program(LLD_PROGRAM ld.lld)
if(LLD_PROGRAM)
  add_link_options(-fuse-ld=lld)
endif()
# Debug information is most of a sanitizer build's size (a test program links the whole stack):
# compressed, a full build takes a third of the disk, and debuggers read it as it is.
if(CMAKE_BUILD_TYPE MATCHES "^(Debug|RelWithDebInfo)$" OR KXA_SANITIZE)
  # The objects too: a sanitizer tree's objects were a third of it, nine tenths debug information.
  add_compile_options(-gz=zlib)
  # With shared libraries the programs and libraries keep theirs uncompressed: the sanitizers'
  # symbolizer reads the debug information of every loaded module the first time it names a frame
  # (each leak check that passes over a suppressed leak does), and inflating it cost every test
  # process five seconds at exit; uncompressed the tree is a fifth larger.
  if(NOT KXA_SHARED_LIBS)
    add_link_options(-Wl,--compress-debug-sections=zlib)
  endif()
endif()
if(KXA_SHARED_LIBS)
  # One flag for every unit, programs included, so that the one precompiled header fits them all.
  add_compile_options(-fPIC)
  # All shared libraries in one folder: the programs search one place when they start.
  set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/lib")
endif()
# The libraries are thin archives: an index over the objects where they lie instead of a second
# copy of every object (a sanitizer tree's archives were 2.3 GB of copies). Nothing outside the
# build folder links them.
foreach(lang C CXX)
  set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()
# Every test program links the whole stack: linked position-dependent, a sanitizer program carries
# no table of dynamic relocations for it (a fifth of its size) and starts sooner.
if(CMAKE_BUILD_TYPE STREQUAL "Debug" OR KXA_SANITIZE)
  add_link_options(-no-pie)
endif()

# -pthread everywhere: libraries that bring it in their flags (pango) must agree with the shared PCH.
add_compile_options(-pthread -Wall -Wextra -fdiagnostics-color=always)
add_link_options(-pthread)
# A unity build includes .cpp files into one translation unit, where g++ takes a class of one file that
# uses an anonymous-namespace type of that file for a header's class; the warning means nothing here.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
endif()
if(KXA_WERROR)
  add_compile_options(-Werror)
endif()
# g++ 12 at -O2/-O3 reports copies of unbounded size, overlapping copies, out-of-bounds offsets and
# unset members deep inside the standard library's inlined strings and optionals
# (`"<" + std::string&&`, a std::optional<Color> passed on) where no path reaches them: about twenty
# places, clean at -O1 and with later compilers. These four are left out of the optimised builds
# of that compiler alone; the Debug build that CI checks with -Werror keeps them, and its
# AddressSanitizer run catches any real overflow when it happens.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13 AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-Wno-restrict;-Wno-stringop-overflow;-Wno-array-bounds;-Wno-maybe-uninitialized>")
endif()

# KXA_SANITIZE: a true value means both sanitizers; otherwise a list of names ("address",
# "undefined", separated by ';' or ','), or "thread" alone (ThreadSanitizer cannot run with the
# address sanitizer; a build folder of its own for the tests of threaded code).
set(kxa_sanitizers "")
if(KXA_SANITIZE MATCHES "^(ON|On|on|TRUE|True|true|YES|Yes|yes|Y|y|1)$")
  set(kxa_sanitizers address undefined)
elseif(KXA_SANITIZE AND NOT KXA_SANITIZE MATCHES "^(OFF|Off|off|FALSE|False|false|NO|No|no|N|n|0)$")
  string(REPLACE "," ";" kxa_sanitizers "${KXA_SANITIZE}")
  foreach(sanitizer IN LISTS kxa_sanitizers)
    if(NOT sanitizer MATCHES "^(address|undefined|thread)$")
      message(FATAL_ERROR "KXA_SANITIZE: unknown sanitizer \"${sanitizer}\" (address, undefined, thread)")
    endif()
  endforeach()
  if("thread" IN_LIST kxa_sanitizers AND "address" IN_LIST kxa_sanitizers)
    message(FATAL_ERROR "KXA_SANITIZE: thread and address cannot be combined")
  endif()
endif()
if(kxa_sanitizers)
  list(JOIN kxa_sanitizers "," kxa_sanitize_flag)
  add_compile_options(-fsanitize=${kxa_sanitize_flag} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${kxa_sanitize_flag})
  if("undefined" IN_LIST kxa_sanitizers)
    add_compile_options(-fno-sanitize-recover=undefined)
  endif()
endif()

# Fuzzing: every library is instrumented for coverage, so that libFuzzer sees the parsers' own
# branches and not only the target's; the targets themselves link the fuzzer (fuzz/CMakeLists.txt).
if(KXA_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
