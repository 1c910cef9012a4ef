# Writes the network file INPUT into OUTPUT as a C++ source: the bytes as string literals (which
# compilers read far faster than a list of numbers), and their count. A missing INPUT gives an
# empty network, which the engine reads as "no network built in".
if(EXISTS "${INPUT}")
  file(READ "${INPUT}" hex HEX)
else()
  set(hex "")
endif()
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
set(body "")
set(line_digits 128)
set(at 0)
while(at LESS digits)
  string(SUBSTRING "${hex}" ${at} ${line_digits} chunk)
  string(REGEX REPLACE "(..)" "\\\\x\\1" chunk "${chunk}")
  string(APPEND body "    \"${chunk}\"\n")
  math(EXPR at "${at} + ${line_digits}")
endwhile()
if(size EQUAL 0)
  set(body "    \"\"\n")
endif()
file(WRITE "${OUTPUT}.tmp"
     "// Generated from ${INPUT} by EmbedNetwork.cmake; do not edit.\n"
     "#include <cstddef>\n\n"
     "extern const char chuheEmbeddedNetwork[];\n"
     "extern const std::size_t chuheEmbeddedNetworkSize;\n\n"
     "const char chuheEmbeddedNetwork[] =\n${body};\n"
     "const std::size_t chuheEmbeddedNetworkSize = ${size};\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
