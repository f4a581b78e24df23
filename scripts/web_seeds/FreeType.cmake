# The results of FreeType's CMake checks under Debian's emscripten (scripts/web_deps.sh).
set(HAVE_FCNTL_H "1" CACHE INTERNAL "")
set(HAVE_UNISTD_H "1" CACHE INTERNAL "")
