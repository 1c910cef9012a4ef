# cmake -DINPUT=<file> -DOUTPUT=<cpp> -DRESOURCE_PATH=<path> -DSYMBOL=<name> -P EmbedResourceFile.cmake
# Writes a C++ source that adds the file's bytes to Platform::PackagedResources before main.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}" "// Generated from ${INPUT}; do not edit.
#include \"Platform/Resources/PackagedResources.h\"

namespace {
const unsigned char ${SYMBOL}[] = {
${bytes}0x00};
const bool ${SYMBOL}_added = (Platform::PackagedResources::Add(
    \"${RESOURCE_PATH}\", std::string_view(reinterpret_cast<const char*>(${SYMBOL}), ${size})), true);
}  // namespace
")
