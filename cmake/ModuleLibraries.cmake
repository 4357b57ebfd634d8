# The modules of the engine and of the game, each a static library clawline_<layer>_<name> of the sources in
# src/<layer>/<name>/.
#
# A module's headers are reachable only through a folder of its own (<layer>-modules/<name>/ in the build
# tree) that holds that one module, and a library hands that folder on to what links it. So a source finds
# the headers of its own module and of the modules it links (a PRIVATE link stops there, a PUBLIC one passes
# them on to its users), and no others: an include of a module it does not link does not compile. A module
# may link only modules on its own line or below it in the order file, so an include against the order does
# not compile either. The game stands on the whole engine: every game module links all of it.

# The levels in the order file, lowest first: CLAWLINE_LEVEL_<layer>_<name> is each module's level.
function(clawline_read_module_order order_file)
  file(STRINGS ${order_file} lines)
  set(level 0)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    string(STRIP "${line}" line)
    if(NOT line MATCHES "^(engine|game)/")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" ";" names "${line}")
    foreach(module IN LISTS names)
      string(REPLACE "/" "_" key "${module}")
      set(CLAWLINE_LEVEL_${key} ${level} PARENT_SCOPE)
    endforeach()
    math(EXPR level "${level} + 1")
  endforeach()
endfunction()

# clawline_module(<layer> <name> [PUBLIC <module>...] [PRIVATE <module>...] [LIBRARIES <target>...])
# PUBLIC: modules of the same layer its headers include; PRIVATE: those only its sources include; LIBRARIES:
# other libraries it uses. Sources that match CLAWLINE_<LAYER>_EXCLUDE (a regular expression) are left out.
function(clawline_module layer name)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "PUBLIC;PRIVATE;LIBRARIES")
  if(NOT DEFINED CLAWLINE_LEVEL_${layer}_${name})
    message(FATAL_ERROR "${layer}/${name} is not in the module order file")
  endif()
  foreach(dependency IN LISTS arg_PUBLIC arg_PRIVATE)
    if(NOT DEFINED CLAWLINE_LEVEL_${layer}_${dependency})
      message(FATAL_ERROR "${layer}/${name} links ${layer}/${dependency}, which is not in the module order file")
    endif()
    if(CLAWLINE_LEVEL_${layer}_${dependency} GREATER CLAWLINE_LEVEL_${layer}_${name})
      message(FATAL_ERROR "${layer}/${name} links ${layer}/${dependency}, which comes after it in the module order")
    endif()
  endforeach()

  set(folder ${CMAKE_CURRENT_SOURCE_DIR}/${layer}/${name})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  string(TOUPPER ${layer} upper)
  if(CLAWLINE_${upper}_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${CLAWLINE_${upper}_EXCLUDE}")
  endif()
  set(target clawline_${layer}_${name})
  add_library(${target} STATIC ${sources})

  set(headers ${CMAKE_BINARY_DIR}/${layer}-modules/${name})
  file(MAKE_DIRECTORY ${headers}/${layer})
  file(CREATE_LINK ${folder} ${headers}/${layer}/${name} SYMBOLIC)
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${headers}>)

  list(TRANSFORM arg_PUBLIC PREPEND clawline_${layer}_)
  list(TRANSFORM arg_PRIVATE PREPEND clawline_${layer}_)
  target_link_libraries(${target} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE} ${arg_LIBRARIES})
  set_property(GLOBAL APPEND PROPERTY CLAWLINE_${upper}_MODULES ${target})
endfunction()

function(clawline_engine_module name)
  clawline_module(engine ${name} ${ARGN})
endfunction()

# A game module links the whole engine besides the game modules it names.
function(clawline_game_module name)
  clawline_module(game ${name} ${ARGN})
  target_link_libraries(clawline_game_${name} PUBLIC clawline_engine_modules)
endfunction()
