# The browser build's output: clawline.js, clawline.wasm and clawline.data (the packed assets and fonts) beside
# the page, the manifest, the service worker and the icon from web/, all in CLAWLINE_WEB_OUT, a folder any
# static host can serve as it is.
set(CLAWLINE_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the browser build's page is put")
set(web_source "${CMAKE_SOURCE_DIR}/web")
set(fonts /usr/share/fonts/truetype)
set_target_properties(clawline PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CLAWLINE_WEB_OUT}" SUFFIX ".js")
target_link_options(clawline PRIVATE
  -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB -sEXIT_RUNTIME=0 -lidbfs.js -lopenal
  "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString']"
  "--pre-js=${web_source}/runtime.js"
  # The assets where the program looks for them (beside it, at the root), and the fonts where the desktop
  # has them.
  "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
  "--preload-file=${fonts}/comfortaa/Comfortaa-Bold.ttf@${fonts}/comfortaa/Comfortaa-Bold.ttf"
  "--preload-file=${fonts}/comfortaa/Comfortaa-Regular.ttf@${fonts}/comfortaa/Comfortaa-Regular.ttf"
  "--preload-file=${fonts}/dejavu/DejaVuSans-Bold.ttf@${fonts}/dejavu/DejaVuSans-Bold.ttf"
  "--preload-file=${fonts}/dejavu/DejaVuSans.ttf@${fonts}/dejavu/DejaVuSans.ttf")
set_property(TARGET clawline APPEND PROPERTY LINK_DEPENDS "${web_source}/runtime.js")
# Function names kept in the wasm, so that a trap's stack says where it happened (tools/webkit-startups.sh).
option(CLAWLINE_WEB_FUNCTION_NAMES "Keep function names in the browser build's wasm" OFF)
if(CLAWLINE_WEB_FUNCTION_NAMES)
  target_link_options(clawline PRIVATE --profiling-funcs)
endif()

# Packed again when an asset changes.
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set_property(TARGET clawline APPEND PROPERTY LINK_DEPENDS ${web_assets})

# The page's own files. The service worker's cache is named after a digest of the build, so that a new build
# replaces what an earlier visit cached.
set(page_files index.html manifest.webmanifest icon.svg icon-192.png icon-512.png icon-maskable-512.png)
set(page_outputs)
foreach(file ${page_files})
  add_custom_command(OUTPUT "${CLAWLINE_WEB_OUT}/${file}"
    COMMAND ${CMAKE_COMMAND} -E copy "${web_source}/${file}" "${CLAWLINE_WEB_OUT}/${file}"
    DEPENDS "${web_source}/${file}" VERBATIM)
  list(APPEND page_outputs "${CLAWLINE_WEB_OUT}/${file}")
endforeach()
add_custom_command(OUTPUT "${CLAWLINE_WEB_OUT}/service-worker.js"
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${web_source}/service-worker.js -DOUT=${CLAWLINE_WEB_OUT}
    -P "${CMAKE_SOURCE_DIR}/cmake/StampServiceWorker.cmake"
  DEPENDS clawline "${web_source}/service-worker.js" ${page_outputs} "${CMAKE_SOURCE_DIR}/cmake/StampServiceWorker.cmake"
  VERBATIM)
# Each text and wasm file also brotli- and gzip-compressed beside it (FILE.br, FILE.gz), for a host that
# serves them as they are (web/serve.mjs does) instead of compressing at every request.
find_program(CLAWLINE_NODE node REQUIRED)
add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/web-compressed.stamp"
  COMMAND "${CLAWLINE_NODE}" "${web_source}/compress.mjs" "${CLAWLINE_WEB_OUT}"
  COMMAND ${CMAKE_COMMAND} -E touch "${CMAKE_BINARY_DIR}/web-compressed.stamp"
  DEPENDS clawline "${CLAWLINE_WEB_OUT}/service-worker.js" ${page_outputs} "${web_source}/compress.mjs"
  VERBATIM)
add_custom_target(clawline_web_page ALL DEPENDS "${CMAKE_BINARY_DIR}/web-compressed.stamp")
