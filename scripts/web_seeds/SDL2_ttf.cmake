# The results of SDL2_ttf's CMake checks under Debian's emscripten (scripts/web_deps.sh).
set(LIBC_IS_GLIBC "" CACHE INTERNAL "")
