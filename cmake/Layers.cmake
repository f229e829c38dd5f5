# The layer rule that CMake enforces: a data library (foundation, transport, data core, data
# services, every feature's kxa_<name>_data) never links the screen layer, directly or through
# another library. Included by Targets.cmake; also usable alone (the fixture tests include it).
#
#   kxa_refuse_screen_layer(TARGET)   marks TARGET as a data library; at the end of configuration
#                                     its link closure is walked and configuration fails, naming
#                                     the chain, when a screen library is in it.
#
# Screen libraries: kxa_platform_ui, every kxa_<name>_ui, and cairo/pango themselves.

include_guard(GLOBAL)

set(KXA_SCREEN_LIBRARY_REGEX "^(kxa_platform_ui|kxa_.+_ui|PkgConfig::PANGOCAIRO)$"
    CACHE INTERNAL "Libraries that belong to the screen layer")

function(kxa_refuse_screen_layer target)
  get_property(marked GLOBAL PROPERTY KXA_DATA_LIBRARIES)
  if(NOT marked)
    # The first mark schedules the check for the end of the top-level directory, when every
    # target of the project exists.
    cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _kxa_check_data_libraries)
  endif()
  set_property(GLOBAL APPEND PROPERTY KXA_DATA_LIBRARIES ${target})
endfunction()

# The chain from TARGET to the first screen library in its link closure ("a -> b -> c"), or empty.
function(kxa_screen_layer_chain target out)
  set(queue ${target})
  set(seen ${target})
  set(found "")
  while(queue)
    list(POP_FRONT queue item)
    if(item MATCHES "${KXA_SCREEN_LIBRARY_REGEX}")
      set(found ${item})
      break()
    endif()
    if(NOT TARGET ${item})
      continue()
    endif()
    get_target_property(aliased ${item} ALIASED_TARGET)
    set(real ${item})
    if(aliased)
      set(real ${aliased})
    endif()
    get_target_property(type ${real} TYPE)
    set(links "")
    get_target_property(interface ${real} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND links ${interface})
    endif()
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(own ${real} LINK_LIBRARIES)
      if(own)
        list(APPEND links ${own})
      endif()
    endif()
    foreach(link ${links})
      # Private links of static libraries travel as $<LINK_ONLY:x>; other generator expressions
      # are not ours and are skipped.
      if(link MATCHES "^\\$<LINK_ONLY:(.+)>$")
        set(link ${CMAKE_MATCH_1})
      elseif(link MATCHES "^\\$<")
        continue()
      endif()
      if(link IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${link})
      list(APPEND queue ${link})
      string(MAKE_C_IDENTIFIER "${link}" key)
      set(parent_${key} ${item})
    endforeach()
  endwhile()
  if(NOT found)
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  set(chain ${found})
  set(step ${found})
  while(NOT step STREQUAL target)
    string(MAKE_C_IDENTIFIER "${step}" key)
    set(step ${parent_${key}})
    set(chain "${step} -> ${chain}")
  endwhile()
  set(${out} "${chain}" PARENT_SCOPE)
endfunction()

function(_kxa_check_data_libraries)
  get_property(marked GLOBAL PROPERTY KXA_DATA_LIBRARIES)
  set(failures "")
  foreach(target ${marked})
    kxa_screen_layer_chain(${target} chain)
    if(chain)
      string(APPEND failures "\n  ${target} links the screen layer: ${chain}")
    endif()
  endforeach()
  if(failures)
    message(FATAL_ERROR "A data library may not link the screen layer (docs/ARCHITECTURE.md, "
                        "\"Feature modules\"):${failures}")
  endif()
endfunction()
