# The page: index.html, garrison.js, garrison.wasm and garrison.data (the assets and the font,
# packed) in build/<preset>/site, a folder any static file server serves.
set(GARRISON_SITE "${CMAKE_BINARY_DIR}/site")
set(web_font "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
set_target_properties(garrison PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${GARRISON_SITE}" SUFFIX ".js")
target_link_options(garrison PRIVATE
  -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lopenal -lidbfs.js
  -sEXPORTED_FUNCTIONS=_main,_garrison_store_write,_garrison_store_read -sEXPORTED_RUNTIME_METHODS=ccall
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/app/web/pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${web_font}@${web_font}")
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set_property(TARGET garrison APPEND PROPERTY LINK_DEPENDS ${web_assets} "${CMAKE_SOURCE_DIR}/app/web/pre.js")
configure_file("${CMAKE_SOURCE_DIR}/app/web/index.html" "${GARRISON_SITE}/index.html" COPYONLY)
