# The browser build (web.sh): the same game, linked for WebAssembly as a page with its files
# (index.html, index.js, index.wasm, index.data, sounds.data) in site/ of the build folder. The
# libraries come from scripts/web_deps.sh; the fonts are bundled, since a browser has no fontconfig.

set(PUZZLE_WEB_SITE ${CMAKE_BINARY_DIR}/site)
set(PUZZLE_WEB_FONTS ${CMAKE_BINARY_DIR}/fonts)

# The faces the desktop would use, subset to the characters of the locales and the game's texts.
file(GLOB_RECURSE web_font_inputs CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/assets/Locales/*/locale ${CMAKE_SOURCE_DIR}/app/*.cpp
  ${CMAKE_SOURCE_DIR}/games/*.cpp ${CMAKE_SOURCE_DIR}/rewards/*.cpp
  ${CMAKE_SOURCE_DIR}/services/*.cpp ${CMAKE_SOURCE_DIR}/shell/*.cpp
  ${CMAKE_SOURCE_DIR}/automation/*.cpp ${CMAKE_SOURCE_DIR}/engine/*.cpp)
find_program(PUZZLE_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
add_custom_command(
  OUTPUT ${PUZZLE_WEB_FONTS}/fonts.txt
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${PUZZLE_WEB_FONTS}
  COMMAND ${PUZZLE_PYTHON} ${CMAKE_SOURCE_DIR}/scripts/web_fonts.py ${CMAKE_SOURCE_DIR}
          ${PUZZLE_WEB_FONTS}
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/web_fonts.py ${web_font_inputs}
  COMMENT "Subsetting the bundled fonts"
  VERBATIM)
add_custom_target(web_fonts DEPENDS ${PUZZLE_WEB_FONTS}/fonts.txt)
add_dependencies(puzzle-games web_fonts)

# What the first frame and the hub need (pictures, texts, settings, fonts) is preloaded with the
# module; the sounds and the level files follow in a package of their own that the page fetches
# alongside and mounts once the game runs (web/pre.js): the loading screen waits for it.
set(web_first_dirs Images Locales)
set(web_later_dirs Audios Bgm Data)
set(web_first_assets ${CMAKE_SOURCE_DIR}/assets/settings.ini)
set(web_first_args "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/settings.ini@/assets/settings.ini")
foreach(dir ${web_first_dirs})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/${dir}/*)
  list(APPEND web_first_assets ${files})
  list(APPEND web_first_args "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/${dir}@/assets/${dir}")
endforeach()
set(web_later_assets)
set(web_later_args)
foreach(dir ${web_later_dirs})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/${dir}/*)
  list(APPEND web_later_assets ${files})
  list(APPEND web_later_args --preload ${CMAKE_SOURCE_DIR}/assets/${dir}@/assets/${dir})
endforeach()
add_custom_command(
  OUTPUT ${PUZZLE_WEB_SITE}/sounds.data ${PUZZLE_WEB_SITE}/sounds.js
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PUZZLE_WEB_SITE}
  COMMAND ${CMAKE_COMMAND} -E chdir ${PUZZLE_WEB_SITE} ${PUZZLE_PYTHON}
          ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py sounds.data ${web_later_args}
          --js-output=sounds.js
  DEPENDS ${web_later_assets}
  COMMENT "Packing the sounds and levels"
  VERBATIM)
add_custom_target(web_later_assets DEPENDS ${PUZZLE_WEB_SITE}/sounds.data)
add_dependencies(puzzle-games web_later_assets)

# Names with a '$' would not survive the build tool's shell: the linker reads them from a file.
set(PUZZLE_WEB_LIBRARY_FUNCS ${CMAKE_BINARY_DIR}/web_library_funcs.json)
file(WRITE ${PUZZLE_WEB_LIBRARY_FUNCS} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

set_target_properties(puzzle-games PROPERTIES
  OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${PUZZLE_WEB_SITE}
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/shell.html;${CMAKE_SOURCE_DIR}/web/pre.js;${PUZZLE_WEB_FONTS}/fonts.txt;${web_first_assets}")
target_link_options(puzzle-games PRIVATE
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
  ${web_first_args}
  "SHELL:--exclude-file *engine_test*"
  "SHELL:--preload-file ${PUZZLE_WEB_FONTS}@/fonts"
  -lidbfs.js
  -sENVIRONMENT=web
  -sMINIFY_HTML=0
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sMIN_WEBGL_VERSION=1
  # SDL's audio resumes the browser's sound at the first touch, click or key with these.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PUZZLE_WEB_LIBRARY_FUNCS}
  -sEXPORTED_FUNCTIONS=_main,_puzzle_back,_puzzle_query
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap)
