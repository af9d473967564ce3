# chromasift_add_test(NAME name [PREFIX prefix] SOURCES ... LIBS ...)
# PREFIX goes in front of every discovered test's name (a program built twice from one source).
# Natively every GoogleTest case becomes its own ctest test; under the Windows emulator one
# ctest test per program keeps Wine start-ups down (the program still reports each case).
function(chromasift_add_test)
    cmake_parse_arguments(T "" "NAME;PREFIX" "SOURCES;LIBS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} chromasift_gtest_main)
    if(CMAKE_CROSSCOMPILING)
        add_test(NAME ${T_NAME} COMMAND ${T_NAME} --gtest_brief=0)
        set_tests_properties(${T_NAME} PROPERTIES TIMEOUT 900)
    else()
        gtest_discover_tests(${T_NAME} TEST_PREFIX "${T_PREFIX}" DISCOVERY_TIMEOUT 60
                             PROPERTIES TIMEOUT 600)
    endif()
endfunction()
