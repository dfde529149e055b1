# Every target of the project builds with warnings as errors, unless a packager whose compiler
# warns of more turns that off (-DHJ212_WERROR=OFF): the warnings are still shown.
option(HJ212_WERROR "Treat compiler warnings as errors" ON)
if(MSVC)
  add_compile_options(/W4 /utf-8 $<$<BOOL:${HJ212_WERROR}>:/WX>)
else()
  add_compile_options(-Wall -Wextra -Wpedantic $<$<BOOL:${HJ212_WERROR}>:-Werror>)
endif()
