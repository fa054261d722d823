# Turns Qt Linguist files into the catalog the core and pxctl read without Qt: a C++ source
# with one entry per finished message (context, source, and the translation's forms, one for
# a text and two for a count: one, other).
#   cmake -DOUTPUT=Catalog.cpp -DTS_FILES="a.ts;b.ts" -P TsCatalog.cmake
# Unfinished and vanished messages are left out; the check in scripts/translations.sh keeps
# the files without them.

function(px_xml_text xml out)
    string(REPLACE "&lt;" "<" xml "${xml}")
    string(REPLACE "&gt;" ">" xml "${xml}")
    string(REPLACE "&quot;" "\"" xml "${xml}")
    string(REPLACE "&apos;" "'" xml "${xml}")
    # Character references lupdate writes for control characters.
    string(REPLACE "&#x9;" "\t" xml "${xml}")
    string(REPLACE "&#xd;" "\r" xml "${xml}")
    string(REPLACE "&amp;" "&" xml "${xml}")
    set(${out} "${xml}" PARENT_SCOPE)
endfunction()

# A C++ string literal of a text: backslashes, quotes and control characters escaped; the
# UTF-8 bytes as they are. Split after each escaped newline so the source stays readable.
function(px_cpp_literal text out)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    string(REPLACE "\t" "\\t" text "${text}")
    string(REPLACE "\r" "\\r" text "${text}")
    string(REPLACE "\n" "\\n\"\n        \"" text "${text}")
    # A question mark before another could start a trigraph in older dialects.
    string(REPLACE "??" "?\\?" text "${text}")
    set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

set(entries "")
set(count 0)
foreach(ts IN LISTS TS_FILES)
    file(READ "${ts}" xml)
    # CMake lists are strings split at ';': keep the texts' own semicolons apart.
    string(REPLACE ";" "@PX_SEMICOLON@" xml "${xml}")
    string(REPLACE "</context>" ";" contexts "${xml}")
    foreach(context IN LISTS contexts)
        if(NOT context MATCHES "<name>([^<]*)</name>")
            continue()
        endif()
        set(name "${CMAKE_MATCH_1}")
        string(REPLACE "</message>" ";" messages "${context}")
        foreach(message IN LISTS messages)
            if(NOT message MATCHES "<source>([^<]*)</source>")
                continue()
            endif()
            set(source "${CMAKE_MATCH_1}")
            if(message MATCHES "type=\"(unfinished|vanished|obsolete)\"")
                continue()
            endif()
            set(forms "")
            if(message MATCHES "numerus=\"yes\"")
                string(REGEX MATCHALL "<numerusform>[^<]*</numerusform>" found "${message}")
                foreach(form IN LISTS found)
                    string(REGEX REPLACE "</?numerusform>" "" form "${form}")
                    list(APPEND forms "${form}")
                endforeach()
            elseif(message MATCHES "<translation>([^<]*)</translation>")
                list(APPEND forms "${CMAKE_MATCH_1}")
            endif()
            list(LENGTH forms formCount)
            if(formCount EQUAL 0)
                continue()
            endif()
            list(GET forms 0 one)
            list(GET forms -1 other)
            set(literals "")
            foreach(text IN ITEMS "${name}" "${source}" "${one}" "${other}")
                string(REPLACE "@PX_SEMICOLON@" ";" text "${text}")
                px_xml_text("${text}" text)
                px_cpp_literal("${text}" literal)
                string(APPEND literals "\n     ${literal},")
            endforeach()
            string(APPEND entries "    {${literals}},\n")
            math(EXPR count "${count} + 1")
        endforeach()
    endforeach()
endforeach()

file(WRITE "${OUTPUT}.new" "// Made by cmake/TsCatalog.cmake from the translations; do not edit.
#include \"common/TextCatalog.h\"

namespace px::catalog {

const Entry kEnglish[] = {
${entries}    {nullptr, nullptr, nullptr, nullptr},
};
const std::size_t kEnglishSize = ${count};

} // namespace px::catalog
")
# Only a changed catalog is rebuilt.
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
