# cmake -DINPUT=file.res -DOUTPUT=file.cpp -P embed_res.cmake
# Writes a C++ source that defines afx_res::CompiledResources() with the bytes of INPUT.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Lines of 16 bytes, to keep the generated file readable by the compiler's diagnostics.
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT} "// Generated from ${INPUT}: do not edit.
#include \"compiled_resources.h\"

namespace {
const unsigned char kBytes[] = {
${bytes}
};
}  // namespace

afx_res::ByteRange afx_res::CompiledResources() { return {kBytes, ${size}}; }
")
