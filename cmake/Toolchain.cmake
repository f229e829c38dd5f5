# Compiler launcher, linker and warning flags shared by every target.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
  # Precompiled headers and ccache only agree when ccache ignores the PCH's timestamps.
  set(ENV{CCACHE_SLOPPINESS} "pch_defines,time_macros,include_file_mtime,include_file_ctime")
endif()

find_program(LLD_PROGRAM ld.lld)
if(LLD_PROGRAM)
  add_link_options(-fuse-ld=lld)
endif()

# -pthread everywhere: libraries that bring it in their flags (pango) must agree with the shared PCH.
add_compile_options(-pthread -Wall -Wextra -fdiagnostics-color=always)
add_link_options(-pthread)
# A unity build includes .cpp files into one translation unit, where g++ takes a class of one file that
# uses an anonymous-namespace type of that file for a header's class; the warning means nothing here.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
if(KXA_WERROR)
  add_compile_options(-Werror)
endif()

if(KXA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
