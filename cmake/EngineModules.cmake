# The engine's modules, each a static library clawline_engine_<name> of the sources in src/engine/<name>/.
#
# A module's headers are reachable only through a folder of its own (engine-modules/<name>/ in the build
# tree) that holds that one module, and a library hands that folder on to what links it. So a source finds
# the headers of its own module and of the modules it links (a PRIVATE link stops there, a PUBLIC one passes
# them on to its users), and no others: an include of a module it does not link does not compile. A module
# may link only modules on its own line or below it in the order file, so an include against the order does
# not compile either.

# The engine's levels in the order file, lowest first: CLAWLINE_ENGINE_LEVEL_<name> is each module's level.
function(clawline_read_engine_order order_file)
  file(STRINGS ${order_file} lines)
  set(level 0)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    string(STRIP "${line}" line)
    if(NOT line MATCHES "^engine/")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" ";" names "${line}")
    foreach(module IN LISTS names)
      string(REGEX REPLACE "^engine/" "" module "${module}")
      set(CLAWLINE_ENGINE_LEVEL_${module} ${level} PARENT_SCOPE)
    endforeach()
    math(EXPR level "${level} + 1")
  endforeach()
endfunction()

# clawline_engine_module(<name> [PUBLIC <module>...] [PRIVATE <module>...] [LIBRARIES <target>...])
# PUBLIC: modules its headers include; PRIVATE: modules only its sources include; LIBRARIES: other
# libraries its sources use. Sources that match CLAWLINE_ENGINE_EXCLUDE (a regular expression) are left out.
function(clawline_engine_module name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PUBLIC;PRIVATE;LIBRARIES")
  if(NOT DEFINED CLAWLINE_ENGINE_LEVEL_${name})
    message(FATAL_ERROR "engine/${name} is not in the module order file")
  endif()
  foreach(dependency IN LISTS arg_PUBLIC arg_PRIVATE)
    if(NOT DEFINED CLAWLINE_ENGINE_LEVEL_${dependency})
      message(FATAL_ERROR "engine/${name} links engine/${dependency}, which is not in the module order file")
    endif()
    if(CLAWLINE_ENGINE_LEVEL_${dependency} GREATER CLAWLINE_ENGINE_LEVEL_${name})
      message(FATAL_ERROR "engine/${name} links engine/${dependency}, which comes after it in the module order")
    endif()
  endforeach()

  set(folder ${CMAKE_CURRENT_SOURCE_DIR}/engine/${name})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(CLAWLINE_ENGINE_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${CLAWLINE_ENGINE_EXCLUDE}")
  endif()
  set(target clawline_engine_${name})
  add_library(${target} STATIC ${sources})

  set(headers ${CMAKE_BINARY_DIR}/engine-modules/${name})
  file(MAKE_DIRECTORY ${headers}/engine)
  file(CREATE_LINK ${folder} ${headers}/engine/${name} SYMBOLIC)
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${headers}>)

  list(TRANSFORM arg_PUBLIC PREPEND clawline_engine_)
  list(TRANSFORM arg_PRIVATE PREPEND clawline_engine_)
  target_link_libraries(${target} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE} ${arg_LIBRARIES})
  set_property(GLOBAL APPEND PROPERTY CLAWLINE_ENGINE_MODULES ${target})
endfunction()
