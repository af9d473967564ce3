# Every project include must point down the layers: a folder may include itself and the folders
# below it, never one above. The simulated host and the tool may see of the host adapter only its
# interface declarations, so that they can drive any module that speaks the interface.
#
#   cmake -DSOURCE_DIR=<repository> -P check_include_direction.cmake

set(allowed_platform platform)
set(allowed_diagnostics diagnostics platform)
set(allowed_threading threading diagnostics platform)
set(allowed_framework framework threading diagnostics platform)
set(allowed_params params framework threading diagnostics platform)
set(allowed_host_ae host_ae params framework threading diagnostics platform)
set(allowed_engine engine host_ae params framework threading diagnostics platform)
set(allowed_host_sim host_sim platform host_ae/ae_interface.h)
set(allowed_cli cli host_sim platform host_ae/ae_interface.h)

set(folders platform diagnostics threading framework params host_ae engine host_sim cli)
set(violations "")
foreach(folder IN LISTS folders)
    file(GLOB_RECURSE sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
    foreach(source IN LISTS sources)
        file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[^\"]+\"")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" target "${line}")
            if(NOT target MATCHES "/")
                continue()  # a file beside the source
            endif()
            set(ok FALSE)
            foreach(allowed IN LISTS allowed_${folder})
                if(target STREQUAL allowed OR target MATCHES "^${allowed}/")
                    set(ok TRUE)
                endif()
            endforeach()
            # The power function stands alone: nothing of the effect below it.
            if(source MATCHES "/engine/pow/" AND NOT target MATCHES "^engine/pow/")
                set(ok FALSE)
            endif()
            if(NOT ok)
                file(RELATIVE_PATH where "${SOURCE_DIR}" "${source}")
                list(APPEND violations "${where} includes ${target}")
            endif()
        endforeach()
    endforeach()
endforeach()

if(violations)
    list(JOIN violations "\n  " text)
    message(FATAL_ERROR "includes against the layers:\n  ${text}")
endif()
message(STATUS "every include points down the layers")
