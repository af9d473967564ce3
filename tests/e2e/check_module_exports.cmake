# Checks what a built module shows the system's loader.
#   KIND=elf: TOOL is nm; the only defined dynamic symbol must be EntryPointFunc.
#   KIND=pe:  TOOL is objdump; the only export must be EntryPointFunc and every imported DLL a
#             system DLL (the runtime libraries are linked in).
# Usage: cmake -DMODULE=path -DTOOL=path -DKIND=elf|pe -P check_module_exports.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT EXISTS "${MODULE}")
    message(FATAL_ERROR "no module at ${MODULE}")
endif()

if(KIND STREQUAL "elf")
    execute_process(COMMAND ${TOOL} -D --defined-only --format=posix "${MODULE}"
                    OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "${TOOL} failed on ${MODULE}")
    endif()
    # One line per symbol: "name type value size".
    string(REGEX REPLACE "\n$" "" listing "${listing}")
    string(REPLACE "\n" ";" lines "${listing}")
    set(names "")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE " .*" "" name "${line}")
        list(APPEND names "${name}")
    endforeach()
    if(NOT names STREQUAL "EntryPointFunc")
        message(FATAL_ERROR "${MODULE} exposes [${names}], not only EntryPointFunc")
    endif()
elseif(KIND STREQUAL "pe")
    execute_process(COMMAND ${TOOL} -p "${MODULE}" OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "${TOOL} failed on ${MODULE}")
    endif()
    # Exports: the lines after "[Ordinal/Name Pointer] Table" look like "\t[   0] Name".
    string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table[^\n]*\n(([ \t]+\\[[ 0-9]+\\] [^\n]*\n)*)"
           table "${listing}")
    string(REGEX MATCHALL "\\] [^\n]+" exports "${CMAKE_MATCH_1}")
    list(TRANSFORM exports REPLACE "\\] " "")
    if(NOT exports STREQUAL "EntryPointFunc")
        message(FATAL_ERROR "${MODULE} exports [${exports}], not only EntryPointFunc")
    endif()
    string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${listing}")
    list(TRANSFORM imports REPLACE "^DLL Name: " "")
    list(TRANSFORM imports TOLOWER)
    set(system_dlls kernel32.dll msvcrt.dll user32.dll advapi32.dll ntdll.dll)
    foreach(dll IN LISTS imports)
        if(NOT dll IN_LIST system_dlls AND NOT dll MATCHES "^api-ms-win-")
            message(FATAL_ERROR "${MODULE} imports ${dll}, which is not a system DLL")
        endif()
    endforeach()
    if(NOT imports)
        message(FATAL_ERROR "no imports found in the listing of ${MODULE}")
    endif()
else()
    message(FATAL_ERROR "KIND must be elf or pe")
endif()
message(STATUS "${MODULE}: only EntryPointFunc")
